// The daily trivia: which question is asked, the quiz played through in the "Trivia" scene,
// the countdown held while the game is away, and the day's star record.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/app/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSettings.h"
#include "game/analytics/FlurryMsg.h"
#include "game/daily/DailyChallenge.h"
#include "game/profile/MPrefs.h"
#include "game/scenes/Scenes.h"
#include "game/rewards/WacthAds.h"
#include "game/trivia/Trivia.h"
#include "game/panels/PanelManager.h"
#include "sdk/Activity.h"
#include "sdk/SimulatedAd.h"
#include "tests/game/support/TestWorld.h"

using namespace emblemix;

namespace {

// A question needs five tab-separated fields. Row 1 loses its sixth field, row 2 has only three
// and is skipped, row 3 loses its carriage return so that its last field is exactly "w2", and the
// blank line stops the parser before row 4. Two questions remain.
TEST(TriviaFile, ShortLinesAreSkippedAndAnEmptyLineEndsTheList) {
    auto list = TriviaChontrol::ParseQuestions(
        "1\tQ one\tright\twrong\twrong2\textra\n"
        "2\ttoo short\tx\n"
        "3\tQ three\tr\tw\tw2\r\n"
        "\n"
        "4\tafter the end\tr\tw\tw2\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], (std::vector<std::string>{"1", "Q one", "right", "wrong", "wrong2"}));
    EXPECT_EQ(list[1][0], "3");
    EXPECT_EQ(list[1][4], "w2");
}

// Plays the quiz by stepping the runtime at 60 frames a second and clicking the options directly.
// The helpers work on the scene's single quiz, so a test calls Open before it uses them.
class TriviaWorld : public emblemix::testing::TestWorld {
protected:
    // The date is set in the constructor because the base SetUp already hands it to the clock. The
    // tests below look for the star record under this day, 2026-3-10.
    TriviaWorld() : TestWorld("trivia") { now = {2026, 3, 10, 10, 0, 0}; }

    void SetUp() override {
        // Logging goes quiet before the base class starts the run and comes back only after it has
        // ended, so start-up and shutdown are covered as well.
        engine::Log::SetQuiet(true);
        TestWorld::SetUp();
    }
    void TearDown() override {
        TestWorld::TearDown();
        engine::Log::SetQuiet(false);
    }
    void StartRun() override {
        // The base call comes first because it creates the Runtime. Being an override, this also
        // serves RestartRun, so a restarted run has its scenes and screen size again.
        TestWorld::StartRun();
        engine::Screen::SetSize(1080, 1920);
        RegisterScenes();
    }

    void Open() {
        // The cipher key of the question files is a setting.
        ASSERT_TRUE(engine::Settings::LoadFile((resources / "settings.json").string()));
        MPrefs::SetString("Language", "English");
        // Starting from zero lets the tests compare the coin total with the reward itself.
        MPrefs::SetInt("Total Coin", 0);
        MPrefs::SetInt("Tutorial Step", -1);
        engine::SceneManager::LoadSceneNow("Trivia");
        Run(0.1f);
        ASSERT_NE(quiz(), nullptr);
        ASSERT_GE(quiz()->CategoryDic.size(), 450u);
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++) rt->Step(1.0f / 60);
    }
    // Adding a half rounds to the nearest frame, so a product just under a whole number loses
    // none: 0.1 s is 6 frames and 1.2 s is 72.
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static TriviaChontrol* quiz() { return TriviaChontrol::single; }
    // Asks the quiz which option is right, so no test depends on the order in which the answers
    // are laid out. The result is null if no option matches, and Answer needs a real one.
    static Option* RightOption() {
        for (Option* o : quiz()->OptionsList)
            if (quiz()->isOptionRight(o)) return o;
        return nullptr;
    }
    static Option* WrongOption() {
        for (Option* o : quiz()->OptionsList)
            if (!quiz()->isOptionRight(o)) return o;
        return nullptr;
    }
    // One answer takes 1.3 s of game time: 60 frames before the click and 18 after it, by which
    // time the next question is up.
    void Answer(Option* o) {
        Run(1.0f);  // the options have grown in
        ASSERT_TRUE(quiz()->isStart);
        o->OnClickOption();
        Run(0.3f);
    }
    // The panel object already exists while the quiz is being played, so a non-null single is not
    // enough; it must also be active together with its parents.
    static bool EndShown() {
        return EndPanel::single && EndPanel::single->gameObject()->activeInHierarchy();
    }
};

// A stored position from 0 to length - 1 is used as it is, and an empty list gives -1. Past the
// end, the draw leaves out 100 questions at either end: 450 questions give 100 to 349, and 201
// give only 100. With 200 that middle would be empty, so the whole list is used.
TEST_F(TriviaWorld, TheIndexIsTheStoredPositionWhileInTheListElseARandomOneFromTheMiddle) {
    // A fixed seed makes the 400 draws of each case the same on every test run.
    engine::Random::InitState(3);
    EXPECT_EQ(TriviaChontrol::PickIndex(0, 450), 0);
    EXPECT_EQ(TriviaChontrol::PickIndex(449, 450), 449);
    EXPECT_EQ(TriviaChontrol::PickIndex(5, 0), -1);
    struct Case {
        int stored, length, lo, hi;
    } cases[] = {
        {450, 450, 100, 350},  // exhausted: 100 up to length - 100
        {900, 450, 100, 350},
        {201, 201, 100, 101},  // the smallest list with a middle
        {150, 150, 0, 150},    // no middle: the whole list
        {200, 200, 0, 200},
    };
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; i++) {
            int got = TriviaChontrol::PickIndex(c.stored, c.length);
            ASSERT_GE(got, c.lo) << c.stored << "/" << c.length;
            ASSERT_LT(got, c.hi) << c.stored << "/" << c.length;
            seen.insert(got);
        }
        // The draws must spread out, not merely stay in range. A range of 250 is capped at 50 and
        // so needs more than 25 different values; the range of one value needs more than 0.
        EXPECT_GT(seen.size(), std::min(c.hi - c.lo, 50) / 2) << c.stored << "/" << c.length;
    }
}

TEST_F(TriviaWorld, ThreeRightAnswersGiveThreeStarsAndThirtyCoins) {
    Open();
    EXPECT_EQ(quiz()->questionJindu->text(), "1 / 3");
    Answer(RightOption());
    EXPECT_EQ(quiz()->questionJindu->text(), "2 / 3");
    Answer(RightOption());
    EXPECT_EQ(quiz()->questionJindu->text(), "3 / 3");
    Answer(RightOption());
    // The end panel comes a little after the last answer, so the checks wait for it.
    Run(1.2f);
    EXPECT_EQ(quiz()->point_count, 3);
    EXPECT_EQ(DailyChallenge::GetHistoryWithDate(2026, 3, 10), 3);
    EXPECT_EQ(MPrefs::GetInt(TriviaChontrol::kIndexKey), 3);
    ASSERT_TRUE(EndShown());
    // Each right answer is worth 10 coins. They are only owed at this point; Collect below adds
    // them to the total.
    EXPECT_EQ(EndPanel::single->reward, 30);
    for (auto* star : EndPanel::single->stars) EXPECT_EQ(star->sprite(), EndPanel::single->star_Normal);
    // The countdown stopped with the last answer.
    int left = quiz()->timeLeft;
    Run(3);
    EXPECT_EQ(quiz()->timeLeft, left);
    EndPanel::single->Collect();
    EXPECT_EQ(MPrefs::GetInt("Total Coin"), 30);
}

// A chosen answer shows a tick or a cross as well as its colour (a wrong one also marks the
// right answer) until the next question comes, unmarked.
TEST_F(TriviaWorld, AnswersShowAMarkAsWellAsAColour) {
    Open();
    // The pair holds the right mark first and the wrong mark second.
    const auto marks = [](Option* o) {
        return std::make_pair(o->rightMark->activeSelf(), o->wrongMark->activeSelf());
    };
    Run(1.0f);
    Option* right = RightOption();
    Option* wrong = WrongOption();
    EXPECT_EQ(marks(right), std::make_pair(false, false));
    // No frame runs between the click and the checks, so the colour and both marks have to be set
    // within the click itself.
    wrong->OnClickOption();
    EXPECT_EQ(wrong->optionBtn->sprite(), wrong->red);
    EXPECT_EQ(marks(wrong), std::make_pair(false, true));
    EXPECT_EQ(marks(right), std::make_pair(true, false));
    Run(0.5f);
    ASSERT_EQ(quiz()->questionJindu->text(), "2 / 3");
    for (Option* o : quiz()->OptionsList) EXPECT_EQ(marks(o), std::make_pair(false, false));
    Run(1.0f);
    // The right option is looked up again because the earlier pointers belong to the previous
    // question's answers.
    RightOption()->OnClickOption();
    EXPECT_EQ(marks(RightOption()), std::make_pair(true, false));
}

TEST_F(TriviaWorld, TheEndPanelsWordsSayHowWellItWent) {
    Open();
    struct Case {
        int stars;
        const char* words;
    } cases[] = {{3, "Perfect! All three right!"}, {2, "Well done!"}, {1, "Good try!"}, {0, "Better luck next time!"}};
    for (const Case& c : cases) {
        // SetPoint is called directly, so the four results are checked without playing four
        // quizzes.
        EndPanel::single->SetPoint(c.stars);
        EXPECT_EQ(EndPanel::single->centerSqur->text(), c.words) << c.stars;
    }
}

TEST_F(TriviaWorld, AReplayWithFewerStarsKeepsTheRecordAndNoRightAnswerPaysFive) {
    DailyChallenge::day = 0;
    // The record of 2 stars is in place before the quiz opens. Three wrong answers then score 0,
    // which must not replace it, and the reward is a flat 5 coins rather than nothing.
    MPrefs::SetInt(DailyChallenge::HistoryKey(2026, 3, 10), 2);
    Open();
    for (int i = 0; i < 3; i++) Answer(WrongOption());
    Run(1.2f);
    EXPECT_EQ(DailyChallenge::GetHistoryWithDate(2026, 3, 10), 2);
    ASSERT_TRUE(EndShown());
    EXPECT_EQ(EndPanel::single->reward, 5);
    for (auto* star : EndPanel::single->stars) EXPECT_EQ(star->sprite(), EndPanel::single->star_Grey);
}

TEST_F(TriviaWorld, AnExhaustedListAsksRandomQuestionsAndKeepsTheStoredPosition) {
    // A position far beyond the end of the list forces the random pick, which must come from the
    // middle and must not be written back.
    MPrefs::SetInt(TriviaChontrol::kIndexKey, 100000);
    Open();
    EXPECT_GE(quiz()->index, 100);
    EXPECT_LT(quiz()->index, static_cast<int>(quiz()->CategoryDic.size()) - 100);
    EXPECT_EQ(MPrefs::GetInt(TriviaChontrol::kIndexKey), 100000);
}

TEST_F(TriviaWorld, LosingFocusHoldsTheCountdownAndTimeUpEndsTheQuiz) {
    Open();
    Run(3);
    int left = quiz()->timeLeft;
    EXPECT_LT(left, TriviaChontrol::limitTime());
    quiz()->OnApplicationFocus(false);
    // A full minute passes without focus, and the remaining time must not move at all.
    Run(60);
    EXPECT_EQ(quiz()->timeLeft, left);
    EXPECT_FALSE(EndShown());
    quiz()->OnApplicationFocus(true);
    Answer(RightOption());
    // The answer has already used up 1.3 s, so this many more seconds surely outlast the
    // countdown. One right answer then gives 10 coins and one star.
    Run(static_cast<float>(left) + 2);
    EXPECT_TRUE(quiz()->isTimeup);
    ASSERT_TRUE(EndShown());
    EXPECT_EQ(EndPanel::single->reward, 10);
    EXPECT_EQ(DailyChallenge::GetHistoryWithDate(2026, 3, 10), 1);
    // After time-up the home button does nothing: the end panel is the way on.
    quiz()->BackToHome();
    Run(0.5f);
    // The quiz still exists half a second later, so the scene was not left.
    EXPECT_NE(TriviaChontrol::single, nullptr);
}

// A refused value leaves the record as it was: -1 stands for no record, and 4 leaves the 3 in
// place. The last case stores 2 over 3, so this setter does not itself keep the better result.
TEST_F(TriviaWorld, StarRecordsTakeOnlyZeroToThreeStars) {
    struct Case {
        int point;
        bool stored;
    } cases[] = {{-1, false}, {0, true}, {3, true}, {4, false}, {2, true}};
    int expected = -1;
    for (const Case& c : cases) {
        // A new capture for each case keeps an earlier refusal's message from counting for a later
        // one.
        engine::LogCapture log;
        EXPECT_EQ(DailyChallenge::SetHistoryWithDate(c.point, 2026, 2, 28), c.stored) << c.point;
        if (c.stored) expected = c.point;
        EXPECT_EQ(DailyChallenge::GetHistoryWithDate(2026, 2, 28), expected) << c.point;
        EXPECT_EQ(log.Contains("SAVE HISTORY ERROR : this point " + std::to_string(c.point) + " of 2026_2_28 is not standard"),
                  !c.stored)
            << log.Text();
    }
    EXPECT_EQ(DailyChallenge::HistoryKey(2026, 3, 7), "DailyChallenge_2026_3_7");
    EXPECT_EQ(DailyChallenge::GetHistoryWithDate(2026, 3, 7), -1);
}

}  // namespace

namespace {

// The quiz with the simulated ads filling every request, as a player with a connection
// meets it: an interstitial at the end, a video on the end panel.
class TriviaWithAds : public TriviaWorld {
protected:
    void TearDown() override {
        // Empty functions replace the ad hooks before the base class ends the run, so nothing set
        // for this test is called by a later one.
        rewardedvideo::SetLoadedQuery({});
        rewardedvideo::SetRequestHandler({});
        TriviaWorld::TearDown();
    }
    void OpenWithAds() {
        RegisterAdSettings();
        Open();
        // These values are set after Open, because Open loads the settings file and could
        // otherwise overwrite them.
        engine::Settings::Set("ads", "always");
        engine::Settings::Set("adLoadDelay", "0.5");
        engine::Settings::Set("adSeconds", "2");
        engine::Settings::Set("adMediationInitDelay", "0.2");
        AdManager::EnsureAdObjects();
        // The two delays add up to 0.7 s, so 3 s leaves ample room for both kinds of ad to load.
        ASSERT_TRUE(RunUntil([] { return AdManager::RewardedVideoLoaded() && AdManager::instance->interAdIsLoaded(); }, 3));
    }
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame and one met by the final frame still counts.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); i++) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static sdk::SimulatedAd* Showing() {
        auto* a = sdk::Activity::currentActivity();
        return a ? a->showingAd() : nullptr;
    }
    // How often an event with this value was reported: held for the service, or sent.
    int Reported(const std::string& name, const std::string& value) const {
        int n = 0;
        // An event still waiting is found here and a written one in the file below, so the count
        // does not depend on whether the service has started.
        for (const HeldEvent& e : FlurryMsg::waitingList)
            if (e.name == name && e.param && e.param->second == value) n++;
        std::ifstream in(data / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["name"] != name) continue;
            for (const auto& [key, v] : event["params"].items())
                if (v == value) n++;
        }
        return n;
    }
};

TEST_F(TriviaWithAds, TheEndReportsItsInterstitialOnce) {
    OpenWithAds();
    ASSERT_EQ(Reported("AdsSource", "DailyChallenge"), 0);
    for (int i = 0; i < 3; i++) Answer(RightOption());
    ASSERT_TRUE(RunUntil([] { return Showing() != nullptr; }, 1));
    EXPECT_EQ(Reported("FullAdsIsReady", "yes"), 1);
    EXPECT_EQ(Reported("FullAdsIsReadyAfterFirstShow", "yes"), 1);
    EXPECT_EQ(Reported("AdsSource", "DailyChallenge"), 1);
    EXPECT_EQ(Reported("FullAdsIsReady", "no"), 0);
}

// The three right answers owe 30 coins, and the video pays 15 at once. The total must stay at 15
// through all three passes, and Collect then brings it to 45.
TEST_F(TriviaWithAds, TheEndPanelsVideoPaysOnce) {
    OpenWithAds();
    MPrefs::SetInt("Total Coin", 0);
    for (int i = 0; i < 3; i++) Answer(RightOption());
    ASSERT_TRUE(RunUntil([] { return Showing() != nullptr; }, 1));
    // The ad lasts 2 s, so it has run its full length when it is closed.
    Run(2.1f);
    Showing()->Close();
    ASSERT_TRUE(RunUntil([] { return EndShown() && AdManager::RewardedVideoLoaded(); }, 3));
    ASSERT_TRUE(EndPanel::single->adGroup->activeSelf());
    auto* adbtn = EndPanel::single->adGroup->transform()->Find("adbtn")->gameObject()->GetComponent<engine::Button>();
    for (int watch = 0; watch < 3; watch++) {
        SCOPED_TRACE(watch);
        ASSERT_TRUE(RunUntil([] { return AdManager::RewardedVideoLoaded(); }, 3));
        EndPanel::single->WatchAds();
        // From the second pass on, the panel's button must open no ad, so one is requested
        // directly to show that the payment itself is also limited to once.
        if (watch > 0) {
            Frames(5);
            EXPECT_EQ(Showing(), nullptr);
            // A video of the panel's placement that gets through anyway pays nothing more.
            rewardedvideo::UserChoseToWatchAd(reward_reason::kDailyEndPanel);
        }
        ASSERT_TRUE(RunUntil([] { return Showing() != nullptr; }, 1));
        Run(2.1f);
        Showing()->Close();
        Run(2.0f);
        EXPECT_EQ(MPrefs::GetInt("Total Coin"), 15);
        EXPECT_FALSE(adbtn->interactable());
    }
    EndPanel::single->Collect();
    Run(0.5f);
    EXPECT_EQ(MPrefs::GetInt("Total Coin"), 45);
}

}  // namespace
