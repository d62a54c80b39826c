#pragma once
// What the panels and the coin counter ask of the level screen (answer slots, level
// controller) and of screens still to come (daily game, start screen). The panels sit below
// the level screen, so they ask through this interface: the level screen installs its
// answers (play/LevelScreenHooks), and until it does every question answers no and every
// request does nothing.
#include <string_view>

namespace engine {
class GameObject;
}

namespace emblemix {

class LevelHooks {
public:
    virtual ~LevelHooks() = default;

    // The answer slots are all filled (the slots' `iscompleted`).
    virtual bool AnswerComplete() const { return false; }
    // A tutorial step waits for the player (the level controller's `others_isGuide`).
    virtual bool GuideShowing() const { return false; }
    // The daily game's time is up; no daily game exists yet, so never.
    virtual bool DailyTimeUp() const { return false; }
    // A level controller is in the scene.
    virtual bool HasLevelController() const { return false; }
    // The level controller's level complete panel (the promotion strip sits below it).
    virtual engine::GameObject* CompletePanel() const { return nullptr; }
    // The level controller's back-key flag.
    virtual void SetLevelEscape(bool) {}
    // Sets or lifts the level controller's pause.
    virtual void SetLevelPause(bool) {}
    // Raises or lowers the coin panel through the level controller (or the start screen,
    // once it has one).
    virtual void ShowCoinPanel() {}
    virtual void HideCoinPanel() {}
    // Goes on to the next level (the level controller's NextLevel), as the sign-in does once
    // it has paid on the level screen.
    virtual void NextLevel() {}
    // Hands owned boost items (profile/OwnedItems) to the boost button that shows them, which
    // stores them and pops its badge after `delay` seconds. False when no such button is there.
    virtual bool AddOwnedItems(std::string_view /*key*/, int /*count*/, float /*delay*/) { return false; }

    // The answers in use.
    static LevelHooks& Current();
    // Installs `hooks` (kept by the caller for the whole run); nullptr puts the default back.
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
