#pragma once
// Every experiment the game knows, with its storage key and group names. Keys and names
// must never change: stored groups keep their meaning across updates.
//
// Only the first-run enrolment (Experiments::InitTest) enrols anyone: the one-time bonus
// and the two ad experiments. The other live experiments honour a group that is already
// stored; the switched-off ones always answer false, so their features take the default.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/experiments/Experiment.h"

namespace emblemix {

namespace catalogue {

using G = std::string_view;
inline constexpr G kOneTimeBonusGroups[] = {"Default", "ExtraGiftWhenNoCoins", "InvalidAfterFullAds"};
inline constexpr G kOffOnGroups[] = {"OFF", "ON"};
inline constexpr G kTwoNumbers[] = {"0", "1"};
inline constexpr G kThreeNumbers[] = {"0", "1", "2"};
inline constexpr G kFourNumbers[] = {"0", "1", "2", "3"};
inline constexpr G kDailyTextGroups[] = {"Control", "Experimental"};
inline constexpr G kChallengeBtnGroups[] = {"compare", "unlock10", "unlock15", "unlock20"};
inline constexpr G kInterAdGroups[] = {"S60", "S45", "S30", "S20"};
inline constexpr G kControlE1E2E3[] = {"Control", "E1", "E2", "E3"};
inline constexpr G kEnglishKeyGroups[] = {"normal", "short"};
inline constexpr G kADEffectGroups[] = {"Control", "E"};
inline constexpr G kPlaybtnGroups[] = {"Play", "Level"};

using E = Eligibility;

// clang-format off
// Live, enrolled at first run.
inline constexpr ExperimentDef OneTimeBonus{.name = "OneTimeBonusTest", .key = "OneTimeBonusTest",
    .groups = kOneTimeBonusGroups, .live = true, .keepsStoredGroup = true,
    .reportEvent = "TestExtraGiftWhenNoCoins", .reportParam = "group"};
// Enrolled at first run, switched off: the group is stored and nothing reads it.
inline constexpr ExperimentDef ActivityAd{.name = "ActivityAdTest", .key = "ActivityAdTest",
    .groups = kOffOnGroups, .reportEvent = "ActivityAdTest", .reportParam = "group"};
inline constexpr ExperimentDef DailyChallengeAd{.name = "DailyChallengeAdTest", .key = "ChallengeADSTest",
    .groups = kOffOnGroups, .reportEvent = "ChallengeADSTest", .reportParam = "group"};

// Live, honoured when stored; no flow enrols them.
inline constexpr ExperimentDef Cost{.name = "CostTest", .key = "CostTestID",
    .groups = kFourNumbers, .live = true, .keepsStoredGroup = true};
inline constexpr ExperimentDef DailyText{.name = "DailyTextTest", .key = "DailyTextTest",
    .groups = kDailyTextGroups, .live = true, .keepsStoredGroup = true, .noNameOutsideTable = true,
    .eligibility = E::NewPlayerInLanguage, .language = "English"};
inline constexpr ExperimentDef PictureMode{.name = "PictureModeTest", .key = "PictureModeID",
    .groups = kTwoNumbers, .live = true, .keepsStoredGroup = true,
    .eligibility = E::NewPlayerInLanguage, .language = "English",
    .reportEvent = "PictureModeID", .reportParam = "group"};
inline constexpr ExperimentDef PortugueseDaily{.name = "PortugueseDailyTest", .key = "PortugueseDailyTestID",
    .groups = kTwoNumbers, .live = true, .keepsStoredGroup = true,
    .eligibility = E::NewPlayerInLanguage, .language = "Portuguese",
    .reportEvent = "PortugueseDailyTestID", .reportParam = "group"};
inline constexpr ExperimentDef SpanishDaily{.name = "SpanishDailyTest", .key = "SpanishDailyTestID",
    .groups = kTwoNumbers, .live = true, .keepsStoredGroup = true,
    .eligibility = E::NewPlayerInLanguage, .language = "Spanish",
    .reportEvent = "SpanishDailyTestID", .reportParam = "group"};
inline constexpr ExperimentDef PortugueseLevel{.name = "PortugueseLevelTest", .key = "PortugueseTextTestID",
    .groups = kThreeNumbers, .live = true, .keepsStoredGroup = true,
    .eligibility = E::NewPlayerInLanguage, .language = "Portuguese",
    .reportEvent = "PortugueseTextTestID", .reportParam = "group"};
inline constexpr ExperimentDef SpanishLevel{.name = "SpanishLevelTest", .key = "SpanishTextTestID",
    .groups = kThreeNumbers, .live = true, .keepsStoredGroup = true,
    .eligibility = E::NewPlayerInLanguage, .language = "Spanish",
    .reportEvent = "SpanishTextTestID", .reportParam = "group"};
inline constexpr ExperimentDef SkipItem{.name = "SkipItemTest", .key = "SkipBoostTestID",
    .groups = kTwoNumbers, .live = true, .keepsStoredGroup = true,
    .eligibility = E::NewPlayerInLanguage, .language = "English",
    .reportEvent = "SkipBoostTestID", .reportParam = "group"};
// Enrolment only logs.
inline constexpr ExperimentDef UI{.name = "UITest", .key = "UIThemeTestID",
    .groups = kTwoNumbers, .live = true, .keepsStoredGroup = true,
    .eligibility = E::NewPlayerInstallEnglish, .share = 2};
inline constexpr ExperimentDef SpecialLevel{.name = "SpecialLevelTest", .key = "SpecialLevelTestID",
    .groups = kTwoNumbers, .live = true,
    .eligibility = E::NewPlayerInstallEnglish, .share = 4, .testModeAccepts = true,
    .reportEvent = "SpecialLevelTestID", .reportParam = "ID", .missingGroup = -1};

// Switched off: their features always take the default and nothing is reported.
inline constexpr ExperimentDef ChallengeBtn{.name = "ChallengeBtnTest", .key = "ChallengeBtnTestID",
    .groups = kChallengeBtnGroups, .reportEvent = "ChallengeBtnTestID", .reportParam = "group"};
inline constexpr ExperimentDef InterAd{.name = "InterAdTest", .key = "TestFullAdsTimePlayer",
    .groups = kInterAdGroups, .eligibility = E::Never};
inline constexpr ExperimentDef DailyReward{.name = "DailyRewardTest", .key = "DailyRewardCoinTest",
    .groups = kControlE1E2E3, .noNameOutsideTable = true,
    .reportEvent = "DailyRewardCoinTest", .reportParam = "group"};
inline constexpr ExperimentDef EnglishKey{.name = "EnglishKeyTest", .key = "keyShortID",
    .groups = kEnglishKeyGroups, .eligibility = E::EnglishKeyboard,
    .reportEvent = "keyShortID", .reportParam = "ID"};
inline constexpr ExperimentDef ADEffect{.name = "ADEffectTest", .key = "ADEffectTest",
    .groups = kADEffectGroups, .noNameOutsideTable = true,
    .eligibility = E::NewPlayerInLanguage, .language = "Spanish",
    .reportEvent = "ADEffectTest", .reportParam = "group"};
inline constexpr ExperimentDef EnglishText{.name = "EnglishTextTest", .key = "EnglishTextTest2",
    .groups = kControlE1E2E3, .noNameOutsideTable = true,
    .eligibility = E::NewPlayerInLanguage, .language = "English",
    .reportEvent = "EnglishTextTest2", .reportParam = "group"};
inline constexpr ExperimentDef Playbtn{.name = "PlaybtnTest", .key = "PlayBtnType",
    .groups = kPlaybtnGroups, .eligibility = E::NoEnrolment};
// clang-format on

inline constexpr const ExperimentDef* kAll[] = {
    &OneTimeBonus,    &ActivityAd,   &DailyChallengeAd, &Cost,         &DailyText,  &PictureMode,
    &PortugueseDaily, &SpanishDaily, &PortugueseLevel,  &SpanishLevel, &SkipItem,   &UI,
    &SpecialLevel,    &ChallengeBtn, &InterAd,          &DailyReward,  &EnglishKey, &ADEffect,
    &EnglishText,     &Playbtn};

}  // namespace catalogue

// The retired English experiment's key: nothing writes it, its presence silences the boost
// events and skips EnglishKeyTest.
inline constexpr std::string_view kRetiredEnglishTestKey = "EnglishTestID";

// ---- live, enrolled at first run ----

// What a boost the player cannot pay for opens: groups 1 and 2 offer the one-time bonus.
struct OneTimeBonusTest : ExperimentOf<catalogue::OneTimeBonus> {
    static constexpr std::string_view Default = catalogue::kOneTimeBonusGroups[0];
    static constexpr std::string_view ExtraGiftWhenNoCoins = catalogue::kOneTimeBonusGroups[1];
    static constexpr std::string_view InvalidAfterFullAds = catalogue::kOneTimeBonusGroups[2];
    static constexpr std::string_view eventName = "TestExtraGiftWhenNoCoins";
    // The highest level whose pass is reported.
    static constexpr int kLastReportedLevel = 50;

    // True for the groups that open the one-time bonus panel instead of the shop.
    static bool OffersBonusWhenNoCoins();
    static void Report_TestID();
    static void Report_FullAds();
    static void Report_VideoAds();
    static void Report_LevelPass(int level);
    // "Free" or "WatchAD".
    static void Report_WhichGiftSelect(std::string_view gift);
};

struct ActivityAdTest : ExperimentOf<catalogue::ActivityAd> {
    static constexpr std::string_view OFF = catalogue::kOffOnGroups[0];
    static constexpr std::string_view ON = catalogue::kOffOnGroups[1];
};

struct DailyChallengeAdTest : ExperimentOf<catalogue::DailyChallengeAd> {
    static constexpr std::string_view OFF = catalogue::kOffOnGroups[0];
    static constexpr std::string_view ON = catalogue::kOffOnGroups[1];
};

// ---- live, honoured when stored ----

struct BoostPrices {
    int price1;  // reveal a letter
    int price2;  // remove decoys
    int price3;  // tip and skip
    bool operator==(const BoostPrices&) const = default;
};

// Boost prices and the coin box; without a group the region plans decide.
struct CostTest : ExperimentOf<catalogue::Cost> {
    static bool HasCostTestID() { return HasTest(); }
    static void InitCostTest() { InitTest(); }
    // Prices for the stored group, or for the region price plan without one.
    static BoostPrices GetPrices();
    // Coins of the coin box (the welcome gift): by group, or by the region price plan.
    static int GetCoinBoxReward();
    // Coins the level-complete box pays: 15 in box plan 0, else 8.
    static int GetBoxRewardCount();
    // The most any one box (the welcome gift's or the level-complete one) pays in any group
    // or plan.
    static int MostABoxPays();
    // Solved levels that fill the level-complete box: 5 in box plan 1, else 10.
    static int GetBoxRewardPer();
};

struct DailyTextTest : ExperimentOf<catalogue::DailyText> {
    static constexpr std::string_view Control = catalogue::kDailyTextGroups[0];
    static constexpr std::string_view Experimental = catalogue::kDailyTextGroups[1];
    static void InitTestID() { InitTest(); }
    // The trivia question file for `language`: English players in a test group get their own.
    static std::string QuestionFile(std::string_view language);
};

struct PictureModeTest : ExperimentOf<catalogue::PictureMode> {
    static void InitPictureModeTest() { InitTest(); }
    // Picture mode entered by paying coins.
    static void Report_Coin();
    // Picture mode entered through the video ticket: "AD", then "Video".
    static void Report_AD();
    static void Report_Video();
};

// The right / wrong / time-up reports of a trivia answer while playing in `Language`.
template <const ExperimentDef& D, const std::string_view& Language>
struct DailyAnswerTest : ExperimentOf<D> {
    static void Report_Right(int questionId) { Send("_DailyChallenge_Right", questionId); }
    static void Report_Wrong(int questionId) { Send("_DailyChallenge_Wrong", questionId); }
    static void Report_Timeup(int questionId) { Send("_DailyChallenge_Timeup", questionId); }

private:
    static void Send(std::string_view suffix, int questionId);
};

inline constexpr std::string_view kPortuguese = "Portuguese";
inline constexpr std::string_view kSpanish = "Spanish";

struct PortugueseDailyTest : DailyAnswerTest<catalogue::PortugueseDaily, kPortuguese> {
    static void InitPortugueseDailyTest() { InitTest(); }
};
struct SpanishDailyTest : DailyAnswerTest<catalogue::SpanishDaily, kSpanish> {
    static void InitSpanishDailyTest() { InitTest(); }
};
struct PortugueseLevelTest : ExperimentOf<catalogue::PortugueseLevel> {
    static void InitPortugueseTextTest() { InitTest(); }
};
struct SpanishLevelTest : ExperimentOf<catalogue::SpanishLevel> {
    static void InitSpanishTextTest() { InitTest(); }
};
struct SkipItemTest : ExperimentOf<catalogue::SkipItem> {
    static void InitSkipItemTest() { InitTest(); }
};

struct UITest : ExperimentOf<catalogue::UI> {
    static constexpr std::string_view themeKey = "ThemeType";
    static bool isUITest() { return HasTest(); }
    static void InitUITest() { InitTest(); }
    // The theme read calls this first: a stored group becomes the theme and the test key
    // goes. Returns the moved value. The key is only deleted once the theme is stored.
    static std::optional<int> MoveGroupToTheme();
};

struct SpecialLevelTest : ExperimentOf<catalogue::SpecialLevel> {
    static bool isSpecialTest() { return HasTest(); }
    static void InitID() { InitTest(); }
};

// ---- switched off ----

struct ChallengeBtnTest : ExperimentOf<catalogue::ChallengeBtn> {
    static constexpr std::string_view compare = catalogue::kChallengeBtnGroups[0];
    static constexpr std::string_view unlock10 = catalogue::kChallengeBtnGroups[1];
    static constexpr std::string_view unlock15 = catalogue::kChallengeBtnGroups[2];
    static constexpr std::string_view unlock20 = catalogue::kChallengeBtnGroups[3];
    static bool hasTest() { return HasTest(); }
};

struct InterAdTest : ExperimentOf<catalogue::InterAd> {
    static constexpr std::string_view S60 = catalogue::kInterAdGroups[0];
    static constexpr std::string_view S45 = catalogue::kInterAdGroups[1];
    static constexpr std::string_view S30 = catalogue::kInterAdGroups[2];
    static constexpr std::string_view S20 = catalogue::kInterAdGroups[3];
};

struct DailyRewardTest : ExperimentOf<catalogue::DailyReward> {
    static constexpr std::string_view Control = catalogue::kControlE1E2E3[0];
    static constexpr std::string_view E1 = catalogue::kControlE1E2E3[1];
    static constexpr std::string_view E2 = catalogue::kControlE1E2E3[2];
    static constexpr std::string_view E3 = catalogue::kControlE1E2E3[3];
};

struct EnglishKeyTest : ExperimentOf<catalogue::EnglishKey> {
    static bool hasKey() { return HasTest(); }
    static void InitTypeID() { InitTest(); }
};

struct ADEffectTest : ExperimentOf<catalogue::ADEffect> {
    static constexpr std::string_view Control = catalogue::kADEffectGroups[0];
    static constexpr std::string_view E = catalogue::kADEffectGroups[1];
};

struct EnglishTextTest : ExperimentOf<catalogue::EnglishText> {
    static constexpr std::string_view Control = catalogue::kControlE1E2E3[0];
    static constexpr std::string_view E1 = catalogue::kControlE1E2E3[1];
    static constexpr std::string_view E2 = catalogue::kControlE1E2E3[2];
    static constexpr std::string_view E3 = catalogue::kControlE1E2E3[3];
};

struct PlaybtnTest : ExperimentOf<catalogue::Playbtn> {};

// ---- the two experiments kept by the boost prices and the tip bubble; nothing enrols them ----

// Boost price experiments: "PriceTestID" and "PriceTestID2", groups 1..3; no reader.
struct PriceTest {
    static constexpr std::string_view key = "PriceTestID";
    static constexpr std::string_view key2 = "PriceTestID2";
    // Network country cn, in or io and the language English.
    static bool enableTestObj();
    static void InitPriceTest();
    static void InitPriceTest2();
};

// The tip bubble's character: "CharID" picks the head sprite.
struct CharTest {
    static constexpr std::string_view key = "CharID";
    // Language English, network country io, cn or ph, and a new player.
    static bool enableTestObj();
    static void InitCharTest();
    static bool HasTest();
    static int id();
    // The head's pivot x for a character: 1.8 for character 1, 1.5 otherwise.
    static float HeadPivotX(int character) { return character == 1 ? 1.8f : 1.5f; }
};

}  // namespace emblemix
