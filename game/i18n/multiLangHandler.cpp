/*
 * Shows a built-in table string in a text widget, on enabling and at each language change. Awake
 * settles the key and subscribes, Refresh does the lookup, and OnDestroy ends the subscription.
 */
#include "game/i18n/multiLangHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/profile/MPrefs.h"
#include "game/i18n/LanguageManager.h"
#include "game/i18n/multiLangConst.h"

namespace emblemix {

void multiLangHandler::Awake() {
    if (LangKey.empty()) LangKey = gameObject()->name();
    // The weak reference keeps a handler destroyed during the same broadcast from being called.
    subscription_ = LanguageManager::onLanguageChanged->Add(
        [self = engine::WeakRef<multiLangHandler>(this)](std::string type) {
            if (auto* h = self.Get()) h->Refresh(type);
        });
}

void multiLangHandler::OnEnable() {
    Refresh(MPrefs::GetLanguage());
}

void multiLangHandler::OnDestroy() {
    // Zero marks no subscription, so nothing is removed if Awake did not run.
    if (subscription_) LanguageManager::onLanguageChanged->Remove(subscription_);
    subscription_ = 0;
}

void multiLangHandler::Refresh(const std::string& type) {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    // Find returns null for a gap in the table, where GetValue would throw.
    if (const std::string* value = multiLangConst::Find(type, LangKey)) text->SetText(*value);
}

}  // namespace emblemix
