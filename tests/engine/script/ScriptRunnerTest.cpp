/*
 * Runs script text through a ScriptRunner against a small live UI scene and checks exit codes,
 * failure messages and the effects left behind. Word splitting and load-time rejection are tested
 * without a scene; the other tests share a fixture that builds one and opens a preferences store
 * in a temporary folder. Its Run helper loads a script, alternates runner ticks with engine frames
 * and keeps the failure text. Scene, store and click count carry over between Run calls of one
 * test. Exit code 0 is success, 1 a step that did not hold, 2 a bad argument met while running.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/script/ScriptRunner.h"
#include "engine/script/Targets.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestHttpServer.h"

using namespace engine;

TEST(ScriptWords, SplitLikeAShell) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    } cases[] = {
        {"tap Canvas/Button", {"tap", "Canvas/Button"}},
        {"set-kv \"Tutorial Step\" -1", {"set-kv", "Tutorial Step", "-1"}},
        {"set-kv Date '12/22/2026 09:00:00'", {"set-kv", "Date", "12/22/2026 09:00:00"}},
        {"expect-text Title \"say \\\"hi\\\"\"", {"expect-text", "Title", "say \"hi\""}},
        {"  wait   1.5  # a comment", {"wait", "1.5"}},
        {"expect-text A a#b", {"expect-text", "A", "a#b"}},
        {"expect-text A \"\"", {"expect-text", "A", ""}},
        {"# only a comment", {}},
    };
    // A # opens a comment where a word would begin, so a#b stays whole. Empty quotes still make a
    // word, which is why the row with "" expects three. A pure comment line succeeds with no
    // words, unlike the open quote below, which gives no word list at all.
    for (auto& c : cases) {
        auto words = SplitWords(c.line);
        ASSERT_TRUE(words) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    EXPECT_FALSE(SplitWords("set-kv \"open"));
}

TEST(ScriptLoad, RejectsBadScriptsBeforeRunning) {
    // These fail on an unknown command, on too few arguments (three rows) or on an unclosed quote.
    // The error must start its position with the name given to LoadText and the line number, hence
    // t.script:1: for one-line scripts.
    const char* bad[] = {"jump A", "wait", "tapxy 1", "expect-kv A", "set-kv \"x"};
    for (const char* text : bad) {
        ScriptRunner runner;
        std::string error;
        EXPECT_FALSE(runner.LoadText(text, "t.script", error)) << text;
        EXPECT_NE(error.find("t.script:1:"), std::string::npos) << error;
    }
}

namespace {

class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep test processes that run side by side out of each other's
        // folder; the remove_all clears leftovers should an id be reused.
        dir = std::filesystem::temp_directory_path() / ("emblemix-script-" + std::to_string(::getpid()) + "-" +
                                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(Prefs::Open((dir / "prefs.db").string()));
        Screen::SetSize(540, 960);
        EventSystem::Get();
        auto* root = GameObject::CreateUI("Canvas");
        root->AddComponent<Canvas>();
        auto* panel = GameObject::CreateUI("Panel", root->transform());
        auto* go = GameObject::CreateUI("Button", panel->transform());
        static_cast<RectTransform*>(go->transform())->SetSizeDelta({300, 120});
        go->AddComponent<Image>();
        // The handler counts into the fixture, so clicks adds up over every Run call in the same
        // test.
        go->AddComponent<Button>()->onClick.Add([this] { clicks++; });
        auto* label = GameObject::CreateUI("Label", go->transform());
        label->AddComponent<Text>()->SetText("<color=#ff0000>Go</color>");
        // The label lies over the button, so it is taken out of raycasts and a pointer there finds
        // the button's own image.
        label->GetComponent<Text>()->SetRaycastTarget(false);
        hidden = GameObject::CreateUI("Hidden", root->transform());
        hidden->SetActive(false);
        rt.Step(1 / 60.f);
    }
    void TearDown() override {
        // The store is closed before its folder is deleted, so the database file is not removed
        // while open.
        Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    // Runs the script to its end (at most `maxFrames`), returning the exit code.
    int Run(const std::string& text, int maxFrames = 2000) {
        // The runner lives for this call only, so its failure text is copied out before returning.
        // Tick comes before Step: the engine advances one frame after each tick that asks for
        // more. The default cap of 2000 frames is about 33 seconds of engine time. A failed load
        // is a non-fatal check because the fatal ASSERT macros cannot be used in a function that
        // returns a value.
        ScriptRunner runner;
        std::string error;
        EXPECT_TRUE(runner.LoadText(text, "t.script", error)) << error;
        for (int i = 0; i < maxFrames && runner.Tick(); i++) rt.Step(1 / 60.f);
        failure = runner.failure();
        return runner.exitCode();
    }
    // Declared first, so it is built before the other members and destroyed after them.
    Runtime rt;
    std::filesystem::path dir;
    GameObject* hidden = nullptr;
    int clicks = 0;
    std::string failure;
};

}  // namespace

TEST_F(ScriptFixture, TapsReachTheButtonThroughTheRealPointerPath) {
    // Three clicks are expected from three ways of aiming: a path, a component class and raw
    // coordinates.
    EXPECT_EQ(Run("tap Panel/Button\ntap @Button\ntapxy 540 960\n"), 0) << failure;
    EXPECT_EQ(clicks, 3);
}

TEST_F(ScriptFixture, TargetsByPathSuffixClassAndInactiveObjects) {
    // A path may start below the root but may not skip a level: Button/Label resolves, Panel/Label
    // does not, because Button stands between them. Inactive objects stay out of reach unless the
    // second argument is true.
    EXPECT_EQ(ResolveTarget("Canvas/Panel/Button")->name(), "Button");
    EXPECT_EQ(ResolveTarget("Button/Label")->name(), "Label");
    EXPECT_EQ(ResolveTarget("@Button/Label")->name(), "Label");
    EXPECT_EQ(ResolveTarget("Hidden"), nullptr);
    EXPECT_EQ(ResolveTarget("Hidden", true), hidden);
    EXPECT_EQ(ResolveTarget("Panel/Label"), nullptr);
    // A missing object counts as inactive, so the check on Missing passes with 0.
    EXPECT_EQ(Run("expect-active Hidden 0\nexpect-active Missing 0\nexpect-active Panel/Button 1\n"), 0) << failure;
}

namespace {
// A behaviour that takes another's place answers to both names.
class StandIn : public Behaviour {
public:
    const char* ScriptAlias() const override { return "Original"; }
};
}  // namespace

TEST_F(ScriptFixture, ABehaviourIsReachedByItsClassOrItsAlias) {
    auto* go = GameObject::CreateUI("StandInObject", ResolveTarget("Canvas/Panel")->transform());
    go->AddComponent<StandIn>();
    // Class and alias are compared as whole names, so the prefix Origin finds nothing, and the
    // base class name Behaviour does not stand for its subclasses.
    EXPECT_EQ(ResolveTarget("@StandIn"), go);
    EXPECT_EQ(ResolveTarget("@Original"), go);
    EXPECT_EQ(ResolveTarget("@Origin"), nullptr);
    EXPECT_EQ(ResolveTarget("@Behaviour"), nullptr);
}

TEST_F(ScriptFixture, KeyValueCommandsKeepTypes) {
    // Without a type word the value decides: 15 is stored as an int and the date as a string. Code
    // needs the explicit string type, since 007 kept as a number would lose its zeros.
    EXPECT_EQ(Run("set-kv \"Total Coin\" 15\nset-kv Ratio 0.5 float\nset-kv Code 007 string\n"
                  "set-kv Date \"12/22/2026 09:00:00\"\n"
                  "expect-kv \"Total Coin\" 15\nexpect-kv Ratio 0.5\nexpect-kv Code 007\n"),
              0)
        << failure;
    EXPECT_EQ(Prefs::GetInt("Total Coin"), 15);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("Ratio"), 0.5f);
    EXPECT_EQ(Prefs::GetString("Code"), "007");
    EXPECT_EQ(Prefs::GetString("Date"), "12/22/2026 09:00:00");
}

TEST_F(ScriptFixture, FailedExpectationsSayWhatDiffered) {
    struct Case {
        std::string script;
        std::string message;
    } cases[] = {
        {"expect-kv Coins 3", "expect-kv Coins: expected \"3\", got \"(missing)\""},
        {"expect-text Label Stop", "expected \"Stop\", got \"<color=#ff0000>Go</color>\""},
        {"expect-active Hidden 1", "expect-active Hidden: expected 1, got 0"},
        {"tap Nowhere", "tap: no active object \"Nowhere\""},
        {"expect-sound fail", "expect-sound fail: not played"},
    };
    // Exit code 1 marks a check that failed at run time. The message for Label quotes the raw text
    // with its tags, although the comparison itself leaves the tags out.
    for (auto& c : cases) {
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_NE(failure.find(c.message), std::string::npos) << failure;
        EXPECT_NE(failure.find("t.script:1:"), std::string::npos) << failure;
    }
    EXPECT_EQ(Run("expect-text Label Go"), 0) << failure;  // tags don't count

    // What the player sees: a closing tag with nothing to close is drawn, so it counts.
    GameObject::Find("Label")->GetComponent<Text>()->SetText("a</b>b");
    EXPECT_EQ(Run("expect-text Label a</b>b"), 0) << failure;
    EXPECT_EQ(Run("expect-text Label ab"), 1);
}

TEST_F(ScriptFixture, WaitsCountFramesAndTime) {
    int start = Time::frameCount();
    EXPECT_EQ(Run("frames 10\nwait 0.5\n"), 0);
    // Ten counted frames plus 0.5 s at 1/60 s per step, which is 30 frames, make 40. One frame of
    // slack absorbs rounding in the summed time.
    EXPECT_NEAR(Time::frameCount() - start, 40, 1);
}

// A number beyond what a command can take is a script error, not an endless wait, a clock
// thrown past any date or millions of pointer events.
TEST_F(ScriptFixture, NumbersBeyondACommandsRangeAreScriptErrors) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"wait inf", "wait wants seconds"},
        {"wait nan", "wait wants seconds"},
        {"wait-net 1e300", "wait-net wants seconds"},
        {"wait-net 86401", "wait-net wants seconds"},
        {"frames 99999999999", "frames wants a count"},
        {"drag 0 0 10 10 1000", "drag wants seconds last"},
        {"clock +1e300s", "clock wants"},
        {"clock +400000d", "clock wants"},
        {"clock nan", "clock wants"},
    };
    // Run also checks that loading succeeds, so these lines must pass the loader and be refused
    // when executed, with code 2 rather than 1.
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_NE(failure.find(c.message), std::string::npos) << c.script << ": " << failure;
    }
    // Large values inside the limits still work. The two clock moves cancel out, leaving no net
    // shift for what follows.
    EXPECT_EQ(Run("clock +300000d\nclock -300000d\ndrag 0 0 10 10 1\nwait-net 0.1\n"), 0) << failure;
}

// wait-net goes on once nothing is in flight, and fails when a request outlasts its time.
TEST_F(ScriptFixture, WaitNetWaitsForRequestsInFlightAndNoLonger) {
    int start = Time::frameCount();
    EXPECT_EQ(Run("wait-net\n"), 0) << failure;
    EXPECT_LT(Time::frameCount() - start, 10);

    testsupport::TestHttpServer server;
    server.SetFault(testsupport::TestHttpServer::Fault::Silent);
    auto request = HttpRequest::Get(server.Url("/never"), 30);
    auto began = std::chrono::steady_clock::now();
    // The wait is measured in real time, while the frames here run unpaced. The default 2000 could
    // be used up before 0.3 s has passed, so the cap is raised far above it.
    EXPECT_EQ(Run("wait-net 0.3\n", 1000000), 1);
    EXPECT_NE(failure.find("wait-net"), std::string::npos) << failure;
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(300));
    // Letting go of the request ends its time in flight, so the next wait-net can succeed although
    // the server never answered.
    request.reset();
    EXPECT_EQ(Run("wait-net 5\n"), 0) << failure;
}

TEST_F(ScriptFixture, TypeFeedsKeysAndText) {
    std::string typed;
    struct Reader : Behaviour {
        std::string* out = nullptr;
        // The key check comes before the text, so "[A]abc" shows that the key press for A arrived
        // no later than the typed letter. Backspace must add nothing to the input string.
        void Update() override {
            if (Input::GetKeyDown(KeyCode::A)) *out += "[A]";
            *out += Input::inputString();
        }
    };
    // The pointer is set before any frame runs, because Update writes through it unchecked.
    GameObject::Create("reader")->AddComponent<Reader>()->out = &typed;
    EXPECT_EQ(Run("type abc\nkey Backspace\n"), 0);
    EXPECT_EQ(typed, "[A]abc");
}

TEST_F(ScriptFixture, ResizeChangesTheScreenAndTapsFollow) {
    int version = Screen::sizeVersion();
    EXPECT_EQ(Run("resize 900 600\ntap Button\n"), 0) << failure;
    EXPECT_EQ(Screen::width(), 900);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_EQ(Screen::sizeVersion(), version + 1);
    EXPECT_EQ(clicks, 1) << "the tap lands on the button at its new place";
    EXPECT_EQ(Run("resize 900 600\n"), 0);
    EXPECT_EQ(Screen::sizeVersion(), version + 1) << "the same size is no change";
    // A refused resize must leave the earlier size in place, so the width is still 900 after each
    // one.
    for (const char* bad : {"resize 0 600\n", "resize 900 tall\n", "resize 20000 600\n"}) {
        EXPECT_EQ(Run(bad), 2) << bad;
        EXPECT_EQ(Screen::width(), 900) << bad;
    }
}
