/*
 * Shows the daily missions and turns taps into rewards. Rows, boxes and the opening button keep
 * little state of their own: they read MissionControl's list, activity sum and stored box states,
 * and UpdatePanel brings them in line after a change. Collecting a row raises the activity, the
 * bar runs up to the new value, and ShowBoxes frees each box as the bar passes its mark. An opened
 * box gives its place to a bonus box, which pays after a rewarded video. Payments and the state
 * that prevents a second one are stored together.
 */
#include "game/missions/MissionPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/store/Prefs.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/FlurryMsg.h"
#include "game/i18n/LanguageService.h"
#include "game/missions/MissionControl.h"
#include "game/missions/MissionLayouts.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/profile/PlayerStats.h"
#include "game/audio/AudioManager.h"
#include "game/ui/GameSceneArt.h"
#include "game/ui/LevelHooks.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


namespace {

// Seconds the activity bar takes to reach its new fill, whatever the distance.
constexpr float kBarTime = 0.25f;

// Wraps a method as a click handler that holds its object weakly, so a click arriving after the
// object is gone does nothing.
template <class T>
std::function<void()> While(T* behaviour, void (T::*fn)()) {
    WeakRef<T> self(behaviour);
    return [self, fn] {
        if (T* t = self.Get()) (t->*fn)();
    };
}

}  // namespace

// ---------------------------------------------------------------- rows

MissionItem::Look MissionItem::LookOf(const Mission& m) {
    if (m.isComplete && m.isDone) return Look::Grey;
    if (m.isComplete) return Look::Green;
    return Look::Orange;
}

// Safe to call again on the same row: each part is set from the record, with nothing kept from the
// mission shown before.
void MissionItem::Init(const Mission& m, int i) {
    index = i;
    if (mission_name)
        mission_name->SetText(Language::LanguageService::Localized(m.explain.English, m.explain.English));
    // A saved level is not range-checked on reading, so it is held to the three tiers that have an
    // icon.
    int tier = std::clamp(m.level, 1, 3);
    if (icon) icon->SetSprite(Resources::Load<Sprite>("UI/mission_tier_" + std::to_string(tier)));
    int shown = std::min(m.now_progress, m.target_progress);
    // 3 of 5 fills 0.6 of the track. A target of 0 shows a full bar instead of dividing by zero.
    if (slider)
        slider->SetFillAmount(m.target_progress > 0 ? static_cast<float>(shown) / m.target_progress : 1.0f);
    if (progress)
        progress->SetText("<color=#93e53a>" + std::to_string(shown) + "</color> / " +
                          std::to_string(m.target_progress));
    if (reward) reward->SetText("+" + std::to_string(m.reward));
    Look look = LookOf(m);
    if (button)
        button->SetSprite(gameart::PillButton(look == Look::Grey    ? palette::Pill::Spent
                                              : look == Look::Green ? palette::Pill::Go
                                                                    : palette::Pill::Caution));
    if (gou_grey) gou_grey->SetActive(look == Look::Grey);
    if (gou) gou->SetActive(look == Look::Green);
    if (go) go->SetActive(look == Look::Orange);
}

void MissionItem::OnClick() {
    AudioManager::Click();
    auto& list = *MissionControl::mission_list;
    // The list can be emptied or redrawn while the rows stay, so the row's index is checked at
    // each tap.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    // A collected row is complete as well and also goes to GetReward, where GetActivity refuses
    // it.
    if (list[index].isComplete)
        GetReward();
    else
        Go();
}

void MissionItem::GetReward() {
    auto& list = *MissionControl::mission_list;
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    // Collected once only: a second tap (or a tap after a restart) changes nothing.
    if (!MissionControl::GetActivity(list[index])) return;
    if (MissionControl::single) MissionControl::single->SaveMission();
    // Counted once the mission's file says collected: a kill in between loses the count,
    // never counts one twice.
    playerstats::RecordMissionDone();
    // Repaints the row as collected and starts the bar towards the new activity sum.
    if (MissionPanel::single) MissionPanel::single->UpdatePanel();
}

// Inside a level the panel only needs to close for play to go on; from other scenes the level
// scene is loaded.
void MissionItem::Go() {
    Scene* scene = SceneManager::GetActiveScene();
    std::string name = scene ? scene->name() : "";
    if (name == "Game" || name == "Game2") {
        if (engine::Expected(PanelManager::single)) PanelManager::single->CloseMissionPanel(0.3f);
    } else {
        SceneManager::LoadScene("Game");
    }
}

// ---------------------------------------------------------------- activity boxes

void ActivityBox::ShowLocked() {
    collectable = false;
    if (btn) {
        // Killing the shake leaves the box at whatever angle it had reached, so the rotation is
        // set back by hand.
        DOKill(btn->transform());
        btn->transform()->SetLocalEulerAngles({0, 0, 0});
        if (auto* img = btn->GetComponent<Image>()) img->SetColor({0.7f, 0.7f, 0.75f, 1});
    }
}

void ActivityBox::ShowCollectable() {
    // ShowBoxes calls this at each step of the bar's tween; without the early return the shake
    // would start over every time and never be seen to swing. ShowLocked and ShowCollected clear
    // the flag, so a later unlock shakes again.
    if (collectable) return;
    collectable = true;
    if (!btn) return;
    if (auto* img = btn->GetComponent<Image>()) img->SetColor({1, 1, 1, 1});
    DOKill(btn->transform());
    // -1 loops repeat without end, until ShowLocked or ShowCollected kills the tween.
    DOShakeRotation(btn->transform(), 1.0f, 12.0f, 8)->SetLoops(-1, LoopType::Restart);
}

void ActivityBox::ShowCollected() {
    collectable = false;
    if (btn) {
        DOKill(btn->transform());
        btn->transform()->SetLocalEulerAngles({0, 0, 0});
    }
    // While its bonus box is available the bonus box takes the box's place; once that has
    // paid too, the box stays, faded, so it does not look like one more to collect.
    int j = index - 1;
    // Bonus boxes count from 0, so box 2 looks at bonus box 1.
    bool bonus = MissionControl::GetActivityADBoxState(j) == 1;
    if (btn) {
        if (auto* img = btn->GetComponent<Image>()) {
            img->SetSprite(Resources::Load<Sprite>("UI/box_0"));
            img->SetColor(bonus ? Color{1, 1, 1, 1} : kUsedLook);
        }
    }
    if (btn) btn->gameObject()->SetActive(!bonus);
    if (label) label->SetActive(!bonus);
    if (MissionPanel::single && MissionPanel::single->AdBoxes[j])
        MissionPanel::single->AdBoxes[j]->gameObject()->SetActive(bonus);
}

// Both the flag and the stored state are checked, so a box that already paid cannot pay again even
// if its look is out of date. Without a coin panel nothing is marked, and the box can still be
// tapped later.
void ActivityBox::OnClick() {
    if (!collectable || MissionControl::GetActivityBoxState(index) == 1) return;
    if (!CoinPanel::single) {
        Log::Error("ActivityBox: no coin panel, the box stays closed");
        return;
    }
    AudioManager::Click();
    {
        // Marked collected and paid in one write: a kill pays the box once or leaves it to tap.
        PrefsTransaction write;
        MissionControl::SetActivityBoxState(index, 1);
        // Box 1 pays reward[0] = 5 coins, box 2 pays 10 and box 3 pays 20.
        CoinPanel::single->AddCoin_New(MissionControl::reward[index - 1], transform()->position(), true);
    }
    FlurryMsg::Report_OnGetMissionReward(index + 1);
    ShowCollected();
}

void ActivityAdBox::OnClick() {
    if (MissionPanel::single) MissionPanel::single->OnClickAdBox(index);
}

// ---------------------------------------------------------------- the button

ActivityBtn* ActivityBtn::Create(Transform* parent) {
    layout::Built ui(parent);
    ui.Add(missionlayout::Missions().activityBtn);
    auto* btn = parent->gameObject()->AddComponent<ActivityBtn>();
    btn->face = ui["ActivityBtn"];
    btn->bubble = ui["ActivityBtn/bubble"];
    ui.Get<Button>("ActivityBtn")->onClick.Add(While(btn, &ActivityBtn::OnClick));
    // With the screen: after its entrance; missions drawn later show at once.
    if (!MissionControl::mission_list->empty()) btn->Show(2.0f);
    btn->Update();
    return btn;
}

// True for a finished mission not yet collected, or for a box whose mark is reached and not yet
// opened. At an activity of 70 the marks 30 and 70 count, so the bubble stays until boxes 1 and 2
// are both open. Bonus boxes do not count.
bool ActivityBtn::SomethingToCollect() {
    for (const Mission& m : MissionControl::mission_list)
        if (m.isComplete && !m.isDone) return true;
    for (int i = 1; i <= 3; i++)
        if (MissionControl::now_Activity >= MissionControl::reward_points[static_cast<size_t>(i - 1)] &&
            MissionControl::GetActivityBoxState(i) != 1)
            return true;
    return false;
}

void ActivityBtn::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
}

void ActivityBtn::OnDestroy() {
    ReleaseSingleton(single, this);
}

void ActivityBtn::Show(float delay) {
    shown_ = true;
    if (!face) return;
    face->SetActive(true);
    face->transform()->SetLocalScale({0, 0, 0});
    DOScale(face->transform(), 1.0f, 0.2f)->SetEase(Ease::OutBack)->SetDelay(delay);
    // The panel may have been built before the missions were drawn, so its rows are filled now.
    if (MissionPanel::single) MissionPanel::single->UpdatePanel();
    if (bubble) bubble->SetActive(SomethingToCollect());
}

void ActivityBtn::Update() {
    bool show = !MissionControl::mission_list->empty();
    if (!show) {
        // Forgetting that it was shown makes the entrance play again when missions next appear.
        shown_ = false;
        if (face && face->activeSelf()) face->SetActive(false);
        return;
    }
    if (!shown_) Show(0);
    // Looked at every other second, as it is cheap but not free.
    if (bubble && static_cast<long>(Time::time()) % 2 == 0) {
        bool on = SomethingToCollect();
        if (bubble->activeSelf() != on) bubble->SetActive(on);
        // Wiggle sets isAnim itself and clears it on leaving, so only one such coroutine runs at a
        // time.
        if (on && !isAnim) StartCoroutine(Wiggle());
    }
}

// Looks at the bubble every 2 s, the length of one swing. Once the bubble is off, the tween is
// killed, the face set upright and the loop left; the next time something can be collected, Update
// starts it again.
Routine ActivityBtn::Wiggle() {
    isAnim = true;
    Transform* t = face ? face->transform() : nullptr;
    while (t) {
        if (!bubble || !bubble->activeSelf()) {
            if (tween_) tween_->Kill();
            tween_.reset();
            t->SetLocalEulerAngles({0, 0, 0});
            break;
        }
        if (!tween_ || !tween_->IsPlaying()) {
            // A swing to 7.5 degrees each way and back, over 2 s, over and over.
            WeakRef<Transform> target(t);
            // v runs evenly from 0 to 1 through one full sine: 0.25 gives 7.5 degrees, 0.5 gives 0
            // and 0.75 gives -7.5. It starts and ends at 0, so the restart of the loop makes no
            // jump.
            tween_ = DOVirtual::Float(0, 1, 2.0f,
                                      [target](float v) {
                                          if (Transform* tr = target.Get())
                                              tr->SetLocalEulerAngles({0, 0, 7.5f * std::sin(6.2831853f * v)});
                                      })
                         ->SetEase(Ease::Linear)
                         ->SetLoops(-1, LoopType::Restart);
        }
        co_await WaitForSeconds(2.0f);
    }
    isAnim = false;
}

void ActivityBtn::OnClick() {
    // The level is won: the panels of the solve come first.
    if (levelhooks::AnswerComplete()) return;
    AudioManager::Click();
    Scene* scene = SceneManager::GetActiveScene();
    FlurryMsg::Report_OnClickActivityBtn(scene && scene->name() == "Start" ? 0 : 1);
    MissionPanel::OpenPanel();
}

// ---------------------------------------------------------------- the panel

MissionPanel* MissionPanel::Create(Transform* panels) {
    const auto& tables = missionlayout::Missions();
    layout::Built ui = panelkit::BuildPanel(panels, tables.missionPanel);
    GameObject* root = ui.root()->gameObject();
    auto* mp = root->AddComponent<MissionPanel>();
    mp->panel = ui.root();
    mp->Activity_slider = ui.Get<Image>("bar/Activity_slider");
    mp->activityCount = ui.Get<Text>("ActivityCount");
    ui.Get<Button>("Close")->onClick.Add(While(mp, &MissionPanel::Close));
    for (int i = 0; i < MissionControl::mission_num; i++) {
        std::string row = "MissionItems/item_" + std::to_string(i);
        // The row's table is added first; the lookups below find its parts under the row's path.
        ui.Add(tables.missionItem, row);
        auto* item = ui[row]->AddComponent<MissionItem>();
        item->index = i;
        item->icon = ui.Get<Image>(row + "/icon");
        item->mission_name = ui.Get<Text>(row + "/mission_name");
        item->slider = ui.Get<Image>(row + "/track/slider");
        item->progress = ui.Get<Text>(row + "/progress");
        item->reward = ui.Get<Text>(row + "/reward");
        item->button = ui.Get<Image>(row + "/button");
        item->gou = ui[row + "/button/gou"];
        item->gou_grey = ui[row + "/button/gou_grey"];
        item->go = ui[row + "/button/go"];
        ui.Get<Button>(row + "/button")->onClick.Add(While(item, &MissionItem::OnClick));
        mp->MissionItems.push_back(item);
    }
    // Boxes is filled at 1 to 3, in step with the stored box states, and AdBoxes at 0 to 2, so the
    // pair for i is Boxes[i] and AdBoxes[i - 1].
    for (int i = 1; i <= 3; i++) {
        std::string n = std::to_string(i);
        auto* box = ui["Boxes/box_" + n]->AddComponent<ActivityBox>();
        box->index = i;
        box->btn = ui.Get<Button>("Boxes/box_" + n);
        box->label = ui["Boxes/label_" + n];
        box->btn->onClick.Add(While(box, &ActivityBox::OnClick));
        mp->Boxes[i] = box;
        auto* ad = ui["Boxes/adbox_" + n]->AddComponent<ActivityAdBox>();
        ad->index = i - 1;
        ad->reward = kAdBoxCoins[i - 1];
        ad->btn = ui.Get<Button>("Boxes/adbox_" + n);
        ad->btn->onClick.Add(While(ad, &ActivityAdBox::OnClick));
        mp->AdBoxes[i - 1] = ad;
    }
    // Comes last, because Awake and OnEnable read the bar, rows and boxes assigned above.
    root->SetActive(true);
    return mp;
}

// False when there is no panel or no panel manager; nothing is opened then.
bool MissionPanel::OpenPanel() {
    if (!engine::Optional(single) || !engine::Expected(PanelManager::single)) return false;
    PanelManager::single->OpenMissionPanel(0.3f);
    return true;
}

void MissionPanel::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Mission, this);
    // The bar begins at the activity already earned, so the first opening does not run it up from
    // empty.
    shownFill_ = static_cast<float>(MissionControl::now_Activity) / MissionControl::max_Activity;
    if (Activity_slider) Activity_slider->SetFillAmount(shownFill_);
    gameObject()->SetActive(false);
}

void MissionPanel::OnEnable() {
    UpdatePanel();
    x = true;
}

void MissionPanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Mission, this);
    ReleaseSingleton(single, this);
}

void MissionPanel::Close() {
    AudioManager::Click();
    if (engine::Expected(PanelManager::single)) PanelManager::single->CloseMissionPanel(0.3f);
}

// Takes the fill the bar shows at the moment, not the final sum, so a box comes free as the bar
// reaches it. Called for each step of the tween, it has to be harmless when repeated.
void MissionPanel::ShowBoxes(float fill) {
    for (int i = 1; i <= 3; i++) {
        ActivityBox* box = Boxes[i];
        if (!box) continue;
        // The fill is turned back into points: 0.3 gives 30 and frees box 1. The small addition
        // keeps float rounding from holding a box back just below its mark.
        bool reached = MissionControl::reward_points[i - 1] <= fill * 100 + 0.001f;
        if (MissionControl::GetActivityBoxState(i) == 1)
            box->ShowCollected();
        else if (reached)
            box->ShowCollectable();
        else
            box->ShowLocked();
        // Undoes what ShowCollected did the day before: the box and its label return and the bonus
        // box is hidden again.
        if (MissionControl::GetActivityBoxState(i) != 1) {
            box->gameObject()->SetActive(true);
            if (box->label) box->label->SetActive(true);
            if (AdBoxes[i - 1]) AdBoxes[i - 1]->gameObject()->SetActive(false);
        }
    }
}

// Called on opening, after a collection and when the button appears. Rows beyond the end of the
// list are hidden, and with no missions the bar and boxes are left as they are.
void MissionPanel::UpdatePanel() {
    const auto& list = *MissionControl::mission_list;
    int now = MissionControl::now_Activity;
    if (activityCount)
        activityCount->SetText(std::to_string(now) + " / " + std::to_string(MissionControl::max_Activity));
    for (size_t k = 0; k < MissionItems.size(); k++) {
        bool has = k < list.size();
        MissionItems[k]->gameObject()->SetActive(has);
        if (has) MissionItems[k]->Init(list[k], static_cast<int>(k));
    }
    if (list.empty()) return;
    float target = std::min(1.0f, static_cast<float>(now) / MissionControl::max_Activity);
    // Sets the boxes for the present fill at once, so they are right before the tween's first step
    // and also when there is no bar.
    ShowBoxes(shownFill_);
    if (!Activity_slider) return;
    WeakRef<MissionPanel> self(this);
    // Starts from shownFill_, the fill on screen. Going from 50 to 70 points runs it from 0.5 to
    // 0.7, and box 2 begins to shake at the end. The panel is held weakly, as it can be destroyed
    // while the tween runs.
    DOTween::To([self] { return self.Get() ? self.Get()->shownFill_ : 0.0f; },
                [self](float v) {
                    MissionPanel* p = self.Get();
                    if (!p) return;
                    p->shownFill_ = v;
                    if (p->Activity_slider) p->Activity_slider->SetFillAmount(v);
                    p->ShowBoxes(v);
                },
                target, kBarTime);
}

void MissionPanel::OnClickAdBox(int j) {
    if (j < 0 || j > 2 || MissionControl::GetActivityADBoxState(j) != 1) return;
    if (!rewardedvideo::IsRewardedVideoLoaded()) {
        Log::Info("bonus box: no video ready");
        return;
    }
    AudioManager::Click();
    // Remembered until the video pays: EarnAdBoxReward takes no argument and finds the box through
    // this field.
    index = j;
    FlurryMsg::OnVideoAdsOpen(kAdSource);
    rewardedvideo::UserChoseToWatchAd(kAdReason);
}

// The second half of OnClickAdBox. Index and stored state are checked again, so a call with no box
// pending, or for one already used up, pays nothing.
void MissionPanel::EarnAdBoxReward() {
    int j = index;
    if (j < 0 || j > 2 || MissionControl::GetActivityADBoxState(j) != 1) return;
    if (!CoinPanel::single) {
        Log::Error("EarnAdBoxReward: no coin panel, the bonus box stays");
        return;
    }
    ActivityAdBox* ad = AdBoxes[j];
    {
        // Paid and used up in one write.
        PrefsTransaction write;
        CoinPanel::single->AddCoin_New(ad ? ad->reward : kAdBoxCoins[j],
                                       ad ? ad->transform()->position() : Vector3{}, true);
        MissionControl::SetActivityADBoxState(j, 0);
    }
    // No box is pending any more, so a repeated call stops at the range check.
    index = -1;
    // The bonus state is 0 by now, so this hides the bonus box and brings the activity box back
    // faded.
    if (Boxes[j + 1]) Boxes[j + 1]->ShowCollected();
}

}  // namespace emblemix
