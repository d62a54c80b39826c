#pragma once
// What the data object asks of the themes. Not built yet: this seam answers for them, and the
// themes replace Themes.cpp.
namespace emblemix::themes {

// The start-screen theme of a new player. Only logged, for now.
void SetThemeForNewPlayer(int theme);

}  // namespace emblemix::themes
