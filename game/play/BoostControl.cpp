// The level controller's boosts: reveal, remove decoys, tip and skip, with their paying
// rules. Every path checks the balance before it debits, so it never goes below zero.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Text.h"
#include "game/analytics/FlurryMsg.h"
#include "game/boot/ConfigSave.h"
#include "game/profile/GameCommon.h"
#include "game/profile/MPrefs.h"
#include "game/missions/Missions.h"
#include "game/play/Boosts.h"
#include "game/play/GameControl.h"
#include "game/play/HintShower.h"
#include "game/ui/HintObject.h"
#include "game/play/KeyParent.h"
#include "game/play/ValueParent.h"
#include "game/play/Valuebtn.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/OneTimeBonus.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/audio/AudioManager.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {

namespace {

bool Won() {
    return engine::Expected(ValueParent::single) && ValueParent::single->iscompleted;
}

// Every slot filled with its right letter (without marking the level won).
bool AnswerFilledIn() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp || vp->Length <= 0) return false;
    for (int i = 0; i < vp->Length; i++)
        if (!vp->book[static_cast<size_t>(i)] || !vp->flag[static_cast<size_t>(i)]) return false;
    return true;
}

}  // namespace

void GameControl::Shopping() {
    if (ShoppingPanel::IsOpen()) {
        ShoppingPanel::OpenShop();  // refreshes the balance it shows
        return;
    }
    if (Won() || state.pause_) return;
    if (!engine::Expected(PanelManager::single) || !PanelManager::single->shopPanel())
        Log::Warning("Shopping: there is no shop panel in this scene");
    ShoppingPanel::OpenShop();
}

void GameControl::CannotPay() {
    // The gift while it is unclaimed and the player's group offers it, else the shop.
    if (!OneTimeBonus::hasClaimed() && OneTimeBonus::TryOpen()) return;
    if (!widgets.noCoinsToast) {
        Shopping();
        return;
    }
    // First the word, then the shop: a shop out of nowhere does not say why it came.
    widgets.noCoinsToast->SetText(Localized("NotEnoughCoins", "Not enough coins"));
    widgets.noCoinsToast->Show(kNoCoinsToShop);
    if (!shopSoon_) shopSoon_ = StartCoroutine(ShopAfterToast());
}

Routine GameControl::ShopAfterToast() {
    co_await WaitForSeconds(kNoCoinsToShop);
    shopSoon_ = {};
    Shopping();
}

bool GameControl::PayForBoost(int price, std::string_view ownedKey) {
    if (!BoostsCharge()) return true;
    int owned = OwnedItems(ownedKey);
    if (owned > 0) {
        MPrefs::SetInt(std::string(ownedKey), owned - 1);
        return true;
    }
    if (CoinPanel::Pay(price)) return true;
    CannotPay();
    return false;
}

// ---------------------------------------------------------------- reveal

void GameControl::OnMagnifyingGlassClick(int /*itemNums*/) {
    // The owned count is read from the profile when paying, so a stale count cannot spend
    // an item twice.
    // During a skip the answer fills in anyway: a reveal would be paid for nothing.
    if (state.pause_ || Won() || state.hasPassClick || !HasLevel()) return;
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp || vp->Length <= 0) return;
    if (!PayForBoost(HintShower::price1, kSearchNumbers)) return;
    FlurryMsg::OnHintUsed();
    FlurryMsg::OnBoostHint(state.level);
    missions::TriggerMission("Boost");
    GetHint();
    ResetNowbtn();
    panduan(true, false, 0);
}

void GameControl::GetHint() {
    Log::Infof("Hint nowindex ", nowbtn());
    SearchHint();
    ResetNowbtn();
    AudioManager::Play("hint");
    if (!Won()) SaveGame();
}

void GameControl::SearchHint() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp) return;
    if (vp->count() == vp->Length) {
        for (int i = 0; i < vp->Length; i++) {
            if (vp->flag[static_cast<size_t>(i)]) continue;
            Valuebtn* slot = vp->Slot(i);
            Log::Infof("take out ", i);
            vp->OnClickLetter(i, slot ? slot->from : -1);
            break;
        }
    }
    bool found = engine::Expected(KeyParent::single) && KeyParent::single->SearchHint();
    if (!found) vp->SearchHint();
    vp->GetHint();
    vp->ResetNowbtn();
}

// ---------------------------------------------------------------- remove decoys

void GameControl::onTrashBinClick(int /*itemNums*/) {
    if (Won() || state.pause_ || state.hadCleared || state.hasPassClick || !HasLevel()) return;
    if (!PayForBoost(HintShower::price2, kDeleteNumbers)) return;
    ResetNowbtn();
    AudioManager::Play("hint");
    ClearOthers();
}

void GameControl::ClearOthers() {
    if (engine::Expected(ValueParent::single)) ValueParent::single->ClearFake();
    if (engine::Expected(KeyParent::single)) KeyParent::single->ClearFake();
    ResetNowbtn();
    state.hadCleared = true;
    ConfigSave::SetHintBtnState(true);
    SaveGame();
    FlurryMsg::OnBoostDelete(state.level);
    FlurryMsg::OnDeleteUsed();
}

// ---------------------------------------------------------------- tip

void GameControl::ShowTips() {
    AudioManager::Play("hint");
    if (state.showhint || state.pause_ || Won() || !HasLevel()) return;
    if (TipCharges() && GameCommon::totalCoin() < HintShower::price3) {
        Log::Info("your coin is not enough");
        Shopping();
        return;
    }
    if (TipCharges() && !CoinPanel::Pay(HintShower::price3)) return;
    if (widgets.Qttext) {
        widgets.Qttext->SetText(state.qtips);
        widgets.Qttext->gameObject()->SetActive(true);
    }
    state.showhint = true;
    // The tip stays with the level's save, so it shows again when the level comes back.
    ConfigSave::SetTipShown(true);
    if (!TipCharges()) {
        SaveGame();
        return;
    }
    FlurryMsg::OnTipsUsed();
    FlurryMsg::OnBoostTips(state.level);
    SaveGame();
}

// ---------------------------------------------------------------- skip

void GameControl::onClickPass() {
    AudioManager::Click();
    if (Won() || state.hasPassClick || !HasLevel()) return;
    if (BoostsCharge() && GameCommon::totalCoin() < HintShower::price3) {
        CannotPay();
        return;
    }
    if (!state.pause_ && engine::Expected(PanelManager::single)) PanelManager::single->OpenCheckPanel(0.3f);
}

void GameControl::SkipThisLevel() {
    if (Won() || state.hasPassClick || !HasLevel()) return;
    state.hasPassClick = true;
    if (BoostsCharge() && !CoinPanel::Pay(HintShower::price3)) {
        state.hasPassClick = false;
        Shopping();
        return;
    }
    Log::Info("PassLevel");
    FlurryMsg::OnSkipUsed();
    FlurryMsg::OnBoostSkip(state.level);
    MPrefs::DeleteKey("SpendTime");
    StartCoroutine(PassRoutine());
}

Routine GameControl::PassRoutine() {
    int reveals = 0;
    while (!Won() && !AnswerFilledIn() && reveals <= state.leng) {
        SearchHint();
        reveals++;
        co_await NextFrame();
    }
    if (reveals > state.leng) {
        Success(false, true, 0);
        co_return;
    }
    ResetNowbtn();
    panduan(false, true, 1.5f);
    co_await WaitForSeconds(0.6f);
    for (Valuebtn* slot : valuebtn()) {
        if (!slot) continue;
        Transform* t = slot->transform();
        DOScale(t, 1.125f, 0.2f)->SetTarget(slot);
        DOScale(t, 0.85f, 0.35f)->SetDelay(0.2f)->SetTarget(slot);
        DOScale(t, 1.045f, 0.2f)->SetDelay(0.55f)->SetTarget(slot);
        DOScale(t, 1.0f, 0.15f)->SetDelay(0.75f)->SetTarget(slot);
    }
}

}  // namespace emblemix
