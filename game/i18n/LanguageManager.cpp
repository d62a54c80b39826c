/*
 * Stores the chosen language before raising the change event, so a listener that asks MPrefs
 * during the broadcast gets the new one.
 */
#include "game/i18n/LanguageManager.h"

#include "game/profile/MPrefs.h"

namespace emblemix {


void LanguageManager::SetupLanguage(const std::string& type) {
    MPrefs::SetLanguage(type);
    onLanguageChanged->Invoke(type);
}

void LanguageManager::OnClickLangChange(const std::string& type) {
    SetupLanguage(type);
}

void LanguageManager::Start() {
    onLanguageChanged->Invoke(MPrefs::GetLanguage());
}

}  // namespace emblemix
