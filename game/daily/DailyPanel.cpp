/*
 * Runs the weekly sign-in, from deciding whether today is still open to paying its coins.
 * ShowDaily sets flag and asks the manager to open the panel; OnEnable then loads the week, and
 * Show draws the seven cards and picks the buttons. A watched video only sets dailyDouble, while
 * SignIn stores the day and starts the sequence that pays, plays the check mark and closes the
 * panel. The day index n counts from 0 and is refreshed by isDayPass, which has to run before
 * anything stores or pays the day.
 */
#include "game/daily/DailyPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/analytics/FlurryMsg.h"
#include "game/daily/DailyLayouts.h"
#include "game/daily/DailySignIn.h"
#include "game/i18n/LanguageService.h"
#include "game/profile/GameCommon.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/audio/AudioManager.h"
#include "game/ui/GameSceneArt.h"
#include "game/ui/LevelHooks.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"
#include "game/ui/Palette.h"

using namespace engine;

namespace emblemix {


namespace {

constexpr Color kPastGrey{0.7f, 0.7f, 0.7f, 1};

// Puts the day number where the translation has "{0}": "Day {0}" with 3 gives "Day 3". A
// translation without the placeholder gets the number appended after a space, so the days can
// still be told apart. The 3 passed to replace is the length of "{0}".
std::string DayName(int day) {
    std::string format = Language::LanguageService::Localized("SignDay", "Day {0}");
    auto at = format.find("{0}");
    std::string number = std::to_string(day);
    return at == std::string::npos ? format + " " + number : format.replace(at, 3, number);
}

// Holds the sign-in back only while both conditions are true: the tutorial is unfinished and the
// player is at level 2 or lower. From level 3 on the stored step no longer matters, and SetData
// stores -1, so the first signed day ends the hold too.
bool TutorialHoldsBack() {
    return MPrefs::GetInt("Tutorial Step") != -1 && GameDataStore::level() <= 2;
}

}  // namespace

// ------------------------------------------------------------------ one day

void DailyReward::SetDailyReward(int reward) {
    if (rewardCount) rewardCount->SetText("x" + std::to_string(reward));
}

// Changes only what differs from a future day. The check mark and the coin are left alone, so
// SetFutureDay must have run first, as it does in Show.
void DailyReward::SetToday() {
    if (dayText) dayText->gameObject()->SetActive(false);
    if (todayText) todayText->gameObject()->SetActive(true);
    if (bgImg) {
        bgImg->SetSprite(todayImg);
        bgImg->SetColor(Color::white());
    }
    // Gold on the gold card of today hardly reads: today's amount is inked.
    if (rewardCount) rewardCount->SetColor(palette::Ink);
}

// Also builds on SetFutureDay, which has already put back the day's name. The check mark's scale
// is set because SignSequence shrinks it to 0 before it pops up.
void DailyReward::SetPastDay() {
    if (bgImg) {
        bgImg->SetSprite(dayImg);
        bgImg->SetColor(kPastGrey);
    }
    if (gou) {
        gou->SetActive(true);
        gou->transform()->SetLocalScale({1, 1, 1});
    }
    if (coin) coin->SetColor(kPastGrey);
    if (rewardCount) rewardCount->gameObject()->SetActive(false);
}

// The base state of a card, which undoes the other two looks as well as the sign animation. The
// coin's scale needs resetting because SignSequence shrinks it to 0; without that, the coin would
// stay invisible when the panel opens for a new week.
void DailyReward::SetFutureDay() {
    if (bgImg) {
        bgImg->SetSprite(dayImg);
        bgImg->SetColor(Color::white());
    }
    if (dayText) dayText->gameObject()->SetActive(true);
    if (todayText) todayText->gameObject()->SetActive(false);
    if (gou) gou->SetActive(false);
    if (coin) {
        coin->SetColor(Color::white());
        coin->transform()->SetLocalScale({1, 1, 1});
    }
    if (rewardCount) {
        rewardCount->gameObject()->SetActive(true);
        rewardCount->SetColor(palette::Gold);
    }
}

// ------------------------------------------------------------------ the panel

DailyPanel* DailyPanel::Create(Transform* panels) {
    const dailylayout::Tables& tables = dailylayout::Daily();
    layout::Built ui = panelkit::BuildPanel(panels, tables.dailyPanel);
    GameObject* root = ui.root()->gameObject();
    auto* panel = root->AddComponent<DailyPanel>();
    auto dayImg = Resources::Load<Sprite>("UI/day_card");
    auto todayImg = Resources::Load<Sprite>("UI/day_today");
    // Node names count from 1 and the array from 0: "days/day1" becomes daily[0].
    for (int i = 0; i < 7; i++) {
        std::string path = "days/day" + std::to_string(i + 1);
        ui.Add(tables.dayItem, path);
        auto* item = ui[path]->AddComponent<DailyReward>();
        item->bgImg = ui.Get<Image>(path + "/bg");
        item->dayImg = dayImg;
        item->todayImg = todayImg;
        item->dayText = ui.Get<Text>(path + "/dayText");
        item->dayText->SetText(DayName(i + 1));
        item->todayText = ui.Get<Text>(path + "/todayText");
        item->rewardCount = ui.Get<Text>(path + "/rewardCount");
        item->coin = ui.Get<Image>(path + "/coin");
        item->gou = ui[path + "/gou"];
        panel->daily[i] = item;
    }
    // The last day of the week shows a stack of coins.
    panel->daily[6]->coin->SetSprite(Resources::Load<Sprite>("UI/coin_stack"));
    panel->doublebtn = ui["doublebtn"];
    panel->doubleButton = ui.Get<Button>("doublebtn");
    panel->doubleFace = ui.Get<Image>("doublebtn");
    panel->doubleLabel = ui.Get<Text>("doublebtn/Label");
    panel->doubleNormal = gameart::PillButton(palette::Pill::Reward);
    panel->doubleGrey = gameart::PillButton(palette::Pill::Spent);
    panel->signbtn_red = ui["signbtn_red"];
    panel->signbtn_green = ui["signbtn_green"];
    panel->dailypanel = root;

    // The click handlers hold a weak reference, so a click that arrives after the panel is
    // destroyed does nothing.
    WeakRef<DailyPanel> self(panel);
    auto sign = [self] {
        if (DailyPanel* p = self.Get()) p->SignIn();
    };
    ui.Get<Button>("signbtn_red")->onClick.Add(sign);
    ui.Get<Button>("signbtn_green")->onClick.Add(sign);
    panel->doubleButton->onClick.Add([self] {
        if (DailyPanel* p = self.Get()) p->OnDoubleClick();
    });
    // The reward must be collected: the back key does not close the panel.
    root->GetComponent<Panel>()->easytoClose = false;
    // Awake registers the panel with the manager and hides it again.
    root->SetActive(true);
    return panel;
}

// Answers false when there is no panel, the tutorial holds it back or today is already signed, so
// the caller can go on with something else. The flag must be set before the manager opens the
// panel, because OnEnable shows nothing without it.
bool DailyPanel::ShowDaily() {
    if (!engine::Optional(single)) return false;
    // The panel would open empty while the tutorial runs (Show stops before the week).
    if (TutorialHoldsBack()) return false;
    single->flag = single->isDayPass();
    if (!single->flag) return false;
    if (engine::Expected(PanelManager::single)) PanelManager::single->OpenDailyPanel(0.3f);
    return true;
}

// More than a query: it also refreshes n and total_singdays, the values SetData stores. The wheel
// relies on this as well, calling it on this panel just before it signs.
bool DailyPanel::isDayPass() {
    dailysignin::Today t = dailysignin::Read();
    n = t.n;
    total_singdays = t.total;
    return t.dayPass;
}

void DailyPanel::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::Daily, this);
    gameObject()->SetActive(false);
}

void DailyPanel::OnDestroy() {
    PanelManager::Unregister(PanelKind::Daily, this);
    engine::ReleaseSingleton(single, this);
}

void DailyPanel::OnEnable() {
    // Awake hides the freshly built panel; only a real opening shows the week.
    if (!flag) return;
    // The week has to be loaded before Show, which writes its rewards on the cards.
    dailysignin::Week week = dailysignin::CurrentWeek();
    week_ = {week.num, week.adPower};
    // SetData disabled these buttons at the last sign-in, so each opening enables them again.
    for (GameObject* b : {signbtn_red, signbtn_green})
        if (b) b->GetComponent<Button>()->SetInteractable(true);
    if (doubleLabel) doubleLabel->SetText("× " + std::to_string(adPower()));
    Show();
}

void DailyPanel::Show() {
    if (signbtn_red) signbtn_red->SetActive(true);
    if (signbtn_green) signbtn_green->SetActive(false);
    from = MPrefs::GetInt("Total Coin");
    if (TutorialHoldsBack()) return;
    isDayPass();
    // Every card goes back to the future look first, and the past days and today are drawn over it
    // at the end. With n = 2, days 1 and 2 become past, day 3 is today, and days 4 to 7 stay as
    // set here.
    for (int i = 0; i < 7; i++) {
        if (!daily[i]) continue;
        daily[i]->SetFutureDay();
        daily[i]->SetDailyReward(num()[i]);
    }
    if (!flag) return;
    // Shown by an opener that did not go through the manager: let it open the panel now.
    if (!gameObject()->activeSelf() && engine::Expected(PanelManager::single))
        PanelManager::single->OpenDailyPanel(0.3f);
    dailyDouble = false;
    if (rewardedvideo::IsRewardedVideoLoaded()) {
        if (doubleFace) doubleFace->SetSprite(doubleNormal);
        if (doubleButton) doubleButton->SetInteractable(true);
        if (doublebtn) {
            doublebtn->SetActive(true);
            doublebtn->transform()->SetLocalScale({1, 1, 1});
            // The pulse below loops without end, so one left from an earlier showing has to be
            // stopped before a new one starts on the same transform.
            DOKill(doublebtn->transform());
            DOScale(doublebtn->transform(), 1.06f, 0.6f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
        }
        if (signbtn_red) signbtn_red->SetActive(true);
        if (signbtn_green) signbtn_green->SetActive(false);
    } else {
        GreyDoubleButton();
        if (doublebtn) doublebtn->SetActive(false);
        if (signbtn_red) signbtn_red->SetActive(false);
        if (signbtn_green) signbtn_green->SetActive(true);
    }
    // With n at 7 or above, all seven cards are past and none is today.
    for (int i = 0; i < n && i < 7; i++) daily[i]->SetPastDay();
    if (n >= 0 && n < 7) daily[n]->SetToday();
}

// Only asks for the video. Nothing is doubled here; that waits for DoubleDailyReward, so leaving
// the video early earns nothing extra.
void DailyPanel::OnDoubleClick() {
    if (dailyDouble) return;
    AudioManager::Click();
    rewardedvideo::UserChoseToWatchAd(0);
    FlurryMsg::OnRewardedAdPlayed(0);
    FlurryMsg::OnVideoAdsOpen(0);
}

void DailyPanel::GreyDoubleButton() {
    if (!doublebtn) return;
    // The pulse is killed before the scale is reset; otherwise it would overwrite the scale on its
    // next step.
    DOKill(doublebtn->transform());
    doublebtn->transform()->SetLocalScale({1, 1, 1});
    if (doubleFace) doubleFace->SetSprite(doubleGrey);
    if (doubleButton) doubleButton->SetInteractable(false);
}

// Marks the day as doubled but pays nothing yet; SignSequence applies the factor. The mark is set
// at once, so a collect tapped within the next half second already pays the larger amount, while
// the card's text follows after the delay. A reward of 25 with a factor of 2 then reads "+50".
void DailyPanel::DoubleDailyReward() {
    dailyDouble = true;
    GreyDoubleButton();
    WeakRef<DailyPanel> self(this);
    Invoke(
        [self] {
            DailyPanel* p = self.Get();
            if (!p || p->n < 0 || p->n >= 7 || !p->daily[p->n]) return;
            DailyReward* item = p->daily[p->n];
            if (item->rewardCount) item->rewardCount->SetText("+" + std::to_string(p->num()[p->n] * p->adPower()));
            DOPunchScale(item->transform(), {0.2f, 0.2f, 0.2f}, 0.7f, 5, 0.2f)->SetEase(Ease::InQuad);
        },
        0.5f);
}

// If the reward was earned, the button is already grey and the doubling stays. Otherwise the offer
// ends for this showing and the plain collect button remains.
void DailyPanel::CloseAds() {
    if (dailyDouble) return;
    GreyDoubleButton();
}

void DailyPanel::SignIn() {
    // The day is checked again at the tap, which also brings n up to date for SetData and the
    // payment.
    if (!flag || !isDayPass()) return;
    // The signed day and its coins are one write (the sequence credits them in its first
    // step): a kill signs the day and pays it, or does neither and offers it again.
    PrefsTransaction write;
    SetData();
    StartCoroutine(SignSequence());
}

// Stores the values isDayPass read last, so that call must come first. The wheel signs through
// here too, which means both forms share one record of the day and cannot each pay for it.
void DailyPanel::SetData() {
    MPrefs::SetString(dailysignin::kDate, Clock::Now().ToString(dailysignin::kDateFormat));
    MPrefs::SetInt(dailysignin::kSignDays, n);
    MPrefs::SetInt(dailysignin::kTotalSignDays, total_singdays);
    FlurryMsg::OnDailySign(total_singdays);
    AudioManager::Click();
    MPrefs::SetInt("Tutorial Step", -1);
    // The panel stays open for almost two seconds after the tap, and the disabled buttons keep a
    // second tap from signing during that time.
    for (GameObject* b : {signbtn_red, signbtn_green})
        if (b) b->GetComponent<Button>()->SetInteractable(false);
    FlurryMsg::OnDailyClose(dailyDouble, doublebtn && doublebtn->activeSelf(),
                            doubleButton && doubleButton->interactable());
}

// The coins must be credited before the first co_await: SignIn's transaction covers only what runs
// before this routine first yields. The day is copied from n, so a later refresh cannot move the
// animation to another card.
Routine DailyPanel::SignSequence() {
    int day = n;
    DailyReward* item = (day >= 0 && day < 7) ? daily[day] : nullptr;
    // A reward of 25 with a factor of 2 pays 50 after the video and 25 without it.
    int coins = num()[day] * (dailyDouble ? adPower() : 1);
    if (engine::Expected(CoinPanel::single)) {
        CoinPanel::single->SetHighSorting();
        CoinPanel::single->AddCoin_Old(coins, item && item->coin ? item->coin->transform() : nullptr);
    } else {
        // The day is signed either way: it must be paid either way.
        GameCommon::AddCoin(coins);
    }
    Log::Infof("daily sign-in: day ", day + 1, " pays ", coins, dailyDouble ? " (doubled)" : "");
    co_await WaitForSeconds(0.9f);
    if (item && item->gou) {
        item->gou->SetActive(true);
        item->gou->transform()->SetLocalScale({0, 0, 0});
        if (item->coin) DOScale(item->coin->transform(), 0.0f, 0.2f)->SetEase(Ease::InBack);
        GameObject* gou = item->gou;
        WeakRef<GameObject> g(gou);
        // The delay equals the coin's shrink time, so the check mark starts to grow just as the
        // coin is gone. The weak reference covers a card destroyed in between.
        Invoke(
            [g] {
                if (GameObject* go = g.Get()) DOScale(go->transform(), 1.0f, 0.2f)->SetEase(Ease::OutBack);
            },
            0.2f);
    }
    dailyDouble = false;
    co_await WaitForSeconds(0.9f);
    // Cleared before closing, so SignIn refuses further taps and OnEnable shows nothing until an
    // opener sets the flag again.
    flag = false;
    if (!engine::Expected(PanelManager::single)) co_return;
    // On the level screen, closing leads on to the next level; elsewhere it returns the coin
    // display to its normal sorting, which was raised for the payment.
    if (levelhooks::HasLevelController()) {
        PanelManager::single->CloseDailyPanel(0.3f, [] { levelhooks::NextLevel(); });
    } else {
        PanelManager::single->CloseDailyPanel(0.3f, [] {
            if (engine::Optional(CoinPanel::single)) CoinPanel::single->SetNormalSorting();
        });
    }
}

}  // namespace emblemix
