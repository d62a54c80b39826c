/*
 * Runs the row of boost buttons: each one subscribes to the controller's level set-up event,
 * redraws itself when that fires, and forwards its tap to the controller, which does the checking
 * and paying. Badges and price tags are worked out afresh from the stored item counts and the
 * charging rules, so a button needs no message about how a tap went. The tip button also feeds the
 * controller: its reset loads the level's tip text and decides whether the button stands in the
 * row at all.
 */
#include "game/play/Boosts.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/GameData.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"
#include "game/boot/RiddlesReader.h"
#include "game/play/GameControl.h"
#include "game/play/Tutorial.h"

using namespace engine;

namespace emblemix {

// Looks at the highest level reached, not the one being played: a player who has reached 3 and
// replays level 1 in mid-tutorial is charged.
bool BoostsCharge() {
    return GameData::level() > 2 || tutorial::Step() < 0;
}

// Has no level test, so at level 3 with a tutorial step still waiting the tip is free while the
// other boosts charge.
bool TipCharges() {
    return tutorial::Step() < 0;
}

// ---------------------------------------------------------------- helpbtn

void helpbtn::Start() {
    // The callback captures this button, so its id is kept for OnDestroy to remove. The direct
    // reset covers a level that was set up before the button started.
    subscription_ = GameControl::onResetLevel->Add([this] { reset(); });
    reset();
}

void helpbtn::OnDestroy() {
    // The id is still -1 when Start never ran, and then there is nothing to remove.
    if (subscription_ >= 0) GameControl::onResetLevel->Remove(subscription_);
    subscription_ = -1;
}

void helpbtn::OnPointerClick(PointerEventData&) {
    Click();
}

// ---------------------------------------------------------------- badges

void itembtn::RefreshBadge() {
    int owned = OwnedItems(ItemKey());
    if (nums) nums->SetText(std::to_string(owned));
    // Owned items are spent before coins, so badge and price tag exclude each other. With none
    // owned while boosts are free, neither shows.
    if (owned <= 0) {
        if (corn) corn->SetActive(false);
        // The tag says what a tap costs, so it shows exactly when a tap costs coins.
        if (coin) coin->SetActive(BoostsCharge());
    } else {
        if (coin) coin->SetActive(false);
        if (corn) corn->SetActive(true);
    }
}

void itembtn::AddItem(int count, float delay) {
    int owned = OwnedItems(ItemKey()) + count;
    // Stored before any animation: leaving the screen during the delay cannot lose the items.
    MPrefs::SetInt(std::string(ItemKey()), owned);
    // The badge never shows a count the player does not hold, not even while it pops.
    if (nums) nums->SetText(std::to_string(owned));
    if (corn) corn->SetActive(owned > 0);
    if (coin) coin->SetActive(owned <= 0 && BoostsCharge());
    if (!nums) return;
    Transform* t = nums->transform();
    // The button may be destroyed before the delayed tween ends; the callback then stops instead
    // of touching it.
    WeakRef<itembtn> self(this);
    DOScale(t, 1.5f, 0.2f)->SetDelay(delay)->SetTarget(this)->OnComplete([self, t] {
        itembtn* b = self.Get();
        if (!b) return;
        b->RefreshBadge();
        DOScale(t, 1.0f, 0.2f)->SetTarget(b);
    });
}

// ---------------------------------------------------------------- reveal


void searchbtn::Awake() {
    // This override replaces the base Awake, which must still run to set the press target and its
    // rest scale.
    ButtonAnim::Awake();
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
}

void searchbtn::OnDestroy() {
    // The base call drops the level set-up subscription, which would otherwise call into a
    // destroyed button.
    helpbtn::OnDestroy();
    engine::ReleaseSingleton(single, this);
}

void searchbtn::Click() {
    if (engine::Expected(GameControl::single)) GameControl::single->OnMagnifyingGlassClick(OwnedItems(kSearchNumbers));
    RefreshBadge();
}

void searchbtn::reset() {
    RefreshBadge();
}

// ---------------------------------------------------------------- remove decoys


void deletebtn::Awake() {
    ButtonAnim::Awake();
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
}

void deletebtn::OnDestroy() {
    helpbtn::OnDestroy();
    engine::ReleaseSingleton(single, this);
}

void deletebtn::Tint() {
    if (!button) return;
    // Without a controller the button counts as unused and stays white.
    bool done = engine::Expected(GameControl::single) && GameControl::single->state.hadCleared;
    button->SetColor(done ? Color{kGrey, kGrey, kGrey, 1} : Color::white());
}

void deletebtn::Click() {
    if (engine::Expected(GameControl::single)) GameControl::single->onTrashBinClick(OwnedItems(kDeleteNumbers));
    // The controller sets hadCleared before it returns from a paid tap, so the button greys at
    // once.
    Tint();
    RefreshBadge();
}

void deletebtn::reset() {
    Tint();
    RefreshBadge();
}

// ---------------------------------------------------------------- tip

void tipbtn::RefreshSprite() {
    if (!button) return;
    bool shown = engine::Expected(GameControl::single) && GameControl::single->state.showhint;
    // A sprite that was not assigned leaves the current picture in place.
    if (auto& s = shown ? gray : normal) button->SetSprite(s);
}

void tipbtn::CentreRow() {
    // The row closes up around the buttons it shows, so a level without a tip keeps the
    // other three centred instead of a gap on the left.
    Transform* row = transform()->parent();
    if (!row) return;
    std::vector<RectTransform*> shown;
    for (int i = 0; i < row->childCount(); i++) {
        Transform* child = row->GetChild(i);
        if (child->gameObject()->activeSelf() && child->GetComponent<helpbtn>())
            if (auto* rt = dynamic_cast<RectTransform*>(child)) shown.push_back(rt);
    }
    // Four buttons start at -300 and stand at -300, -100, 100 and 300; three stand at -200, 0 and
    // 200.
    float x = -kBoostGap * static_cast<float>(shown.size() - 1) / 2;
    for (RectTransform* rt : shown) {
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
        x += kBoostGap;
    }
}

void tipbtn::Click() {
    Log::Info("ShowHint");
    if (engine::Expected(GameControl::single)) GameControl::single->ShowTips();
    RefreshSprite();
}

void tipbtn::reset() {
    GameControl* gc = engine::Expected(GameControl::single);
    if (gc) {
        // A level number outside the list gets an empty tip, which hides the button further down.
        int level = GameData::playingLevel();
        bool known = engine::Expected(RiddlesReader::single) && level >= 1 && level <= GameData::GetLevelCount();
        gc->state.qtips = known ? GameData::GetValue(level).tip : std::string();
        if (gc->widgets.Qttext) {
            // A tip bought earlier on this level (restored from its save) stays up.
            bool show = gc->state.showhint && !gc->state.qtips.empty();
            if (show) gc->widgets.Qttext->SetText(gc->state.qtips);
            gc->widgets.Qttext->gameObject()->SetActive(show);
        }
        // The controller hides the button at every set-up; a level with a tip brings it back.
        gameObject()->SetActive(!gc->state.qtips.empty());
        // Must follow the SetActive call, because the row counts only children that are switched
        // on.
        CentreRow();
    }
    if (coin) coin->SetActive(TipCharges());
    RefreshSprite();
}

// ---------------------------------------------------------------- skip

void passbtn::Click() {
    if (engine::Expected(GameControl::single)) GameControl::single->onClickPass();
}

void passbtn::reset() {
    if (coin) coin->SetActive(BoostsCharge());
}

}  // namespace emblemix
