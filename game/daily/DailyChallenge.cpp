/*
 * Stores each day's stars and each month's box states in the saved preferences, and drives the
 * calendar panel that displays them, pays out boxes and launches the two games. The static record
 * functions build their keys from the shared year, month, day and nowday, so ReadToday has to run
 * before those that work on the current month. Create builds and wires the panel; each enabling
 * goes through InitCalendar to ShowMonth, which repaints the grid, recounts the stars and sets
 * boxes and buttons. Taps on cells, arrows and boxes change the shared or saved state first and
 * then repaint what depends on it.
 */
#include "game/daily/DailyChallenge.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/analytics/FlurryMsg.h"
#include "game/daily/ChallengeLayouts.h"
#include "game/daily/DateManager.h"
#include "game/i18n/LanguageService.h"
#include "game/profile/GameCommon.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"
#include "game/panels/PanelKit.h"
#include "game/ui/Palette.h"
#include "game/panels/PanelManager.h"

using namespace engine;

namespace emblemix {


namespace {

// "group_" + id / 450, the key every question event is filed under.
std::string GroupOf(std::string_view id) {
    // Starts at 0 because from_chars leaves it untouched when the text has no leading number, so
    // such an id files under group_0. An id of 1000 gives 1000 / 450 = 2, so group_2.
    int n = 0;
    std::from_chars(id.data(), id.data() + id.size(), n);
    return "group_" + std::to_string(n / 450);
}

// Numbers are joined without zero padding, so the seventh of March ends in _3_7. Saved records are
// found by this exact text: changing the format would orphan them.
std::string Key3(std::string_view prefix, int a, int b, int c) {
    return std::string(prefix) + "_" + std::to_string(a) + "_" + std::to_string(b) + "_" + std::to_string(c);
}

// Wraps a method as a button callback that may outlive its component.
template <class T>
std::function<void()> While(T* behaviour, void (T::*fn)()) {
    // The callback holds a weak reference, so a tap after the component is gone does nothing
    // instead of calling through a dead pointer.
    WeakRef<T> self(behaviour);
    return [self, fn] {
        if (T* t = self.Get()) (t->*fn)();
    };
}

// Marks the current month's boxes whose threshold `total` reaches (once each, reported).
void MarkReachedBoxes(int total) {
    // The saved keys are those of the current month, so `total` must be that month's too. A total
    // of 45 marks boxes 0 and 1 (thresholds 20 and 40).
    for (int i = 0; i < 4; i++) {
        // The test is on the key, not its value: a collected box keeps its key with 0, and writing
        // 1 over it would let it be collected again.
        if (total < DailyChallenge::reward_points[i] || DailyChallenge::HasBoxState(i)) continue;
        FlurryMsg::Report("DailyChallenge", "stars", "accomplish" + std::to_string(DailyChallenge::reward_points[i]));
        DailyChallenge::SetBoxState(i, 1);
    }
}

// Months from (y, m) back to (toY, toM).
int MonthsBetween(int y, int m, int toY, int toM) {
    // February back to November of the year before is 1 * 12 + (2 - 11) = 3.
    return (y - toY) * 12 + (m - toM);
}

}  // namespace

// ================================================================== records

std::string DailyChallenge::HistoryKey(int y, int m, int d) {
    return Key3("DailyChallenge", y, m, d);
}

int DailyChallenge::GetHistoryWithDate(int y, int m, int d) {
    std::string key = HistoryKey(y, m, d);
    // A missing key must stay distinct from a stored 0, which means the day was played without
    // earning a star.
    if (!MPrefs::HasKey(key)) return -1;
    // Only 0 to 3 are ever stored; a damaged value reads as the nearest of them, so a cell
    // shows a mark and the month's sum cannot run past the int range.
    return std::clamp(MPrefs::GetInt(key), 0, 3);
}

int DailyChallenge::GetHistoryToday() {
    return GetHistoryWithDate(year, month, day);
}

void DailyChallenge::KeepBestToday(int point) {
    // A day without a record reads as -1, so even 0 stars gets stored the first time. With 3 on
    // record, a later 2 writes the 3 again.
    SetHistoryWithDate(std::max(point, GetHistoryToday()), year, month, day);
}

bool DailyChallenge::SetHistoryWithDate(int point, int y, int m, int d) {
    // Checked before the write, so a refused value leaves the day's earlier record as it was.
    if (point < 0 || point > 3) {
        Log::Errorf("<dailychallenge> SAVE HISTORY ERROR : this point ", point, " of ", y, "_", m, "_", d,
                    " is not standard");
        return false;
    }
    MPrefs::SetInt(HistoryKey(y, m, d), point);
    return true;
}

std::string DailyChallenge::PlayedKey(bool wordGame, int y, int m, int d) {
    return std::string(wordGame ? "DailyGamePlayed_" : "DailyQuizPlayed_") + std::to_string(y) + "_" +
           std::to_string(m) + "_" + std::to_string(d);
}

bool DailyChallenge::PlayedOnSelectedDay(bool wordGame) {
    if (MPrefs::HasKey(PlayedKey(wordGame, year, month, day))) return true;
    // Once the word game's mark exists, the record may be that game's and proves nothing about the
    // quiz, so only the quiz's own mark counts then.
    return !wordGame && GetHistoryToday() >= 0 && !MPrefs::HasKey(PlayedKey(true, year, month, day));
}

void DailyChallenge::MarkPlayedOnSelectedDay(bool wordGame) {
    MPrefs::SetInt(PlayedKey(wordGame, year, month, day), 1);
}

bool DailyChallenge::PlayIsFreeFor(bool wordGame) {
    // An earlier day fails the comparison with nowday, so it costs the price even if it was never
    // played.
    return PlayIsFree(day, nowday, PlayedOnSelectedDay(wordGame));
}

bool DailyChallenge::SetHistoryToday(int point) {
    if (!SetHistoryWithDate(point, year, month, day)) return false;
    Log::Infof("<dailychallenge> SAVE HISTORY :  ", point, " of ", year, "_", month, "_", day);
    return true;
}

int DailyChallenge::MonthStars(int y, int m) {
    // Days without a record read as -1 and are lifted to 0, or each would take a star away. A full
    // month of 31 days reaches 31 * 3 = 93, which is more than kMaxStars.
    int total = 0;
    for (int d = 1, days = DateManager::GetDaysInMonth(y, m); d <= days; d++)
        total += std::max(0, GetHistoryWithDate(y, m, d));
    return total;
}

std::string DailyChallenge::BoxKey(int y, int m, int i) {
    return Key3("Month", y, m, i);
}

std::string DailyChallenge::ADBoxKey(int y, int m, int i) {
    return Key3("AD_Month", y, m, i);
}

bool DailyChallenge::HasBoxState(int i) {
    return MPrefs::HasKey(BoxKey(year, month, i));
}
int DailyChallenge::GetBoxState(int i) {
    return MPrefs::GetInt(BoxKey(year, month, i));
}
void DailyChallenge::SetBoxState(int i, int state) {
    MPrefs::SetInt(BoxKey(year, month, i), state);
}
bool DailyChallenge::HasADBoxState(int i) {
    return MPrefs::HasKey(ADBoxKey(year, month, i));
}
int DailyChallenge::GetADBoxState(int i) {
    return MPrefs::GetInt(ADBoxKey(year, month, i));
}
void DailyChallenge::SetADBoxState(int i, int state) {
    MPrefs::SetInt(ADBoxKey(year, month, i), state);
}
bool DailyChallenge::ADBoxAvailable(int i) {
    // The key is tested first, so an untouched bonus box counts as available whatever a missing
    // key would read as.
    return !HasADBoxState(i) || GetADBoxState(i) == 1;
}

void DailyChallenge::ReadToday() {
    DateTime now = engine::Clock::Now();
    nowday = now.Day();
    // An earlier selection survives a refresh: with 12 selected on the 15th it stays 12. With none
    // it becomes 15, and on the 1st of a new month 12 is too late and becomes 1.
    if (day == 0 || day > nowday) day = nowday;
    month = now.Month();
    year = now.Year();
}

bool DailyChallenge::HotPointDue() {
    // The start screen's button calls this directly, so the date is refreshed here before any key
    // is built from it.
    ReadToday();
    for (int i = 0; i < 4; i++)
        if (HasBoxState(i) && GetBoxState(i) == 1) return true;
    // Asks about nowday rather than the selected day, so picking an earlier day does not change
    // the answer. A record of 0 stars already counts as played.
    return GetHistoryWithDate(year, month, nowday) < 0;
}

void DailyChallenge::Report_QuestionDone(std::string_view id) {
    FlurryMsg::Report("DailyChallenge_Done", GroupOf(id), id);
}

void DailyChallenge::Report_QuestionTimeUp(std::string_view id) {
    FlurryMsg::Report("DailyChallenge_Timeout", GroupOf(id), id);
}

void DailyChallenge::Report_QuestionQuit(std::string_view id) {
    FlurryMsg::Report("DailyChallenge_Quit", GroupOf(id), id);
}

void DailyChallenge::Report_StarCount(int count) {
    FlurryMsg::Report("DailyChallenge", "Star", std::to_string(count));
}

// ================================================================== one day

void DayItem::SetSelected(bool selected) {
    if (typeImage) {
        typeImage->SetSprite(selected ? type_today : type_pass);
        // Show makes the card of a coming day transparent, and cells are reused from month to
        // month, so the colour has to be restored here.
        typeImage->SetColor(Color::white());
    }
    if (dateNum) dateNum->SetColor(selected ? Color::white() : kPassGrey);
    if (dateShade) dateShade->SetEffectColor(selected ? palette::Of(palette::Role::WarmShade) : Color::clear());
}

void DayItem::Show(int n, int today, int stars, bool selected) {
    day = n;
    // Undoes the zero scale Build gives to a cell without a day, since the same cell may hold one
    // in the next month shown.
    transform()->SetLocalScale({1, 1, 1});
    if (dateNum) dateNum->SetText(std::to_string(n));
    // A day still to come has no card, no stars and no highlight, and returns before SetSelected
    // could give it the look of a playable one.
    if (n > today) {
        if (star_parent) star_parent->SetActive(false);
        if (typeImage) {
            typeImage->SetSprite(type_pass);
            typeImage->SetColor(Color::clear());
        }
        if (dateNum) dateNum->SetColor(kFutureBrown);
        if (dateShade) dateShade->SetEffectColor(Color::clear());
        return;
    }
    if (star_parent) star_parent->SetActive(stars >= 0);
    // With no record `stars` is -1, which matches no mark, so all four go off.
    for (int k = 0; k < 4; k++)
        if (star_point[k]) star_point[k]->SetActive(k == stars);
    SetSelected(selected);
}

void DayItem::OnClick() {
    DailyChallenge* panel = DailyChallenge::single;
    // In an earlier month the cells are view only; without this test a tap there would select the
    // same day number of the current month.
    if (!engine::Expected(panel) || !panel->ShowingThisMonth()) return;
    // Cells outside the month carry day 0, and days after today cannot be played yet.
    if (day <= 0 || day > DailyChallenge::nowday) return;
    AudioManager::Click();
    panel->SetActiveDay(day);
}

// ================================================================== the grid

void Calendar::Build(int y, int m, int today, int selected) {
    CalendarGrid grid = CalendarGrid::Of(y, m);
    if (monthText) {
        std::string name = DateManager::GetNameOfMonth(m).value_or("");
        // The month's own name serves both as the lookup key and as the fallback text.
        std::string title = Language::LanguageService::Localized(name, name);
        // A month of another year says which.
        if (y != DailyChallenge::year) title += " " + std::to_string(y);
        monthText->SetText(title);
    }
    if (bg) {
        auto* rt = static_cast<RectTransform*>(bg->transform());
        // The number of week rows differs between months, so the background is resized. With a
        // centred pivot, moving it down by half its height keeps the top edge in place: a height
        // of 600 sits at -300.
        float h = grid.BackgroundHeight();
        rt->SetSizeDelta({rt->sizeDelta().x, h});
        rt->SetAnchoredPosition({0, -h / 2});
    }
    for (int k = 0; k < 42; k++) {
        DayItem* item = dayItemList[k];
        if (!item) continue;
        int n = grid.DayOfCell(k);
        if (n == 0) {
            // Day 0 keeps an unused cell out of ItemOfDay and makes its OnClick return; the zero
            // scale hides it while the object stays active.
            item->day = 0;
            item->transform()->SetLocalScale({0, 0, 0});
            continue;
        }
        // Records are read for the month being shown, not the current one, so turning back shows
        // that month's own stars.
        item->Show(n, today, DailyChallenge::GetHistoryWithDate(y, m, n), n == selected);
    }
}

// Finds the cell now showing day `d`. Unused cells all hold day 0, so the d > 0 test stops a
// search for "no day" from returning one of them.
DayItem* Calendar::ItemOfDay(int d) const {
    for (DayItem* item : dayItemList)
        if (item && item->day == d && d > 0) return item;
    return nullptr;
}

// ================================================================== month boxes

void MonthlyBox::state_unact() {
    boxActive = false;
    // The shake is stopped before the angles are zeroed, because a tween killed midway leaves the
    // box tilted. Dropping the pointer makes shaking() answer false, so state_active can start a
    // new one.
    DOKill(transform());
    shake.reset();
    transform()->SetLocalEulerAngles({0, 0, 0});
    if (boxImg) {
        boxImg->SetSprite(box_unact);
        boxImg->SetColor({0.5f, 0.5f, 0.56f, 1});
    }
    gameObject()->SetActive(true);
    if (condition) condition->SetActive(true);
    // The same four boxes serve every month shown, so a bonus box left visible by another month
    // has to be hidden here.
    if (DailyChallenge* p = DailyChallenge::single; p && p->adboxes[index])
        p->adboxes[index]->gameObject()->SetActive(false);
}

void MonthlyBox::state_active() {
    if (boxImg) {
        boxImg->SetSprite(box_active);
        boxImg->SetColor(Color::white());
    }
    gameObject()->SetActive(true);
    if (condition) condition->SetActive(true);
    if (DailyChallenge* p = DailyChallenge::single; p && p->adboxes[index])
        p->adboxes[index]->gameObject()->SetActive(false);
    // A box of a month gone by only shows what it was.
    DailyChallenge* p = DailyChallenge::single;
    // This flag is what lets OnClick through.
    boxActive = p && p->ShowingThisMonth();
    // The loop runs without end, so it is started only when none is playing; repainting the panel
    // would otherwise stack a second shake on the first.
    if (boxActive && !shaking()) shake = DOShakeRotation(transform(), 1.0f, 12.0f, 8)->SetLoops(-1, LoopType::Restart);
}

bool MonthlyBox::shaking() const {
    return shake && shake->IsPlaying();
}

void MonthlyBox::state_got() {
    // Cleared first, so from here on a tap on the month box is ignored.
    boxActive = false;
    DOKill(transform());
    shake.reset();
    transform()->SetLocalEulerAngles({0, 0, 0});
    if (boxImg) {
        boxImg->SetSprite(box_got);
        boxImg->SetColor(Color::white());
    }
    DailyChallenge* p = DailyChallenge::single;
    // While its bonus box is available, the bonus box takes the month box's place.
    bool bonus = p && p->ShowingThisMonth() && DailyChallenge::ADBoxAvailable(index);
    gameObject()->SetActive(!bonus);
    if (condition) condition->SetActive(!bonus);
    // Exactly one of the pair ends up visible: with a bonus available the month box and its
    // condition go and this one comes, otherwise the reverse. Activating it starts its pulse
    // through OnEnable.
    if (p && p->adboxes[index]) p->adboxes[index]->gameObject()->SetActive(bonus);
}

void MonthlyBox::OnClick() {
    if (!boxActive) return;
    DailyChallenge* p = DailyChallenge::single;
    // The saved state is read again rather than trusting the flag alone, so a box already
    // collected cannot pay twice.
    if (!p || !p->ShowingThisMonth() || DailyChallenge::GetBoxState(index) != 1) return;
    // Tested before anything is written: marking the box collected with nobody to pay the coins
    // would lose them.
    if (!CoinPanel::single) {
        Log::Error("MonthlyBox: no coin panel, the box stays closed");
        return;
    }
    AudioManager::Click();
    transform()->SetLocalEulerAngles({0, 0, 0});
    int coins = DailyChallenge::reward[index];
    {
        // Paid and marked collected in one write: a kill pays the box once or leaves it to tap.
        PrefsTransaction write;
        CoinPanel::single->AddCoin_New(coins, transform()->position(), true);
        DailyChallenge::SetBoxState(index, 0);
    }
    // Repaints the box as collected, which also brings up its bonus box if that is still
    // available.
    state_got();
    FlurryMsg::Report("DailyChallenge", "stars", "recieve" + std::to_string(coins));
    transform()->SetLocalEulerAngles({0, 0, 0});
}

void DailyChallengeAdbox::OnEnable() {
    // The bonus box pulses while it waits for its video.
    DOKill(transform());
    // A pulse killed midway leaves the scale between 1 and 1.08; starting from 1 keeps the next
    // one from drifting.
    transform()->SetLocalScale({1, 1, 1});
    // Half a second up to 1.08 and half a second back, repeated until killed.
    DOScale(transform(), 1.08f, 0.5f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
}

void DailyChallengeAdbox::OnClick() {
    // The panel does the checks and remembers the box number, since the reward is paid later, in
    // EarnAdBoxReward.
    if (DailyChallenge* p = DailyChallenge::single) p->OnClickAdBox(index);
}

// ================================================================== the panel

DailyChallenge* DailyChallenge::Create(Transform* panels) {
    const challengelayout::Tables& tables = challengelayout::Challenge();
    layout::Built ui = panelkit::BuildPanel(panels, tables.panel);
    GameObject* root = ui.root()->gameObject();
    auto* dc = root->AddComponent<DailyChallenge>();

    auto* cal = ui["calendar"]->AddComponent<Calendar>();
    cal->trans_parent = ui.At("calendar/trans_parent");
    cal->bg = ui.Get<Image>("calendar/bg");
    cal->monthText = ui.Get<Text>("monthText");
    // Loaded once and shared by all 42 cells.
    auto pass = Resources::Load<Sprite>("UI/day_card");
    auto today = Resources::Load<Sprite>("UI/day_today");
    for (int k = 0; k < 42; k++) {
        GameObject* cell = GameObject::CreateUI("cell" + std::to_string(k), cal->trans_parent);
        auto* rt = static_cast<RectTransform*>(cell->transform());
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        // Column k % 7 runs from -3 to 3 around the centre, and row k / 7 goes downwards. Cell 8
        // is column 1 of row 1: x = (1 - 3) * 124 = -248, y = -150 - 104 = -254.
        rt->SetAnchoredPosition({static_cast<float>(k % 7 - 3) * challengelayout::kCellW,
                                 challengelayout::kFirstRowY - static_cast<float>(k / 7) * challengelayout::kCellH});
        // Six units less than the grid step in both directions, which leaves a gap between
        // neighbouring cells.
        rt->SetSizeDelta({challengelayout::kCellW - 6, challengelayout::kCellH - 6});
        layout::Built cellUi(cell->transform());
        cellUi.Add(tables.dayItem);
        auto* item = cell->AddComponent<DayItem>();
        item->typeImage = cellUi.Get<Image>("typeImage");
        item->dateNum = cellUi.Get<Text>("dateNum");
        // The outline is added in code and stays transparent until SetSelected colours it. The
        // cell's layout must contain dateNum, as it is used here without a null test.
        item->dateShade = item->dateNum->gameObject()->AddComponent<Outline>();
        item->dateShade->SetEffectDistance({3, -3});
        item->dateShade->SetEffectColor(Color::clear());
        item->type_pass = pass;
        item->type_today = today;
        item->star_parent = cellUi["star_parent"];
        for (int s = 0; s < 4; s++) item->star_point[s] = cellUi["star_parent/star" + std::to_string(s)];
        cellUi.Get<Button>("typeImage")->onClick.Add(While(item, &DayItem::OnClick));
        cal->dayItemList[k] = item;
    }
    dc->calendar = cal;

    dc->startBtn = ui["quiz/startBtn"];
    dc->retryBtn = ui["quiz/retryBtn"];
    dc->gameStartBtn = ui["game/gameStartBtn"];
    dc->gameRetryBtn = ui["game/gameRetryBtn"];
    dc->quizGroup = ui["quiz"];
    dc->gameGroup = ui["game"];
    dc->prevMonth = ui["prevMonth"];
    dc->nextMonth = ui["nextMonth"];
    dc->monthlyTotal = ui.Get<Text>("monthlyTotal");
    dc->progressImg = ui.Get<Image>("bar/progressImg");
    dc->test = ui["test"];
    ui.Get<Button>("quiz/startBtn")->onClick.Add(While(dc, &DailyChallenge::StartDailyChallenge));
    ui.Get<Button>("quiz/retryBtn")->onClick.Add(While(dc, &DailyChallenge::Retry));
    ui.Get<Button>("game/gameStartBtn")->onClick.Add(While(dc, &DailyChallenge::StartDailyGame));
    ui.Get<Button>("game/gameRetryBtn")->onClick.Add(While(dc, &DailyChallenge::RetryDailyGame));
    ui.Get<Button>("Close")->onClick.Add(While(dc, &DailyChallenge::Close));
    ui.Get<Button>("prevMonth")->onClick.Add(While(dc, &DailyChallenge::ShowPrevMonth));
    ui.Get<Button>("nextMonth")->onClick.Add(While(dc, &DailyChallenge::ShowNextMonth));
    ui.Get<Button>("test")->onClick.Add(While(dc, &DailyChallenge::OnClickTest));
    for (int i = 0; i < 4; i++) {
        std::string n = std::to_string(i);
        auto* box = ui["boxes/box" + n]->AddComponent<MonthlyBox>();
        box->index = i;
        box->boxImg = ui.Get<Image>("boxes/box" + n);
        // Both states share the sprite from the layout, so an unreached box and a collectable one
        // differ only by tint and shake.
        box->box_unact = box->boxImg->sprite();
        box->box_active = box->boxImg->sprite();
        box->box_got = Resources::Load<Sprite>("UI/box_0");
        box->condition = ui["boxes/box" + n + "/condition"];
        ui.Get<Button>("boxes/box" + n)->onClick.Add(While(box, &MonthlyBox::OnClick));
        dc->boxs[i] = box;
        auto* ad = ui["boxes/adbox" + n]->AddComponent<DailyChallengeAdbox>();
        ad->index = i;
        ad->reward = kAdBoxCoins[i];
        ad->boxImg = ui.Get<Image>("boxes/adbox" + n);
        ui.Get<Button>("boxes/adbox" + n)->onClick.Add(While(ad, &DailyChallengeAdbox::OnClick));
        dc->adboxes[i] = ad;
    }
    // The panel closes through its own close button (and the back key, which it handles
    // itself so that it can forget it was open).
    root->GetComponent<Panel>()->easytoClose = false;
    // Comes after the wiring, because enabling the panel runs InitCalendar, which fills the
    // calendar, boxes and buttons through the fields set above.
    root->SetActive(true);
    return dc;
}

bool DailyChallenge::WordGameAvailable() {
    return SceneManager::IsRegistered(kWordGameScene);
}

void DailyChallenge::Awake() {
    ClaimSingleton(single, this, SingletonRule::NewestWins);
    PanelManager::Register(PanelKind::DailyChallenge, this);
    // The month's stars may have reached a box while the panel was closed (a quiz played):
    // the box is collectable from now on, and the challenge button's dot says so.
    ReadToday();
    // Needs the year and month read just before, as they are part of the box keys.
    MarkReachedBoxes(MonthStars(year, month));
    // Stays visible only when the panel was open as the previous scene was left.
    if (!isopen) gameObject()->SetActive(false);
}

void DailyChallenge::Start() {
    if (test) test->SetActive(GameDataStore::TestMode);
    if (!Expected(PanelManager::single)) return;
    // Awake only switched the object on or off; here the manager is brought in line with the same
    // flag.
    if (isopen)
        PanelManager::single->OpenDailyChallenge(0);
    else
        PanelManager::single->CloseDailyChalleng(0);
}

void DailyChallenge::OnEnable() {
    InitCalendar();
}

void DailyChallenge::OnDestroy() {
    PanelManager::Unregister(PanelKind::DailyChallenge, this);
    ReleaseSingleton(single, this);
}

void DailyChallenge::Update() {
    // The back key closes the panel, unless a panel stacked on it (the shop) takes it: the
    // manager closes that one in the same frame, so remember what was on top last frame.
    PanelManager* pm = PanelManager::single;
    bool covered = backKeyBlocked_;
    // Updated before any early return, so that next frame's `covered` is right even when no key is
    // pressed now.
    backKeyBlocked_ = pm && pm->subPanel;
    if (!isopen || !Input::GetKeyDown(KeyCode::Escape)) return;
    if (covered || !pm || pm->subPanel || pm->activePanel != GetComponent<Panel>()) return;
    Close();
}

void DailyChallenge::InitCalendar() {
    // Each opening returns to the current month, wherever the arrows had turned to before.
    ReadToday();
    shownYear = year;
    shownMonth = month;
    ShowMonth();
}

void DailyChallenge::ShowMonth() {
    bool current = ShowingThisMonth();
    // In an earlier month every day lies in the past, so its last day stands in for today and no
    // cell gets the look of a coming day. Nothing is highlighted there, hence the 0 below.
    int last = current ? *nowday : DateManager::GetDaysInMonth(shownYear, shownMonth);
    if (calendar) calendar->Build(shownYear, shownMonth, last, current ? *day : 0);
    // The back arrow disappears once the shown month is 12 behind the current one, the same limit
    // ShowPrevMonth tests.
    if (prevMonth) prevMonth->SetActive(MonthsBetween(year, month, shownYear, shownMonth) < kMonthsBack);
    if (nextMonth) nextMonth->SetActive(!current);
    // Recounted from the records each time, so the total follows the month shown.
    totalPoint = MonthStars(shownYear, shownMonth);
    SetMonthlyBoxState(totalPoint);
    ShowButtons();
}

void DailyChallenge::ShowButtons() {
    bool current = ShowingThisMonth();
    bool word = WordGameAvailable();
    if (quizGroup) {
        quizGroup->SetActive(current);
        // Alone in the middle when the word game is not part of this build.
        auto* rt = static_cast<RectTransform*>(quizGroup->transform());
        Vector2 at = rt->anchoredPosition();
        // Only x moves: left of centre to make room for the word game, or 0 when the quiz stands
        // alone.
        rt->SetAnchoredPosition({word ? -225.0f : 0.0f, at.y});
    }
    if (gameGroup) gameGroup->SetActive(current && word);
    // Each button says what its own game costs now: free, a replay, or a play of an
    // earlier day, both for the price.
    auto show = [](bool free, bool played, GameObject* start, GameObject* retry) {
        // Exactly one of the two buttons shows. With the 12th selected on the 15th and never
        // played, start hides and retry reads "Play"; once played, it reads "Replay".
        if (start) start->SetActive(free);
        if (!retry) return;
        retry->SetActive(!free);
        Transform* label = retry->transform()->Find("Label");
        if (auto* text = label ? label->gameObject()->GetComponent<Text>() : nullptr)
            text->SetText(played ? Language::LanguageService::Localized("ChallengeReplay", "Replay")
                                 : Language::LanguageService::Localized("ChallengePlay", "Play"));
    };
    show(PlayIsFreeFor(false), PlayedOnSelectedDay(false), startBtn, retryBtn);
    show(PlayIsFreeFor(true), PlayedOnSelectedDay(true), gameStartBtn, gameRetryBtn);
}

void DailyChallenge::SetMonthlyBoxState(int total) {
    bool current = ShowingThisMonth();
    if (monthlyTotal) monthlyTotal->SetText(std::to_string(total));
    // The cast avoids an integer division: 50 stars fill 50 / 80 = 0.625 of the bar. Totals above
    // 80 are possible and are held at a full bar.
    if (progressImg) progressImg->SetFillAmount(std::min(1.0f, static_cast<float>(total) / kMaxStars));
    // Runs before the loop, so a box reached just now already has its key when the loop looks for
    // it. Earlier months are skipped because the marks are written under the current month's keys.
    if (current) MarkReachedBoxes(total);
    for (int i = 0; i < 4; i++) {
        MonthlyBox* box = boxs[i];
        if (!box) continue;
        std::string key = BoxKey(shownYear, shownMonth, i);
        // Both the stars and the saved mark are needed. In an earlier month a box whose threshold
        // was met but never marked shows as unreached.
        if (total < reward_points[i] || !MPrefs::HasKey(key)) {
            box->state_unact();
            continue;
        }
        if (MPrefs::GetInt(key) == 0)
            box->state_got();
        else
            box->state_active();
    }
}

void DailyChallenge::SetActiveDay(int d) {
    if (d <= 0 || d > nowday) return;
    if (!ShowingThisMonth()) {
        shownYear = year;
        shownMonth = month;
        // Set before ShowMonth, which highlights the selected day and prices the buttons by it.
        day = d;
        ShowMonth();
        return;
    }
    if (calendar) {
        // The old cell is looked up by the old `day`, so the new value is assigned only
        // afterwards. No record changes here, so repainting two cells is enough.
        if (DayItem* old = calendar->ItemOfDay(day)) old->SetSelected(false);
        if (DayItem* now = calendar->ItemOfDay(d)) now->SetSelected(true);
    }
    day = d;
    // What a play costs depends on the selected day, so the buttons follow each selection.
    ShowButtons();
}

void DailyChallenge::Play(const char* scene) {
    if (!SceneManager::IsRegistered(scene)) {
        Log::Errorf("daily challenge: no scene ", scene, " in this build");
        return;
    }
    CutAnim::Go(scene);
}

bool DailyChallenge::PayReplay(bool wordGame) {
    // A balance equal to the price is enough: with 20 coins the replay goes ahead, with 19 the
    // shop opens and nothing is spent.
    if (GameCommon::totalCoin() < price) {
        if (Expected(PanelManager::single)) PanelManager::single->OpenShopPanel(0.3f);
        return false;
    }
    if (!CoinPanel::single) {
        Log::Error("daily challenge: no coin panel to pay the replay");
        return false;
    }
    CoinPanel::single->SpendCoin(price);
    // The event tells today's replays from plays of earlier days: a word game on an earlier day
    // reports Game_Retry_Past.
    std::string what = day == nowday ? "Retry" : "Retry_Past";
    FlurryMsg::Report("DailyChallenge", "Button", wordGame ? "Game_" + what : what);
    return true;
}

void DailyChallenge::StartDailyChallenge() {
    // Only today's first play is free; anything else is a replay.
    if (!PlayIsFreeFor(false)) {
        // Retry plays its own click and charges the price, so this returns before the free start's
        // sound and report.
        Retry();
        return;
    }
    AudioManager::Click();
    FlurryMsg::Report("DailyChallenge", "Button", "Start");
    // Starting does not mark the day as played; the play stays free until MarkPlayedOnSelectedDay
    // is called for it.
    Play(kQuizScene);
}

void DailyChallenge::Retry() {
    AudioManager::Click();
    if (!PayReplay(false)) return;
    Play(kQuizScene);
}

void DailyChallenge::StartDailyGame() {
    if (!WordGameAvailable()) return;
    if (!PlayIsFreeFor(true)) {
        RetryDailyGame();
        return;
    }
    AudioManager::Click();
    FlurryMsg::Report("DailyChallenge", "Button", "Game_Start");
    Play(kWordGameScene);
}

void DailyChallenge::RetryDailyGame() {
    // Nothing is spent on a game this build cannot start.
    if (!WordGameAvailable()) return;
    AudioManager::Click();
    if (!PayReplay(true)) return;
    Play(kWordGameScene);
}

void DailyChallenge::Close() {
    AudioManager::Click();
    if (Expected(PanelManager::single)) PanelManager::single->CloseDailyChalleng(0);
    // Play leaves this flag set, which is how the panel comes back after a game; closing clears
    // it, so the next scene starts with the panel hidden.
    isopen = false;
}

void DailyChallenge::OnClickAdBox(int i) {
    // The range test comes first because `i` goes into the keys. The bonus is offered only after
    // its month box was collected (key present, value 0), and only once.
    if (i < 0 || i > 3 || !ShowingThisMonth() || !HasBoxState(i) || GetBoxState(i) != 0 || !ADBoxAvailable(i))
        return;
    if (!rewardedvideo::IsRewardedVideoLoaded()) {
        Log::Info("daily challenge bonus box: no video ready");
        return;
    }
    AudioManager::Click();
    // Stored before the video starts, as EarnAdBoxReward takes no argument and reads the box from
    // here.
    index = i;
    FlurryMsg::OnVideoAdsOpen(kAdSource);
    rewardedvideo::UserChoseToWatchAd(kAdReason);
}

void DailyChallenge::EarnAdBoxReward() {
    int i = index;
    // With no box pending `index` is -1 and nothing is paid; a box already used is refused as
    // well.
    if (i < 0 || i > 3 || !ADBoxAvailable(i)) return;
    if (!CoinPanel::single) {
        Log::Error("EarnAdBoxReward: no coin panel, the bonus box stays");
        return;
    }
    DailyChallengeAdbox* ad = adboxes[i];
    {
        // Paid and used up in one write.
        PrefsTransaction write;
        CoinPanel::single->AddCoin_New(ad ? ad->reward : kAdBoxCoins[i], ad ? ad->transform()->position() : Vector3{},
                                       true);
        SetADBoxState(i, 0);
    }
    // Forgets the pending box, so a second call for the same video stops at the range test.
    index = -1;
    // Comes after the bonus is saved as used: state_got then finds it unavailable, hides the bonus
    // box and shows the collected month box again.
    if (boxs[i]) boxs[i]->state_got();
}

void DailyChallenge::OnClickTest() {
    if (!ShowingThisMonth()) return;
    // The added star lives only in totalPoint, and ShowMonth recounts from the records. A
    // threshold crossed this way is still saved as a box mark.
    totalPoint++;
    SetMonthlyBoxState(totalPoint);
}

void DailyChallenge::ShowPrevMonth() {
    if (MonthsBetween(year, month, shownYear, shownMonth) >= kMonthsBack) return;
    AudioManager::Click();
    // Going back from January, 1 drops to 0 and becomes month 12 of the year before.
    if (--shownMonth < 1) {
        shownMonth = 12;
        shownYear--;
    }
    ShowMonth();
}

void DailyChallenge::ShowNextMonth() {
    if (ShowingThisMonth()) return;
    AudioManager::Click();
    // Going on from December, 12 rises to 13 and becomes month 1 of the next year.
    if (++shownMonth > 12) {
        shownMonth = 1;
        shownYear++;
    }
    ShowMonth();
}

// ================================================================== the start screen's button

int ChallengeBtn::LimitLevelFor(std::string_view language, bool hasTest, std::string_view group) {
    // Decided before any experiment: in other languages the answer is 0 whatever the group, and
    // Awake then hides the button.
    if (language != "English" && language != "Spanish" && language != "Portuguese") return 0;
    // Without a running test the group name is ignored.
    if (!hasTest) return kUnlockLevel;
    if (group == "compare" || group == "unlock10") return 10;
    if (group == "unlock20") return 20;
    // A group not named above gets the standard level, so an unknown name neither hides the button
    // nor unlocks it early.
    return kUnlockLevel;
}

}  // namespace emblemix
