#pragma once
// The start-screen theme ("look") the player has: a number in the profile, 0 or 1. It
// picks the curtain's pictures, the start screen's layout, the level screen's backdrop,
// the pop-ups' frame and the mission toast.
#include <string_view>

namespace emblemix {

class UITheme {
public:
    static constexpr int kThemes = 2;

    // The current theme. An experiment group stored by older builds ("UIThemeTestID") is
    // moved into "ThemeType" on the first read. Absent reads as 0 (players from before
    // themes); anything outside 0..1 reads as 0 too, so a bad value never picks no look.
    static int themeID();
    static void SetUItheme(int type);
    // Reports a change of theme ("UI", "type"), only for a player still on the version
    // they first started, when that version is 3.3 or later.
    static void Report_ChangeUI(int type);
    // Whether a change is reported for a player who first started on `startVersion`
    // (empty: unknown) and now runs `running`.
    static bool ReportsChange(std::string_view startVersion, std::string_view running);
};

namespace themes {

// The start-screen theme of a new player, stored when the profile is created.
void SetThemeForNewPlayer(int theme);

}  // namespace themes
}  // namespace emblemix
