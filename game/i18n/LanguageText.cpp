/*
 * Fills a text widget once at start from its File and Key, keeping the widget's existing text when
 * the lookup fails.
 */
#include "game/i18n/LanguageText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageService.h"

namespace emblemix::Language {

void LanguageText::Start() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    Value = LanguageService::GetFromFile(File, Key, text->text());
    text->SetText(Value);
}

}  // namespace emblemix::Language
