// The bridge to the host SDK stand-in: start-up order and time-outs, one ad creation, the
// synchronous queries and their bound, the null client, callbacks on the main thread.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/DummyConfigUtilityClient.h"
#include "sdk/HostSdk.h"
#include "tests/game/ads/AdsTestKit.h"

using namespace emblemix;

namespace {

struct AdBridge : adstest::AdsWorld {
    // Seconds of frames until the start-up callback came (the controller has then asked
    // for the interstitial and the video).
    float StartUpSeconds() {
        // StartAds runs one frame itself, and the clock is read after it, so that frame is not
        // part of the result.
        StartAds();
        float start = engine::Time::time();
        // An ASSERT cannot be used in a function that returns a value. If the callback never
        // comes, about 10 s are returned and the caller's upper bound fails as well.
        EXPECT_TRUE(RunUntil([] { return client() && client()->callbackDelivered(); }, 10));
        return engine::Time::time() - start;
    }
};

// One start-up scenario. The delays are strings because they go straight into Settings; the two
// floats bound the engine seconds until the callback.
struct StartUpCase {
    const char* name;
    bool updatePending;
    const char* updateDelay;
    const char* mediationDelay;
    float atLeast, atMost;
};

// Without a pending update the ads are created after the first frame; the callback waits
// for the mediation layer, but never past 3 s (6 s when an update is pending).
const StartUpCase kStartUps[] = {
    {"mediation ready soon", false, "1", "0.2", 0.15f, 0.5f},
    {"mediation never ready", false, "1", "500", 2.9f, 3.2f},
    {"update pending, arrives at 1 s", true, "1", "0.2", 1.1f, 1.4f},
    {"update pending, never arrives", true, "500", "500", 5.9f, 6.2f},
};

TEST_F(AdBridge, StartUpCallbackComesWithinItsTimeOuts) {
    for (const StartUpCase& c : kStartUps) {
        SCOPED_TRACE(c.name);
        // Each row needs a world of its own. The order matters: SetUp writes its own
        // adMediationInitDelay, so the row's settings must come after it, and before StartAds.
        TearDown();
        SetUp();
        Set("adConfigUpdatePending", c.updatePending ? "true" : "false");
        Set("adConfigUpdateDelay", c.updateDelay);
        Set("adMediationInitDelay", c.mediationDelay);
        float seconds = StartUpSeconds();
        // In the third row the update at 1 s plus 0.2 s of mediation gives about 1.2 s, inside 1.1
        // to 1.4. In the last row both waits of 3 s run out, which gives about 6 s.
        EXPECT_GE(seconds, c.atLeast);
        EXPECT_LE(seconds, c.atMost);
        EXPECT_EQ(client()->adCreations(), 1);
    }
}

TEST_F(AdBridge, AnUpdateAfterTheTimeOutDoesNotCreateTheAdsAgain) {
    Set("adConfigUpdatePending", "true");
    Set("adConfigUpdateDelay", "4");  // after the 3 s wait has started ad creation
    engine::LogCapture log;
    StartAds();
    // Five seconds cover both the time-out at 3 s and the late update at 4 s. The two log lines
    // prove that both happened, so the count of one below means something.
    Run(5);
    EXPECT_TRUE(log.Contains("timeout for wait config update"));
    EXPECT_TRUE(log.Contains("config center update successful"));
    EXPECT_EQ(client()->adCreations(), 1);
    EXPECT_EQ(sdk::ad::AdManager::record().creates, 1);
}

TEST_F(AdBridge, RewardedCallsRefuseBeforeAdCreation) {
    // Before the first frame the waiting routine has run its first step only: ad creation
    // has not started.
    AdManager::EnsureAdObjects();
    ASSERT_NE(client(), nullptr);
    ASSERT_FALSE(client()->adCreating);
    EXPECT_FALSE(client()->IsRewardLoaded());
    EXPECT_FALSE(client()->ShowRewardAd());
    // An empty lifecycle shows that the refused calls did not start the SDK as a side effect.
    EXPECT_TRUE(sdk::ad::AdManager::record().lifecycle.empty());
}

TEST_F(AdBridge, TheStartUpShowsTheBannerAndLoadsTheVideo) {
    Set("ads", "always");
    StartAds();
    ASSERT_TRUE(RunUntil([this] { return VideoLoaded(); }, 3));
    Frames(2);
    // A copy taken at this moment; later changes to the SDK's record do not show in it.
    auto record = sdk::ad::AdManager::record();
    EXPECT_EQ(record.testDevices.size(), 4u);
    EXPECT_EQ(record.preferedBannerSize, static_cast<int>(BannerSize::Banner_Adaptive));
    EXPECT_EQ(record.orientation, 1);
    EXPECT_EQ(record.lifecycle, (std::vector<std::string>{"onCreate", "onStart", "onResume"}));
    // The strip along the bottom, as high as the layout is told.
    EXPECT_EQ(controller()->GetBannerHeight(), 150);
    EXPECT_TRUE(client()->IsBannerLoaded());
}

TEST_F(AdBridge, TheLocalConfigurationListsTheMediationNetworkFirst) {
    auto config = nlohmann::json::parse(ConfigUtilityClient::LocalConfig());
    for (const char* format : {"banner", "inter", "_rewarded"}) {
        SCOPED_TRACE(format);
        const auto& f = config.at("ad").at(format);
        EXPECT_EQ(f.at("type"), "priority");
        // An assertion, because indexing a const JSON array past its end is undefined behaviour.
        ASSERT_EQ(f.at("ad").size(), 2u);
        EXPECT_EQ(f.at("ad")[0].at("type"), engine::Settings::Get("adMediationType"));
        EXPECT_EQ(f.at("ad")[1].at("type"), engine::Settings::Get("adPrimaryType"));
        EXPECT_EQ(f.at("ad")[1].at("id").get<std::string>().size(), 38u);
        EXPECT_EQ(f.at("ad")[0].at("id").get<std::string>().size(), 16u);
    }
}

TEST_F(AdBridge, ABannerSizeAfterInitializeIsRefused) {
    StartAds();
    engine::LogCapture log;
    client()->SetPreferedBannerSize(BannerSize::Banner_320_50);
    EXPECT_TRUE(log.Contains("SetPreferedBannerSize should called before ConfigUtilityClient.initialize()"));
    // Gives a size that was passed on in spite of the refusal a second of frames to show up in the
    // SDK's record.
    Run(1);
    EXPECT_EQ(sdk::ad::AdManager::record().preferedBannerSize, static_cast<int>(BannerSize::Banner_Adaptive));
}

TEST_F(AdBridge, TheUiThreadSleepsThroughFramesWithNothingDue) {
    Set("ads", "always");
    StartAds();
    ASSERT_TRUE(RunUntil([this] { return VideoLoaded(); }, 3));
    sdk::Activity* activity = sdk::Activity::currentActivity();
    Frames(2);
    // Loaded and shown: nothing of the network falls due, so no frame wakes its thread.
    long syncs = activity->frameSyncs();
    Frames(120);
    EXPECT_EQ(activity->frameSyncs(), syncs);

    // A timer falls due in the frame its time has passed, on the frames' clock, and work
    // posted from the game is caught up with in the next frame.
    std::atomic<bool> fired{false};
    std::atomic<float> postedAt{-1}, firedAt{-1};
    activity->runOnUiThread([activity, &fired, &postedAt, &firedAt] {
        postedAt = activity->network().now();
        activity->network().After(0.5f, [activity, &fired, &firedAt] {
            firedAt = activity->network().now();
            fired = true;
        });
    });
    float start = engine::Time::unscaledTime();
    Frames(1);
    EXPECT_EQ(activity->frameSyncs(), syncs + 1);
    EXPECT_FALSE(fired);
    EXPECT_TRUE(RunUntil([&fired] { return fired.load(); }, 1));
    EXPECT_NEAR(engine::Time::unscaledTime() - start, 0.5f, 1.5f / 60);
    EXPECT_NEAR(firedAt - postedAt, 0.5f, 1.5f / 60);
    EXPECT_LE(activity->frameSyncs(), syncs + 3);
}

TEST_F(AdBridge, AHungUiThreadCostsABoundedWaitAndAnswersFalse) {
    Set("ads", "always");
    Set("adQueryTimeoutMs", "150");
    StartAds();
    // The video has to be loaded first, so that the false answer below can only come from the
    // time-out.
    ASSERT_TRUE(RunUntil([this] { return VideoLoaded(); }, 3));

    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    // Blocks the UI thread until release is set. The task uses the test's locals by reference, so
    // it has to be let go before the test ends. The predicate covers spurious wake-ups and a
    // release that comes before the wait.
    sdk::Activity::currentActivity()->runOnUiThread([&] {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return release; });
    });
    engine::LogCapture log;
    // Real time, not engine time: the query blocks inside one call, and no frames pass meanwhile.
    auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(client()->IsRewardLoaded());
    auto waited = std::chrono::steady_clock::now() - before;
    // The limit is set to 150 ms; 10 ms of slack allow for timer rounding, and the upper bound is
    // loose for slow machines.
    EXPECT_GE(waited, std::chrono::milliseconds(140));
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_TRUE(log.Contains("did not answer"));
    {
        // Set under the lock, so the waiter cannot check the flag, miss the notification and then
        // sleep on.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    // The late answer is dropped; the next query answers truly.
    EXPECT_TRUE(client()->IsRewardLoaded());
}

TEST_F(AdBridge, CallbacksReachGameCodeOnTheMainThreadInOrder) {
    Set("ads", "always");
    StartAds();
    ASSERT_TRUE(RunUntil([this] { return VideoLoaded(); }, 3));
    const auto main = std::this_thread::get_id();
    std::vector<std::string> seen;
    bool offMain = false;
    // Makes a listener that records its name and its thread. The name is captured by value,
    // because the parameter is gone by the time the listener runs.
    auto note = [&](const char* what) {
        return [&, what] {
            if (std::this_thread::get_id() != main) offMain = true;
            seen.push_back(what);
        };
    };
    // The listeners are added after the first video has loaded, so the one "loaded" expected below
    // belongs to the next video.
    auto& l = *client()->rewardListener;
    l.OnShow.Add([&](AdLoadedEventArgs) { note("show")(); });
    l.OnFinishWithReward.Add(note("reward"));
    l.OnDismiss.Add(note("dismiss"));
    l.OnSuccess.Add(note("loaded"));

    ASSERT_TRUE(client()->ShowRewardAd());
    ASSERT_TRUE(RunUntil([] { return Placeholder() != nullptr; }, 1));
    // Longer than the 2 s a video lasts in this kit, so closing it afterwards still earns the
    // reward.
    Run(2.2f);
    Placeholder()->Close();
    Run(1.5f);  // the next video loads after 0.5 s
    EXPECT_FALSE(offMain);
    EXPECT_EQ(seen, (std::vector<std::string>{"show", "reward", "dismiss", "loaded"}));
}

TEST_F(AdBridge, SdkCallsOffTheUiThreadAreRefused) {
    StartAds();
    engine::LogCapture log;
    // The test body runs on the main thread, which is not the SDK's UI thread.
    EXPECT_FALSE(sdk::ad::AdManager::isRewardAdLoaded());
    EXPECT_TRUE(log.Contains("must be called on the UI thread"));
}

TEST_F(AdBridge, AdsOffUseTheNullClient) {
    Set("ads", "off");
    StartAds();
    auto* dummy = dynamic_cast<DummyConfigUtilityClient*>(controller()->client.get());
    ASSERT_NE(dummy, nullptr);
    Run(1);
    EXPECT_FALSE(AdManager::RewardedVideoLoaded());
    EXPECT_FALSE(AdManager::RewardedVideoLoadable());
    EXPECT_FALSE(rules()->interAdIsLoaded());
    // The same height as with the real client, so the layout does not depend on whether ads are
    // on.
    EXPECT_EQ(controller()->GetBannerHeight(), 150);
    EXPECT_EQ(dummy->BannerADID, std::vector<std::string>{"dummyid"});
}

TEST_F(AdBridge, ANetworkThatNeverFillsKeepsVideosUnloadable) {
    Set("ads", "never");
    StartAds();
    // Well past the 0.5 s load delay, so a video that could load would have done so.
    Run(3);
    EXPECT_FALSE(AdManager::RewardedVideoLoaded());
    EXPECT_FALSE(AdManager::RewardedVideoLoadable());
    EXPECT_FALSE(rules()->interAdIsLoaded());
}

TEST_F(AdBridge, TheFillRateDecidesWhatLoads) {
    Set("adFillRate", "0");
    StartAds();
    Run(2);
    EXPECT_FALSE(AdManager::RewardedVideoLoaded());
    // A new world brings adFillRate back to its default, so the failure rate alone decides the
    // next part. The last world is left for GoogleTest's own TearDown.
    TearDown();
    SetUp();
    Set("adFailureRate", "1");
    StartAds();
    Run(2);
    EXPECT_FALSE(AdManager::RewardedVideoLoaded());
    TearDown();
    SetUp();
    StartAds();  // fill rate 1 by default: a player's videos work
    EXPECT_TRUE(RunUntil([this] { return VideoLoaded(); }, 2));
}

}  // namespace
