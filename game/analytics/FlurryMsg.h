#pragma once
// The reporting front of the general analytics service: the one-parameter event model,
// the events held until the service is ready, and the game's event catalogue. Every
// subsystem (experiments included) sends through Report. Main thread only: callbacks from
// other threads (the ad SDK's) must be posted to the main thread before they report.
#include "engine/core/RunState.h"
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace emblemix {

// An event reported before the service was ready.
struct HeldEvent {
    std::string name;
    std::optional<std::pair<std::string, std::string>> param;  // key, value
    bool operator==(const HeldEvent&) const = default;
};

class FlurryMsg {
public:
    // Held events in report order, with and without a parameter alike, so they reach the
    // service in the order they happened.
    static constexpr engine::RunValue<std::vector<HeldEvent>> waitingList{};

    // Sends one event with one parameter now, or holds it until the service is ready.
    // An empty name is refused (logged): the service has nothing to file it under.
    static void Report(std::string_view eventName, std::string_view key, std::string_view value);
    static void Report(std::string_view eventName);
    // Sends every held event in order and clears the list. The per-frame pump calls it as
    // soon as the service is ready; Report calls it first once ready, so order holds.
    static void ReportWaitingList();

    // Level bucket of most events: (level - 1) / 50.
    static int Bucket(int level) { return (level - 1) / 50; }

    // --- level play ---
    static void OnLevelPass(const std::string& lang, int lev);
    static void OnAnswerWrong(const std::string& lang, int lev);
    static void OnBoostHint(int lev);
    static void OnBoostDelete(int lev);
    static void OnBoostTips(int lev);
    static void OnBoostSkip(int lev);
    static void OnHintUsed();
    static void OnDeleteUsed();
    static void OnTipsUsed();
    static void OnSkipUsed();

    // --- daily sign-in ---
    static void OnDailySign(int days);
    static void OnDailyClose(bool isDouble, bool isBtnActive, bool interact);

    // --- advertising ---
    static void OnRewardedAdPlayed(int from);
    static void OnVideoAdsOpen(int from);
    static void OnFullAdsOpen(std::string_view from);
    static void Report_FullAdsShow();
    static void Report_VideoAdsShow();
    static void Report_FullAdsIsReady(bool s);
    static void Report_FullAdsIsReadyAfterFirstShow(bool s);
    static void Report_FullAdsByLevel(int level);
    static void Report_VideoAdsByLevel(int level);

    // --- missions, coins, rating, wheel, screens ---
    static void Report_OnMissionDistribution(int grade, const std::string& mission);
    static void Report_OnMissionDone(int grade, const std::string& mission);
    static void Report_OnGetMissionReward(int n);
    static void Report_Coins();
    static void Report_LevelRate(int type, int level);
    static void Report_lunpan();
    static void Report_RatePoint(int point);
    // Once per installation ("UpScreen"); a second call sends nothing.
    static void ReportScreenSize();
    // The first Play tap ever ("HasClickPlay"); later calls send nothing.
    static void Report_OnClickPlay();
    static void Report_OnClickActivityBtn(int scene);
};

}  // namespace emblemix
