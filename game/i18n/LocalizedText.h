#pragma once
// A text widget bound to one key of the localization files: it shows the key's text in the
// stored language whenever it is shown and again at every language change. The text it was
// built with stays when the language has no entry for the key.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace emblemix::Language {

class LocalizedText : public engine::Behaviour {
public:
    std::string Key;
    // The design-time text, shown when the language lacks the key.
    std::string Fallback;

    // Binds `text` to `key` (its current text becomes the fallback) and shows the key's text.
    static LocalizedText* Bind(engine::Text* text, std::string key);

    // Subscribed for its whole life: a hidden panel's labels follow a change too (a component
    // on a hidden object does not wake until it is shown).
    LocalizedText();
    ~LocalizedText() override;
    void OnEnable() override;
    void Refresh();

private:
    int subscription_ = -1;
};

}  // namespace emblemix::Language
