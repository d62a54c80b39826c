/*
 * Turns what happens in the game into named analytics events with at most one key and value. The
 * public reporters build the strings and pass through Report to Dispatch, which refuses empty
 * names and then either sends the event or holds it in waitingList. ReportWaitingList empties that
 * list, called by the pump or by the next event once the service is ready. Some reporters also use
 * saved preferences, to keep a count, to send only once or to silence boost events.
 */
#include "game/analytics/FlurryMsg.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsInit.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"
#include "sdk/Analytics.h"

namespace emblemix {

using engine::Log;


namespace {

// Doesn't check readiness itself; both callers reach it only once the service is ready.
void Send(const HeldEvent& e) {
    if (e.param)
        sdk::Analytics::LogEvent(e.name, e.param->first, e.param->second);
    else
        sdk::Analytics::LogEvent(e.name);
}

void Dispatch(HeldEvent e) {
    if (e.name.empty()) {
        Log::Warningf("analytics event without a name refused",
                      e.param ? " (" + e.param->first + " = " + e.param->second + ")" : std::string());
        return;
    }
    // The echo is written when the event is reported, so a held event shows up here before it is
    // actually sent.
    if (GameDataStore::TestMode) {
        if (e.param)
            Log::Infof("FlurryMsg ", e.name, " : ", e.param->first, " = ", e.param->second);
        else
            Log::Infof("FlurryMsg ", e.name);
    }
    if (AnalyticsInit::analyticsReady->load(std::memory_order_acquire)) {
        // Between the service's answer and the pump's next Update the list can still hold events;
        // flushing them here keeps this one from overtaking them.
        if (!FlurryMsg::waitingList->empty()) FlurryMsg::ReportWaitingList();
        Send(e);
    } else {
        FlurryMsg::waitingList->push_back(std::move(e));
        // No later event may come to trigger the flush, so the pump has to be there to do it.
        EnsureAnalyticsPump();
    }
}

// Boost events stay silent for players of the retired English experiment.
bool BoostEventsOff() {
    // Only the presence of the key counts, whatever value it holds.
    return MPrefs::HasKey("EnglishTestID");
}

// Level 50 gives the current language plus "_group_0", level 51 the same with "_group_1".
std::string GroupKey(int lev) {
    return GameDataStore::lang() + "_group_" + std::to_string(FlurryMsg::Bucket(lev));
}

// "English_New" players: the first start was on version 2.0 or later.
bool StartedOnVersion2OrLater() {
    std::string text = MPrefs::GetString("StartVersion");
    double version = 0;
    // Parsing stops at the first character that doesn't fit a number, so "2.0.1" reads as 2.0 and
    // passes, while "1.9" falls 0.1 short and fails. Missing or unreadable text counts as an older
    // start.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), version);
    if (text.empty() || ec != std::errc()) return false;
    return version - 2.0 > -0.01;
}

}  // namespace

void FlurryMsg::Report(std::string_view eventName, std::string_view key, std::string_view value) {
    Dispatch({std::string(eventName), std::pair{std::string(key), std::string(value)}});
}

void FlurryMsg::Report(std::string_view eventName) {
    Dispatch({std::string(eventName), std::nullopt});
}

void FlurryMsg::ReportWaitingList() {
    // Swap first: a send that reports again must not touch the list being walked.
    std::vector<HeldEvent> held;
    held.swap(waitingList);
    for (const HeldEvent& e : held) Send(e);
    Log::Infof("waiting list cleared (", held.size(), " events sent)");
}

void FlurryMsg::OnLevelPass(const std::string& lang, int lev) {
    std::string name = (lang == "English" && StartedOnVersion2OrLater()) ? "English_New" : lang;
    // A level counts as a replay when it is more than one behind the current level. With level()
    // at 10, passing 9 reports "group_0" and passing 8 reports "mul_group_0".
    bool replay = lev < GameDataStore::level() - 1;
    Report(name, (replay ? "mul_group_" : "group_") + std::to_string(Bucket(lev)), std::to_string(lev));
}

void FlurryMsg::OnAnswerWrong(const std::string& lang, int lev) {
    Report(lang, "wrong_group_" + std::to_string(Bucket(lev)), std::to_string(lev));
}

void FlurryMsg::OnBoostHint(int lev) {
    if (!BoostEventsOff()) Report("Boost_Search", GroupKey(lev), std::to_string(lev));
}
void FlurryMsg::OnBoostDelete(int lev) {
    if (!BoostEventsOff()) Report("Boost_Delete", GroupKey(lev), std::to_string(lev));
}
void FlurryMsg::OnBoostTips(int lev) {
    if (!BoostEventsOff()) Report("Boost_Tip", GroupKey(lev), std::to_string(lev));
}
// Levels 1 to 5 fall in group 0 and level 6 starts group 1, whereas Bucket would keep both in
// group 0.
void FlurryMsg::OnBoostSkip(int lev) {
    // Skips are counted in buckets of 5 levels.
    if (!BoostEventsOff())
        Report("Boost_Skip", GameDataStore::lang() + "_group_" + std::to_string((lev - 1) / 5),
               std::to_string(lev));
}
void FlurryMsg::OnHintUsed() {
    if (!BoostEventsOff()) Report("UseBoostSearch");
}
void FlurryMsg::OnDeleteUsed() {
    if (!BoostEventsOff()) Report("UseBoostDelete");
}
void FlurryMsg::OnTipsUsed() {
    if (!BoostEventsOff()) Report("UseBoostTips");
}
void FlurryMsg::OnSkipUsed() {
    if (!BoostEventsOff()) Report("UseBoostSkip");
}

void FlurryMsg::OnDailySign(int days) {
    Report("Daily", "continue", std::to_string(days));
}

void FlurryMsg::OnDailyClose(bool isDouble, bool isBtnActive, bool interact) {
    // The first match wins: an inactive button gives 2 whatever the other flags say, then
    // interaction gives 1, then doubling gives 0, and 3 means none of these. An active button with
    // both interact and isDouble set therefore reports 1.
    int value = !isBtnActive ? 2 : interact ? 1 : isDouble ? 0 : 3;
    Report("Daily", "daily", std::to_string(value));
}

void FlurryMsg::OnRewardedAdPlayed(int from) {
    static constexpr const char* kSources[] = {"Daily", "LevelPass", "Icon", "Shop"};
    // A source outside the table still sends the event, with an empty value.
    Report("rewardAd", "src", from >= 0 && from < 4 ? kSources[from] : "");
}

void FlurryMsg::OnVideoAdsOpen(int from) {
    // These indices are not those of OnRewardedAdPlayed: 2 is "Playing" here and "Icon" there.
    // Both 3 and 5 report "Shop".
    static constexpr const char* kSources[] = {"Daily", "LevelPassed", "Playing", "Shop", "Activity", "Shop"};
    Report("AdsSource", "VideoAds", from >= 0 && from < 6 ? kSources[from] : "");
}

void FlurryMsg::OnFullAdsOpen(std::string_view from) {
    Report("AdsSource", "FullAds", from);
}
void FlurryMsg::Report_FullAdsShow() {
    Report("FullAdsShow");
}
void FlurryMsg::Report_VideoAdsShow() {
    Report("VideoAdsShow");
}
void FlurryMsg::Report_FullAdsIsReady(bool s) {
    Report("FullAdsIsReady", "state", s ? "yes" : "no");
}
void FlurryMsg::Report_FullAdsIsReadyAfterFirstShow(bool s) {
    Report("FullAdsIsReadyAfterFirstShow", "state", s ? "yes" : "no");
}
void FlurryMsg::Report_FullAdsByLevel(int level) {
    // Divides the level itself, without the minus one of Bucket: level 94 is in group0 and level
    // 95 opens group1.
    Report("FullAdsByLevel", "group" + std::to_string(level / 95), std::to_string(level));
}
void FlurryMsg::Report_VideoAdsByLevel(int level) {
    Report("VideoAdsByLevel", "group" + std::to_string(level / 95), std::to_string(level));
}

void FlurryMsg::Report_OnMissionDistribution(int grade, const std::string& mission) {
    Report("Activity_Board", std::to_string(grade) + "_distribution", mission);
}
void FlurryMsg::Report_OnMissionDone(int grade, const std::string& mission) {
    Report("Activity_Board", std::to_string(grade) + "_done", mission);
}
void FlurryMsg::Report_OnGetMissionReward(int n) {
    Report("Activity_Board", "reward", std::to_string(n));
}

void FlurryMsg::Report_Coins() {
    int coins = std::max(0, MPrefs::GetInt(PlayerKeyManager::coin, 0));  // never a negative balance
    // A balance of 250 goes out as "group_2" with the value "250".
    Report("Coins", "group_" + std::to_string(coins / 100), std::to_string(coins));
}

void FlurryMsg::Report_LevelRate(int type, int level) {
    // Types 1 and 0 get a bucketed key, so level 120 with type 1 becomes "G_group_2". Any other
    // type shares the plain key "group", and only the value tells its levels apart.
    std::string key = type == 1   ? "G_group_" + std::to_string(Bucket(level))
                      : type == 0 ? "B_group_" + std::to_string(Bucket(level))
                                  : std::string("group");
    Report("LevelRate_" + GameDataStore::lang(), key, std::to_string(level));
}

void FlurryMsg::Report_lunpan() {
    // A damaged count reads within 0 and the int range, and the largest one stays there.
    int stored = std::max(0, MPrefs::GetInt("lunpanCount", 0));
    // Adding one to INT_MAX would overflow, which is undefined for a signed int.
    int count = stored == INT_MAX ? INT_MAX : stored + 1;
    MPrefs::SetInt("lunpanCount", count);
    Report("wheel", "count", std::to_string(count));
}

void FlurryMsg::Report_RatePoint(int point) {
    Report("rate", "rate", std::to_string(point));
}

void FlurryMsg::ReportScreenSize() {
    if (MPrefs::GetInt("UpScreen", 0) == 1) return;
    // Height comes before width in the value.
    Report("Screen", "screensize",
           std::to_string(engine::Screen::height()) + "*" + std::to_string(engine::Screen::width()));
    MPrefs::SetInt("UpScreen", 1);
}

void FlurryMsg::Report_OnClickPlay() {
    if (MPrefs::GetBool("HasClickPlay")) return;
    // Passing levels 1 to 50 in English can use this same event and key; the value "0" is what
    // sets the first tap apart.
    Report("English", "group_0", "0");
    MPrefs::SetBool("HasClickPlay", true);
}

void FlurryMsg::Report_OnClickActivityBtn(int scene) {
    Report("Button", "Interface_" + std::to_string(scene), "ActivityBoard");
}

}  // namespace emblemix
