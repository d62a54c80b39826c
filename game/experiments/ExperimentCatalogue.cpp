/*
 * Turns stored experiment groups and region plan numbers into concrete choices: boost prices, box
 * payouts, trivia file names and a theme. The reads go through the shared experiment functions,
 * and a number outside its table falls back to a default instead of being indexed. Event senders
 * pass through Report, which drops them while their experiment is inactive. The price and
 * character experiments at the end stand outside that mechanism and check, draw and store by
 * themselves.
 */
#include "game/experiments/ExperimentCatalogue.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/profile/GameDataStore.h"
#include "game/experiments/ExperimentReport.h"
#include "game/experiments/Experiments.h"
#include "game/experiments/PolicyManager.h"

namespace emblemix {

using experiment::Report;

// ---- OneTimeBonusTest ----

bool OneTimeBonusTest::OffersBonusWhenNoCoins() {
    std::string type = GetType();
    // A stored number outside the table reads as "Default", so it opens no bonus.
    return HasTest() && (type == ExtraGiftWhenNoCoins || type == InvalidAfterFullAds);
}

void OneTimeBonusTest::Report_TestID() {
    Report(def(), eventName, "group", GetType());
}
void OneTimeBonusTest::Report_FullAds() {
    Report(def(), eventName, "FullAds", GetType());
}
void OneTimeBonusTest::Report_VideoAds() {
    Report(def(), eventName, "VideoAds", GetType());
}

void OneTimeBonusTest::Report_LevelPass(int level) {
    // Level 50 is still sent, 51 is not; the group name goes into both key and value, as in
    // "LevelPassed_Default" with "Default".
    if (level > kLastReportedLevel) return;
    std::string type = GetType();
    Report(def(), eventName, "LevelPassed_" + type, type);
}

void OneTimeBonusTest::Report_WhichGiftSelect(std::string_view gift) {
    Report(def(), eventName, "WhichGiftSelect", gift);
}

// ---- CostTest ----

BoostPrices CostTest::GetPrices() {
    constexpr BoostPrices byGroup[] = {{15, 25, 50}, {20, 35, 70}, {30, 50, 100}, {35, 60, 120}};
    constexpr BoostPrices byPlan[] = {{15, 35, 50}, {30, 70, 100}, {50, 100, 150}};
    constexpr BoostPrices otherwise{15, 25, 50};
    // A stored group wins over the region plan. The index and the table must be picked by the same
    // condition, since the tables differ in length: number 3 is valid as a group but not as a
    // plan.
    int index = HasCostTestID() ? id() : *PolicyManager::itempricePlanID;
    auto table =
        HasCostTestID() ? std::span<const BoostPrices>(byGroup) : std::span<const BoostPrices>(byPlan);
    // Group 2 gives 30, 50, 100 while plan 2 gives 50, 100, 150; a negative or too large number
    // gives the fallback.
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : otherwise;
}

namespace {
constexpr int kCoinBoxByGroup[] = {50, 70, 100, 120};
constexpr int kCoinBoxByPlan[] = {50, 100, 150};
constexpr int kLevelBoxCoins[] = {15, 8};  // box plan 0, any other
}  // namespace

int CostTest::GetCoinBoxReward() {
    const auto& byGroup = kCoinBoxByGroup;
    const auto& byPlan = kCoinBoxByPlan;
    int index = HasCostTestID() ? id() : *PolicyManager::itempricePlanID;
    auto table = HasCostTestID() ? std::span<const int>(byGroup) : std::span<const int>(byPlan);
    return index >= 0 && index < static_cast<int>(table.size()) ? table[index] : 50;
}

int CostTest::GetBoxRewardCount() {
    return PolicyManager::boxrewardPlanID == 0 ? kLevelBoxCoins[0] : kLevelBoxCoins[1];
}

// Scans the payout tables, so an edited entry is picked up; with the present ones the answer is
// 150. The fallback of 50 in GetCoinBoxReward is not scanned and must stay within the result.
int CostTest::MostABoxPays() {
    int most = 0;
    for (int coins : kCoinBoxByGroup) most = std::max(most, coins);
    for (int coins : kCoinBoxByPlan) most = std::max(most, coins);
    for (int coins : kLevelBoxCoins) most = std::max(most, coins);
    return most;
}

// Read together with GetBoxRewardCount: plan 0 pays 15 coins per 10 levels, plan 1 pays 8 per 5,
// any other plan 8 per 10.
int CostTest::GetBoxRewardPer() {
    return PolicyManager::boxrewardPlanID == 1 ? 5 : 10;
}

// ---- DailyTextTest ----

std::string DailyTextTest::QuestionFile(std::string_view language) {
    if (language == "English" && HasTest()) {
        std::string type = GetType();
        // An unnamed group (a number outside the table) keeps the ordinary file.
        if (!type.empty() && type != Control) return "DailyTrivia_English_" + type;
    }
    return "DailyTrivia_" + std::string(language);
}

// ---- PictureModeTest ----

void PictureModeTest::Report_Coin() {
    Report(def(), "PictureMode", "Start", "Coin");
}
void PictureModeTest::Report_AD() {
    Report(def(), "PictureMode", "Start", "AD");
}
void PictureModeTest::Report_Video() {
    Report(def(), "PictureMode", "Start", "Video");
}

// ---- the daily answer experiments ----

template <const ExperimentDef& D, const std::string_view& Language>
void DailyAnswerTest<D, Language>::Send(std::string_view suffix, int questionId) {
    if (GameDataStore::lang() != Language) return;
    // Questions are bucketed by fifties: a right answer to question 120 in Portuguese sends
    // "Portuguese_DailyChallenge_Right" with key "Group2" and value "120".
    Report(D, std::string(Language) + std::string(suffix), "Group" + std::to_string(questionId / 50),
           std::to_string(questionId));
}

// Send is defined in this source file, so each language needs its instantiation here for callers
// elsewhere to link.
template struct DailyAnswerTest<catalogue::PortugueseDaily, kPortuguese>;
template struct DailyAnswerTest<catalogue::SpanishDaily, kSpanish>;

// ---- UITest ----

std::optional<int> UITest::MoveGroupToTheme() {
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    int group = engine::Prefs::GetInt(key);
    if (!engine::Prefs::SetInt(themeKey, group)) return std::nullopt;  // keep the key for the next read
    engine::Prefs::DeleteKey(key);
    return group;
}

// ---- PriceTest ----

bool PriceTest::enableTestObj() {
    return Experiments::isTestArea(std::vector<std::string>{"cn", "in", "io"}) &&
           GameDataStore::lang() == "English";
}

namespace {
void EnrolPrice(std::string_view key) {
    if (!PriceTest::enableTestObj()) {
        engine::Log::Infof(key, ": not eligible");
        return;
    }
    // Integer division makes the group: a draw of 1999 gives 1 + 1 = 2. A group already stored is
    // drawn again and overwritten.
    int group = engine::Random::Range(0, 3000) / 1000 + 1;
    if (engine::Prefs::SetInt(key, group)) engine::Log::Infof(key, " group ", group);
}
}  // namespace

void PriceTest::InitPriceTest() {
    EnrolPrice(key);
}
void PriceTest::InitPriceTest2() {
    EnrolPrice(key2);
}

// ---- CharTest ----

bool CharTest::enableTestObj() {
    return GameDataStore::lang() == "English" &&
           Experiments::isTestArea(std::vector<std::string>{"io", "cn", "ph"}) && GameDataStore::isNewPlayer();
}

void CharTest::InitCharTest() {
    if (!enableTestObj()) {
        engine::Log::Info("CharTest: not eligible");
        return;
    }
    // A draw of 32 gives character 0, 33 gives character 1.
    int character = engine::Random::Range(0, 66) > 32 ? 1 : 0;
    if (engine::Prefs::SetInt(key, character)) engine::Log::Infof("CharTest group ", character);
}

// Character 0 is a real group, so the key's presence, not the number, tells whether one was
// stored.
bool CharTest::HasTest() {
    return engine::Prefs::HasKey(key);
}

int CharTest::id() {
    return engine::Prefs::GetInt(key);
}

}  // namespace emblemix
