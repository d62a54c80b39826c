/*
 * Keeps the player's theme number in the preferences and decides whether a change of theme is
 * worth reporting. Writes are stored as given and the range is enforced on reading, so code that
 * needs a usable theme should go through themeID. Storing and reporting are separate calls:
 * neither one triggers the other.
 */
#include "game/themes/Themes.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/analytics/FlurryMsg.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"

namespace emblemix {

namespace {
constexpr const char* kThemeKey = "ThemeType";
constexpr const char* kLegacyKey = "UIThemeTestID";

// Accepts text only if all of it is one number: "3.3" gives 3.3, while "3.3.1" stops at the second
// dot and gives nothing, as does empty text.
std::optional<double> Decimal(std::string_view text) {
    double x = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return x;
}
}  // namespace

int UITheme::themeID() {
    // The old value overwrites ThemeType, so its key must be deleted straight after; otherwise
    // each read would undo a later SetUItheme.
    if (MPrefs::HasKey(kLegacyKey)) {
        MPrefs::SetInt(kThemeKey, MPrefs::GetInt(kLegacyKey));
        MPrefs::DeleteKey(kLegacyKey);
    }
    int theme = MPrefs::GetInt(kThemeKey, 0);
    return theme >= 0 && theme < kThemes ? theme : 0;
}

// Stores the number unchecked: a 5 would stay in the preferences, but themeID would read it as 0.
void UITheme::SetUItheme(int type) {
    MPrefs::SetInt(kThemeKey, type);
}

// With "3.3" for both versions the difference is 0 and the result is true; with "3.2" for both,
// 3.2 - 3.3 is about -0.1 and the result is false. A version that is not a plain decimal also
// gives false.
bool UITheme::ReportsChange(std::string_view startVersion, std::string_view running) {
    auto start = Decimal(startVersion);
    auto now = Decimal(running);
    if (!start || !now) return false;
    // Still on the first-start version (as the profile's new-player rule reads it)...
    if (std::fabs(*start - *now) > std::numeric_limits<float>::denorm_min()) return false;
    // ...and that version is 3.3 or later; the small slack keeps "3.3" itself in.
    return *start - 3.3 > -0.001;
}

void UITheme::Report_ChangeUI(int type) {
    if (!ReportsChange(MPrefs::GetString("StartVersion"), GameDataStore::AppVersion())) return;
    FlurryMsg::Report("UI", "type", std::to_string(type));
}

namespace themes {

void SetThemeForNewPlayer(int theme) {
    engine::Log::Infof("theme ", theme, " for the new player");
    UITheme::SetUItheme(theme);
}

}  // namespace themes
}  // namespace emblemix
