#pragma once
// Binds a text widget to a key of the built-in string table; follows language changes.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Font;
}

namespace emblemix {

class multiLangHandler : public engine::Behaviour {
public:
    // The table key; when empty, the object's name.
    std::string LangKey;
    // Fonts the scenes may set; the text keeps its own font.
    std::shared_ptr<engine::Font> hindi, normal;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Shows the text of LangKey in language `type`; a language or key the table lacks
    // leaves the widget's text as it is.
    void Refresh(const std::string& type);

private:
    int subscription_ = 0;
};

}  // namespace emblemix
