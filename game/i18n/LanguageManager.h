#pragma once
// The language switch: stores the choice and tells every localized widget.
#include "engine/core/RunState.h"
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace emblemix {

class LanguageManager : public engine::Behaviour {
public:
    // Raised with the language name.
    static constexpr engine::RunValue<engine::Event<std::string>> onLanguageChanged{};

    // Stores `type` under "Language" and raises onLanguageChanged.
    static void SetupLanguage(const std::string& type);
    // Bound to the language buttons; same as SetupLanguage.
    void OnClickLangChange(const std::string& type);
    // Raises onLanguageChanged once with the stored language.
    void Start() override;
};

}  // namespace emblemix
