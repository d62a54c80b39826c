/*
 * Keeps a text widget in step with the stored language. Bind attaches or reuses the component, and
 * Refresh then runs on enabling and on each language change.
 */
#include "game/i18n/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/i18n/LanguageManager.h"
#include "game/i18n/LanguageService.h"

using namespace engine;

namespace emblemix::Language {

LocalizedText* LocalizedText::Bind(Text* text, std::string key) {
    if (!text) return nullptr;
    auto* bound = text->GetComponent<LocalizedText>();
    if (!bound) bound = text->gameObject()->AddComponent<LocalizedText>();
    bound->Key = std::move(key);
    // Saved before Refresh overwrites the widget's text.
    bound->Fallback = text->text();
    bound->Refresh();
    return bound;
}

LocalizedText::LocalizedText() {
    subscription_ = LanguageManager::onLanguageChanged->Add([this](const std::string&) { Refresh(); });
}

LocalizedText::~LocalizedText() {
    LanguageManager::onLanguageChanged->Remove(subscription_);
}

void LocalizedText::OnEnable() {
    Refresh();
}

void LocalizedText::Refresh() {
    // A component just added by Bind has no key yet; returning here leaves the design-time text
    // for Bind to save.
    if (Key.empty()) return;
    if (auto* text = GetComponent<Text>()) text->SetText(LanguageService::Localized(Key, Fallback));
}

}  // namespace emblemix::Language
