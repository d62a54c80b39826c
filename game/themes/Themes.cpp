#include "game/themes/Themes.h"

#include "engine/core/Log.h"
#include "game/profile/MPrefs.h"

namespace emblemix {

namespace {
constexpr const char* kThemeKey = "ThemeType";
constexpr const char* kLegacyKey = "UIThemeTestID";
}  // namespace

int UITheme::themeID() {
    if (MPrefs::HasKey(kLegacyKey)) {
        MPrefs::SetInt(kThemeKey, MPrefs::GetInt(kLegacyKey));
        MPrefs::DeleteKey(kLegacyKey);
    }
    int theme = MPrefs::GetInt(kThemeKey, 0);
    return theme >= 0 && theme < kThemes ? theme : 0;
}

void UITheme::SetUItheme(int type) {
    MPrefs::SetInt(kThemeKey, type);
}

namespace themes {

void SetThemeForNewPlayer(int theme) {
    engine::Log::Infof("theme ", theme, " for the new player");
    UITheme::SetUItheme(theme);
}

}  // namespace themes
}  // namespace emblemix
