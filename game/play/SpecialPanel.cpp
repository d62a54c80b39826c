/*
 * Runs the level complete panel for special levels and hands other levels to SuccessPanel.
 * OnEnable decides which by the level, and `special_` keeps that choice for AddCoin. On a special
 * level UIAnim plays the entrance, GetCoinBox moves the owed coins into the balance and shows the
 * box, and the box's opened event makes AddCoin count the coin counter from `from` to `to`. Both
 * must therefore be set before the box is shown.
 */
#include "game/play/SpecialPanel.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/GameControl.h"
#include "game/profile/GameCommon.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/BoxReward.h"
#include "game/rewards/CoinPanel.h"
#include "game/panels/PanelManager.h"
#include "game/panels/PanelMask.h"

namespace emblemix {

using engine::WaitForSeconds;

// Samples a quadratic curve at 16 points, adds 1 and caps the result at `to`. From 100 to 130 the
// middle control value is 130 - 30 / 3 = 120; the first value is 100 + 1 = 101, and the last is
// 131 capped to 130.
std::vector<int> SpecialPanel::CountUp(int from, int to) {
    std::vector<int> shown;
    // t = 0, 1/15, ..., 1 counted in steps, so the last step lands on 1 exactly.
    for (int k = 0; k <= 15; k++) {
        const float t = static_cast<float>(k) / 15.0f;
        const float mid = static_cast<float>(to - (to - from) / 3);
        const float v = t * t * static_cast<float>(to) + (1 - t) * (1 - t) * static_cast<float>(from) +
                        2 * t * (1 - t) * mid + 1;
        shown.push_back(static_cast<int>(std::min(static_cast<float>(to), v)));
    }
    return shown;
}

// Both limits are inclusive: 40 s still gives image 0 and 100 s still gives image 1.
int SpecialPanel::TitleImage(float usedTime) {
    if (usedTime <= 40) return 0;
    if (usedTime <= 100) return 1;
    return 2;
}

// The special branch does not call the base OnEnable, so it subscribes to the box events and
// starts the idle animation itself. Without the handlers the opened box would start no count-up.
void SpecialPanel::OnEnable() {
    special_ = GameCommon::IsSpecialLevel(level);
    if (!special_) {
        SuccessPanel::OnEnable();
        return;
    }
    openedHandler_ = BoxAnim::onBoxOpened->Add([this] { AddCoin(); });
    endHandler_ = BoxAnim::onAnimEnd->Add([this] { ClearSlider(); });
    GameControl* gc = engine::Expected(GameControl::single);
    const int image = TitleImage(gc ? gc->state.usedTime : 0);
    if (resImg) {
        if (sp[static_cast<size_t>(image)]) resImg->SetSprite(sp[static_cast<size_t>(image)]);
        resImg->SetNativeSize();
    }
    x = 1;
    t = 0;
    StartCoroutine(LamaAnim());
    if (boxAnim) boxAnim->gameObject()->SetActive(hasReward);
    StartCoroutine(SpecialOpen());
}

void SpecialPanel::OnDestroy() {
    Unsubscribe();
    SuccessPanel::OnDestroy();
}

engine::Routine SpecialPanel::SpecialOpen() {
    // The panel manager grows the panel as it opens it; the entrance takes over a frame later.
    co_await engine::NextFrame{};
    // Without UIAnim there is no entrance to wait for, so the buttons are simply made usable
    // again.
    UIAnim* anim = engine::Expected(UIAnim::instance);
    if (!anim) {
        SetInteractableUnderController(true);
        co_return;
    }
    anim->StartCoroutine(anim->SuccessPanelIn(gameObject(), nextbtn_, adbtn, slider, text, level, wordPos, title));
}

void SpecialPanel::StartCoinBox(int coin) {
    StartCoroutine(GetCoinBox(coin));
}

engine::Routine SpecialPanel::GetCoinBox(int coin) {
    for (engine::GameObject* go : {adbtn, nextbtn_})
        if (go)
            if (auto* b = go->GetComponent<engine::Button>()) b->SetInteractable(false);
    // The box was owed since the solve: taking the debt credits it once, here, and leaves
    // nothing for a Next pressed while the box opens to pay again.
    from = GameCommon::totalCoin();
    const int paid = boxreward::TakeOwed();
    to = from + paid;
    if (paid != coin) engine::Log::Infof("special box: ", paid, " coins owed, the box says ", coin);
    co_await WaitForSeconds(0.1f);
    if (boxAnim) boxAnim->ShowBox();
    co_await WaitForSeconds(1.2f);
}

void SpecialPanel::AddCoin() {
    if (!special_) {
        SuccessPanel::AddCoin();
        return;
    }
    if (engine::Expected(GameControl::single)) GameControl::single->ShowCoinPanel();
    engine::Log::Info(std::to_string(from) + "-" + std::to_string(to));
    StartCoroutine(AddAnim(from, to));
}

engine::Routine SpecialPanel::AddAnim(int start, int end) {
    co_await WaitForSeconds(0.66f);
    engine::Text* counter = CoinPanel::single ? CoinPanel::single->cointext : nullptr;
    for (int shown : CountUp(start, end)) {
        if (counter) counter->SetText(std::to_string(shown));
        co_await WaitForSeconds(0.08f);
    }
    // The count ends on the real balance, which may have changed since `to` was worked out. The
    // two buttons GetCoinBox switched off come back after this.
    if (counter) counter->SetText(std::to_string(GameCommon::totalCoin()));
    if (engine::Expected(GameControl::single)) GameControl::single->HideCoinPanel();
    for (engine::GameObject* go : {adbtn, nextbtn_})
        if (go)
            if (auto* b = go->GetComponent<engine::Button>()) b->SetInteractable(true);
    SetInteractableUnderController(true);
    RefreshCoin();
}

}  // namespace emblemix
