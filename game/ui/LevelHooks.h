#pragma once
// What the panels and the coin counter ask of the screen they sit on (its answer slots, its
// level controller, its clock). The panels sit below the screens, so they ask through this
// interface, and every screen gives its own answer to each question (a hook left unanswered
// does not compile): the level screen's are play/LevelScreenHooks, the daily word game's
// dailygame/DailyGameHooks, and a screen without a level (the start screen) has the answers
// of LevelHooks::Current() while nothing is installed: no, nothing, and do nothing.
#include <string_view>

namespace engine {
class GameObject;
}

namespace emblemix {

class LevelHooks {
public:
    virtual ~LevelHooks() = default;

    // The answer slots are all filled (the slots' `iscompleted`).
    virtual bool AnswerComplete() const = 0;
    // A tutorial step waits for the player (the level controller's `others_isGuide`).
    virtual bool GuideShowing() const = 0;
    // The daily word game's round is over (its time is up, or its last puzzle is solved):
    // its end panel is on its way, and the coin counter keeps the shop shut.
    virtual bool DailyTimeUp() const = 0;
    // A level controller is in the scene.
    virtual bool HasLevelController() const = 0;
    // The level controller's level complete panel (the promotion strip sits below it).
    virtual engine::GameObject* CompletePanel() const = 0;
    // The level controller's back-key flag.
    virtual void SetLevelEscape(bool on) = 0;
    // Sets or lifts the level controller's pause.
    virtual void SetLevelPause(bool on) = 0;
    // Raises or lowers the coin panel through the level controller.
    virtual void ShowCoinPanel() = 0;
    virtual void HideCoinPanel() = 0;
    // Goes on to the next level (the level controller's NextLevel), as the sign-in does once
    // it has paid on the level screen.
    virtual void NextLevel() = 0;
    // Hands owned boost items (profile/OwnedItems) to the boost button that shows them, which
    // stores them and pops its badge after `delay` seconds. False when no such button is there.
    virtual bool AddOwnedItems(std::string_view key, int count, float delay) = 0;

    // The answers in use.
    static LevelHooks& Current();
    // The installed answers; nullptr while a screen without a level has the defaults.
    static LevelHooks* Installed();
    // Installs `hooks` (kept by the caller while installed); nullptr puts the defaults back.
    static void Install(LevelHooks* hooks);
};

// Shorthands for the panels.
namespace levelhooks {
inline bool AnswerComplete() {
    return LevelHooks::Current().AnswerComplete();
}
inline bool GuideShowing() {
    return LevelHooks::Current().GuideShowing();
}
inline bool DailyTimeUp() {
    return LevelHooks::Current().DailyTimeUp();
}
inline bool HasLevelController() {
    return LevelHooks::Current().HasLevelController();
}
inline void SetLevelEscape(bool on) {
    LevelHooks::Current().SetLevelEscape(on);
}
inline void SetLevelPause(bool on) {
    LevelHooks::Current().SetLevelPause(on);
}
inline void ShowCoinPanel() {
    LevelHooks::Current().ShowCoinPanel();
}
inline void HideCoinPanel() {
    LevelHooks::Current().HideCoinPanel();
}
inline void NextLevel() {
    LevelHooks::Current().NextLevel();
}
inline bool AddOwnedItems(std::string_view key, int count, float delay) {
    return LevelHooks::Current().AddOwnedItems(key, count, delay);
}
}  // namespace levelhooks

}  // namespace emblemix
