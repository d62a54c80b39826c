/*
 * Connects the shared panels to the level being played by turning their hooks into reads and calls
 * on the level controller, the answer row and the boost buttons. The singletons are looked up anew
 * at each call, so no pointer to a finished level is kept here. With no controller present, the
 * questions put to it answer false or null and the commands do nothing.
 */
#include "engine/core/RunState.h"
#include "game/play/LevelScreenHooks.h"

#include "engine/core/Singleton.h"
#include "game/play/Boosts.h"
#include "game/play/GameControl.h"
#include "game/play/ValueParent.h"
#include "game/ui/LevelHooks.h"

namespace emblemix {

namespace {

class LevelScreenHooks final : public LevelHooks {
public:
    bool AnswerComplete() const override { return engine::Optional(ValueParent::single) && ValueParent::single->iscompleted; }
    bool GuideShowing() const override {
        return engine::Optional(GameControl::single) && GameControl::single->state.others_isGuide;
    }
    // The level screen has no daily clock.
    bool DailyTimeUp() const override { return false; }
    bool HasLevelController() const override { return engine::Optional(GameControl::single) != nullptr; }
    engine::GameObject* CompletePanel() const override {
        return engine::Optional(GameControl::single) ? GameControl::single->widgets.successpanel : nullptr;
    }
    void SetLevelEscape(bool on) override {
        if (engine::Optional(GameControl::single)) GameControl::single->state.escape = on;
    }
    void SetLevelPause(bool on) override {
        if (engine::Optional(GameControl::single)) GameControl::single->SetPause(on);
    }
    void ShowCoinPanel() override {
        if (engine::Optional(GameControl::single)) GameControl::single->ShowCoinPanel();
    }
    void HideCoinPanel() override {
        if (engine::Optional(GameControl::single)) GameControl::single->HideCoinPanel();
    }
    void NextLevel() override {
        if (engine::Optional(GameControl::single)) GameControl::single->NextLevel();
    }
    // False means no button took the items: the key is neither of these two, or its button does
    // not exist at the moment.
    bool AddOwnedItems(std::string_view key, int count, float delay) override {
        itembtn* button = nullptr;
        if (key == kSearchNumbers) button = searchbtn::single;
        if (key == kDeleteNumbers) button = deletebtn::single;
        if (!button) return false;
        button->AddItem(count, delay);
        return true;
    }
};

// The object has no fields of its own, so one instance can serve level after level, and repeated
// installs hand over the same address.
constexpr engine::RunValue<LevelScreenHooks> hooks{};

}  // namespace

void InstallLevelScreenHooks() {
    LevelHooks::Install(&hooks.value());
}

}  // namespace emblemix
