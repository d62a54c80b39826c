#pragma once
// What the panels and the coin counter ask of the level screen (answer slots, level
// controller) and of screens still to come (daily game, start screen). Answered in
// LevelHooks.cpp, the one place that knows those classes.
namespace emblemix::levelhooks {

// The answer slots are all filled (the slots' `iscompleted`).
bool AnswerComplete();
// A tutorial step waits for the player (the level controller's `others_isGuide`).
bool GuideShowing();
// The daily game's time is up; no daily game exists yet, so never.
bool DailyTimeUp();
// A level controller is in the scene.
bool HasLevelController();
// The level controller's back-key flag.
void SetLevelEscape(bool on);
// Lifts the level controller's pause.
void SetLevelPause(bool on);
// Raises the coin panel through the level controller (or the start screen, once it has one).
void ShowCoinPanel();

}  // namespace emblemix::levelhooks
