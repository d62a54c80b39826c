/*
 * Chooses an image's sprite for the current language, on enabling and at each language change.
 * Refresh tries sources in order until the image has a sprite: the language's resource, the
 * scene's sprite for that language, the English resource, the scene's English sprite.
 */
#include "game/i18n/multiLangHanderSprite.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Image.h"
#include "game/profile/MPrefs.h"
#include "game/i18n/LanguageManager.h"

namespace emblemix {

void multiLangHanderSprite::Awake() {
    // The weak reference makes the callback do nothing once this component is gone.
    subscription_ = LanguageManager::onLanguageChanged->Add(
        [self = engine::WeakRef<multiLangHanderSprite>(this)](std::string type) {
            if (auto* h = self.Get()) h->Refresh(type);
        });
}

void multiLangHanderSprite::OnEnable() {
    Refresh(MPrefs::GetLanguage());
}

void multiLangHanderSprite::OnDestroy() {
    // Zero means not subscribed, so a destroy without a prior Awake removes nothing.
    if (subscription_) LanguageManager::onLanguageChanged->Remove(subscription_);
    subscription_ = 0;
}

const std::shared_ptr<engine::Sprite>& multiLangHanderSprite::SpriteFor(const std::string& type) const {
    if (type == "Spanish") return Spanish;
    if (type == "German") return German;
    if (type == "French") return French;
    if (type == "Portuguese") return Portuguese;
    if (type == "Italian") return Italian;
    if (type == "Polish") return Polish;
    if (type == "Dutch") return Dutch;
    if (type == "Swedish") return Swedish;
    return English;
}

void multiLangHanderSprite::Refresh(const std::string& type) {
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    try {
        // Without a key there is no resource to look for: the scene's sprite it is.
        lang = key.empty() ? nullptr : engine::Resources::Load<engine::Sprite>("Language/" + type + key);
        if (lang)
            image->SetSprite(lang);
        else
            image->SetSprite(SpriteFor(type));
        // Reached without a sprite only when both language sources were null. With key "/title"
        // and "French", "Language/French/title" was tried first and "Language/English/title"
        // follows.
        if (!image->sprite() && !key.empty())
            image->SetSprite(engine::Resources::Load<engine::Sprite>("Language/English" + key));
        if (!image->sprite()) image->SetSprite(English);
        // Sized last, once the final sprite is settled.
        image->SetNativeSize();
    } catch (const std::exception& e) {
        engine::Log::Warningf("multiLangHanderSprite ", key, ": ", e.what());
    }
}

}  // namespace emblemix
