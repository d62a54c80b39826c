#pragma once
// The daily word game's answers to what the panels and the coin counter ask of their screen
// (ui/LevelHooks). A behaviour on the game's canvas: installed while the game's scene is up,
// and the level screen's answers are back when it goes.
#include "engine/core/Component.h"
#include "game/ui/LevelHooks.h"

namespace emblemix {

class DailyGameHooks final : public engine::Behaviour, public LevelHooks {
public:
    void Awake() override;
    void OnDestroy() override;

    // Its answer slots are the level screen's kind.
    bool AnswerComplete() const override;
    // No tutorial plays in the daily game.
    bool GuideShowing() const override { return false; }
    // Time up, or the last puzzle solved: the end panel is on its way.
    bool DailyTimeUp() const override;
    // The daily game has no level controller: its clock, pause and coin counter are its own.
    bool HasLevelController() const override { return false; }
    engine::GameObject* CompletePanel() const override { return nullptr; }
    void SetLevelEscape(bool) override {}
    void SetLevelPause(bool) override {}
    void ShowCoinPanel() override {}
    void HideCoinPanel() override {}
    void NextLevel() override {}
    // Its boost buttons read the owned count when pressed: gifts go to the store.
    bool AddOwnedItems(std::string_view, int, float) override { return false; }
};

}  // namespace emblemix
