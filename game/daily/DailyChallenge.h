#pragma once
// The daily challenge: the best stars of each day's quiz, kept under
// "DailyChallenge_{year}_{month}_{day}", the month boxes collected at 20, 40, 60 and 80 stars
// with the bonus video box that follows each, and the panel that shows them on a calendar of
// the month. Today plays free once; replaying today or playing an earlier day costs 20 coins.
// The quiz ("Trivia") and the word game ("DailyGame") both play the selected day.
#include "engine/core/RunState.h"
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Outline;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class HintObject;

// One cell of the month grid.
class DayItem : public engine::Behaviour {
public:
    int day = 0;
    engine::Text* dateNum = nullptr;
    // Shades the selected day's white number, which hardly reads on the gold card alone.
    engine::Outline* dateShade = nullptr;
    engine::Image* typeImage = nullptr;
    std::shared_ptr<engine::Sprite> type_today, type_pass;
    engine::GameObject* star_parent = nullptr;
    // The marks for 0, 1, 2 and 3 stars; exactly one shows for a day with a record.
    std::array<engine::GameObject*, 4> star_point{};

    // Day `n` of a month whose today is `today`; `stars` is its record (-1: none).
    void Show(int n, int today, int stars, bool selected);
    // The look of a playable day: highlighted when selected, plain otherwise.
    void SetSelected(bool selected);
    void OnClick();

    // The number colour of a plain day and of a day still to come.
    static constexpr engine::Color kPassGrey{0.46f, 0.46f, 0.46f, 1};
    static constexpr engine::Color kFutureBrown{0.675f, 0.313f, 0.125f, 1};
};

// The month grid: 6 rows of 7 cells, Sunday first.
class Calendar : public engine::Behaviour {
public:
    engine::Transform* trans_parent = nullptr;
    engine::Image* bg = nullptr;
    engine::Text* monthText = nullptr;
    std::array<DayItem*, 42> dayItemList{};

    // Lays out `month` of `year` with `today` as the last playable day (the whole month for
    // a month gone by) and `selected` highlighted (0: none).
    void Build(int year, int month, int today, int selected);
    DayItem* ItemOfDay(int day) const;
};

// One month box: below its threshold, collectable, then collected (its bonus box follows).
class MonthlyBox : public engine::Behaviour {
public:
    int index = 0;
    engine::Image* boxImg = nullptr;
    std::shared_ptr<engine::Sprite> box_unact, box_active, box_got;
    engine::GameObject* condition = nullptr;
    bool boxActive = false;
    // The looping shake of a collectable box.
    engine::TweenPtr shake;

    void state_unact();
    void state_active();
    void state_got();
    void OnClick();
    bool shaking() const;
};

// The bonus box that takes a collected month box's place and pays `reward` for a video.
class DailyChallengeAdbox : public engine::Behaviour {
public:
    int index = 0;
    int reward = 0;
    engine::Image* boxImg = nullptr;

    void OnEnable() override;
    void OnClick();
};

class DailyChallenge : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<DailyChallenge> single{};

    // The panel was open when the scene was left: it opens again when the next one starts.
    static constexpr engine::RunValue<bool> isopen{false};
    // Today's day of the month, and the selected day (0: none yet) of the current month.
    static constexpr engine::RunValue<int> nowday{0};
    static constexpr engine::RunValue<int> day{0};
    static constexpr engine::RunValue<int> month{0};
    static constexpr engine::RunValue<int> year{0};
    // Stars of the month that make each month box collectable, and what each pays.
    static constexpr std::array<int, 4> reward_points = {20, 40, 60, 80};
    static constexpr std::array<int, 4> reward = {20, 40, 60, 80};
    // What each bonus box pays for a watched video.
    static constexpr std::array<int, 4> kAdBoxCoins = {20, 40, 60, 80};
    static constexpr int kAdReason = 6;
    static constexpr int kAdSource = 5;
    static constexpr int kMaxStars = 80;
    // How many months back the calendar can be turned.
    static constexpr int kMonthsBack = 12;
    // The scenes the two play buttons start.
    static constexpr const char* kQuizScene = "Trivia";
    static constexpr const char* kWordGameScene = "DailyGame";

    Calendar* calendar = nullptr;
    engine::GameObject* startBtn = nullptr;
    engine::GameObject* retryBtn = nullptr;
    engine::GameObject* gameStartBtn = nullptr;
    engine::GameObject* gameRetryBtn = nullptr;
    engine::GameObject* quizGroup = nullptr;
    engine::GameObject* gameGroup = nullptr;
    engine::GameObject* prevMonth = nullptr;
    engine::GameObject* nextMonth = nullptr;
    engine::Text* monthlyTotal = nullptr;
    engine::Image* progressImg = nullptr;
    std::array<MonthlyBox*, 4> boxs{};
    std::array<DailyChallengeAdbox*, 4> adboxes{};
    int totalPoint = 0;
    int price = 20;
    int index = -1;
    engine::GameObject* test = nullptr;
    // The month the calendar shows: the current one, or one turned back to (view only).
    int shownYear = 0;
    int shownMonth = 0;

    // Builds the hidden panel under `panels` (the panel manager's object).
    static DailyChallenge* Create(engine::Transform* panels);

    // --- records ---
    static std::string HistoryKey(int year, int month, int day);
    // The stored stars (0 to 3; a damaged record reads as the nearest), or -1 when that day
    // has no record.
    static int GetHistoryWithDate(int year, int month, int day);
    // The same for the selected day of the current month.
    static int GetHistoryToday();
    // Stores `point` when it is 0 to 3; any other value is refused with an error log. Answers
    // whether it was stored.
    static bool SetHistoryWithDate(int point, int year, int month, int day);
    static bool SetHistoryToday(int point);
    // A finished daily game's stars for the selected day: kept only when better than its record.
    static void KeepBestToday(int point);
    // The month's stars: the sum of the records that exist.
    static int MonthStars(int year, int month);

    // Month box `index` of a month: absent = not reached, 1 = collectable, 0 = collected.
    static std::string BoxKey(int year, int month, int index);
    // Bonus box `index`: absent or 1 = available, 0 = used.
    static std::string ADBoxKey(int year, int month, int index);
    // The same keys for the current month and year.
    static bool HasBoxState(int index);
    static int GetBoxState(int index);
    static void SetBoxState(int index, int state);
    static bool HasADBoxState(int index);
    static int GetADBoxState(int index);
    static void SetADBoxState(int index, int state);
    static bool ADBoxAvailable(int index);

    // Sets year, month and today from the clock; a selected day that is none or later than
    // today falls back to today.
    static void ReadToday();
    // Whether a play of the selected day is free: today, never played.
    static bool PlayIsFree(int selected, int today, bool hasRecord) { return selected == today && !hasRecord; }
    // Whether the quiz (`wordGame` false) or the word game was played on the selected day:
    // each has its own mark, so each has its own free first play. A day's record without
    // the word game's mark was the quiz's (records from before the marks).
    static std::string PlayedKey(bool wordGame, int year, int month, int day);
    static bool PlayedOnSelectedDay(bool wordGame);
    static void MarkPlayedOnSelectedDay(bool wordGame);
    // What a play of that game costs on the selected day: free today until it was played.
    static bool PlayIsFreeFor(bool wordGame);
    // What the challenge button's dot says: a month box waits, or today is not played yet.
    static bool HotPointDue();

    // --- the quiz's events; `id` is the question id as its decimal text ---
    static void Report_QuestionDone(std::string_view id);
    static void Report_QuestionTimeUp(std::string_view id);
    static void Report_QuestionQuit(std::string_view id);
    static void Report_StarCount(int count);

    // --- the panel ---
    void Awake() override;
    void Start() override;
    // Each opening shows the month afresh.
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void InitCalendar();
    void SetMonthlyBoxState(int total);
    void SetActiveDay(int day);
    // The quiz: free start, paid replay.
    void StartDailyChallenge();
    void Retry();
    // The word game: the same two ways in.
    void StartDailyGame();
    void RetryDailyGame();
    void Close();
    void OnClickAdBox(int index);
    void EarnAdBoxReward();
    void OnClickTest();
    // Month navigation: back up to kMonthsBack months, forward to the current one.
    void ShowPrevMonth();
    void ShowNextMonth();
    bool ShowingThisMonth() const { return shownYear == year && shownMonth == month; }
    // Whether the word game's scene is part of this build.
    static bool WordGameAvailable();

private:
    void ShowButtons();
    void ShowMonth();
    // Spends the replay price and reports `event`; false (the shop opens) when short.
    bool PayReplay(bool wordGame);
    void Play(const char* scene);
    bool backKeyBlocked_ = false;
};

// The start screen's button that opens the panel, from level `limitLevel`.
class ChallengeBtn : public engine::Behaviour {
public:
    static constexpr int kUnlockLevel = 15;

    engine::GameObject* hotPoint = nullptr;
    int limitLevel = kUnlockLevel;
    HintObject* hintObj = nullptr;

    // The unlock level of a language and experiment group (0: the button is not offered).
    static int LimitLevelFor(std::string_view language, bool hasTest, std::string_view group);

    void Awake() override;
    void Start() override;
    void OnClick();
    void SetHotPoint();
};

}  // namespace emblemix
