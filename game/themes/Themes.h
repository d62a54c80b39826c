#pragma once
// The start-screen theme ("look") the player has: a number in the profile, 0 or 1. It
// picks the curtain's pictures, the start screen's layout and the panels' colours.
namespace emblemix {

class UITheme {
public:
    static constexpr int kThemes = 2;

    // The current theme. An experiment group stored by older builds ("UIThemeTestID") is
    // moved into "ThemeType" on the first read. Absent reads as 0 (players from before
    // themes); anything outside 0..1 reads as 0 too, so a bad value never picks no look.
    static int themeID();
    static void SetUItheme(int type);
};

namespace themes {

// The start-screen theme of a new player, stored when the profile is created.
void SetThemeForNewPlayer(int theme);

}  // namespace themes
}  // namespace emblemix
