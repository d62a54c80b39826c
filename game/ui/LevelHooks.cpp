/*
 * Keeps one pointer to the hooks of the running screen and answers through a do-nothing object
 * while it is null, so the shorthands in levelhooks can call Current() without a null check.
 */
#include "engine/core/RunState.h"
#include "game/ui/LevelHooks.h"

namespace emblemix {

namespace {

// The answers of a screen without a level: no, nothing, and do nothing.
class NoLevelScreen final : public LevelHooks {
public:
    bool AnswerComplete() const override { return false; }
    bool GuideShowing() const override { return false; }
    bool DailyTimeUp() const override { return false; }
    bool HasLevelController() const override { return false; }
    engine::GameObject* CompletePanel() const override { return nullptr; }
    void SetLevelEscape(bool) override {}
    void SetLevelPause(bool) override {}
    void ShowCoinPanel() override {}
    void HideCoinPanel() override {}
    void NextLevel() override {}
    bool AddOwnedItems(std::string_view, int, float) override { return false; }
};

constexpr engine::RunValue<NoLevelScreen> noLevelScreen{};
constexpr engine::RunValue<LevelHooks*> installed{nullptr};

}  // namespace

LevelHooks& LevelHooks::Current() {
    return installed ? *installed : noLevelScreen.value();
}

LevelHooks* LevelHooks::Installed() {
    return installed;
}

// The pointer is not owned: an installed object has to be replaced or cleared with nullptr before
// it dies, or Current() would return a dangling reference.
void LevelHooks::Install(LevelHooks* hooks) {
    installed = hooks;
}

}  // namespace emblemix
