#pragma once
// The layout tables of the scenes (see game/ui/Layout.h for how a table reads): the "Game"
// scene's level screen and panels, and the loading scene (the start scene's are in
// StartLayouts).
#include <utility>
#include <vector>

#include "game/ui/Layout.h"

namespace emblemix::gamelayout {

struct Tables {
    // Under the scene's canvas: the background and the box the level screen fills.
    layout::Table canvas;
    // Under "GameUI": the header, the picture, the answer, the boosts, the keyboard, the
    // end-of-levels screen, the time banner and the test-build tools. The picture and header
    // hang from the top edge, the rows below from the bottom one, so taller windows open
    // room in the middle.
    layout::Table levelScreen;
    // Under the canvas again, after the panels: the layer coins fly in above them.
    layout::Table overPanels;
    // Under "GameUI", after the level screen: the tutorial's masks, tip bubble and hand.
    layout::Table tutorial;
    // Under "GameUI", after the level screen: a special level's intro (hidden until one starts).
    layout::Table special;
    // Where the level screen's rows (and the tutorial's and special level's layers) move on a
    // window wider than 4:3: the picture beside the answer, the boosts and the keyboard. Each
    // row names a row built by the tables above (layout::Reposition).
    layout::Table levelScreenWide;
    layout::Table tutorialWide;
    layout::Table specialWide;
    // The pause panel: the title and "Continue", then under "btns" the round buttons
    // (the second set when the build has a level select, the home button alone where there
    // is no level to restart) and the sound and music switches, then the restart question,
    // hidden until asked.
    layout::Panel pausePanel;
    layout::Table pauseRounds;
    layout::Table pauseRoundsWithLevels;
    layout::Table pauseHomeOnly;
    layout::Table pauseSwitches;
    layout::Table restartCheck;
    // The level complete panel.
    layout::Panel successPanel;
    // The skip confirmation.
    layout::Panel checkPanel;
    // The picture's enlarged view, over everything.
    layout::Panel pictureView;
    // The loading scene: the title, the progress bar and the percentage.
    layout::Table loading;
};

const Tables& Game();

// Every table above by name, for the layout sweep test.
std::vector<std::pair<const char*, layout::Table>> All();

}  // namespace emblemix::gamelayout
