// The test builds' overlays (the analytics log, the log panel, the frame-rate line).
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/profile/GameDataStore.h"
#include "game/diagnostics/Diagnostics.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;
using engine::LogLevel;

namespace {

// Info is written as "Log", not "Info". The overlay tests below compare whole collected texts
// built from such lines, so a change of format breaks them too.
TEST(DiagnosticsLines, AreTheTypeNameTheMessageAndALineBreak) {
    EXPECT_EQ(diagnostics::Line(LogLevel::Info, "FlurryMsg Play"), "Log : FlurryMsg Play\n");
    EXPECT_EQ(diagnostics::Line(LogLevel::Warning, "w"), "Warning : w\n");
    EXPECT_EQ(diagnostics::Line(LogLevel::Error, "e"), "Error : e\n");
}

struct KindCase {
    const char* message;
    bool analytics;  // the analytics log takes it
    bool panel;      // the log panel takes it
};

class MessageKinds : public ::testing::TestWithParam<KindCase> {};

// "a DebugMessage here" shows that the panel finds that word beyond the start of a message, and
// the lower-case row that matching minds the case.
TEST_P(MessageKinds, GoToTheOverlaysThatShowThem) {
    const KindCase& c = GetParam();
    EXPECT_EQ(diagnostics::IsAnalytics(c.message), c.analytics) << c.message;
    EXPECT_EQ(diagnostics::IsPanelMessage(c.message), c.panel) << c.message;
}

INSTANTIATE_TEST_SUITE_P(Diagnostics, MessageKinds,
                         ::testing::Values(KindCase{"FlurryMsg English : group_0 = 0", true, true},
                                           KindCase{"SocialEvent click rewarded", false, true},
                                           KindCase{"a DebugMessage here", false, true},
                                           KindCase{"Level :5", false, false},
                                           KindCase{"flurrymsg in lower case", false, false}));

// Format takes seconds per frame: 0.05 gives 0.05 * 1000 = 50.0 ms and 1 / 0.05 = 20 fps.
TEST(FrameRate, ReadsMillisecondsAndFramesPerSecond) {
    EXPECT_EQ(FPS::Format(1.0f / 60.0f), "16.7 ms (60 fps)");
    EXPECT_EQ(FPS::Format(0.05f), "50.0 ms (20 fps)");
    // Before the first frame: no division by nothing.
    EXPECT_EQ(FPS::Format(0), "0.0 ms (0 fps)");
    // A tenth of the way each frame.
    EXPECT_FLOAT_EQ(FPS::Smooth(0, 0.1f), 0.01f);
    // Smooth moves the first value towards the second: 0 + (0.1 - 0) * 0.1 = 0.01 above, while an
    // equal frame time leaves it at 0.02.
    EXPECT_FLOAT_EQ(FPS::Smooth(0.02f, 0.02f), 0.02f);
}

struct Overlays : panelstest::PanelsWorld {
    engine::GameObject* root = nullptr;
    ErrorDisplay* errors = nullptr;
    LogView* view = nullptr;

    void Build() {
        // Ensure returns null outside test mode, so the flag has to be on before it is called.
        GameDataStore::TestMode = true;
        OpenScene("DiagScene");
        root = diagnostics::Ensure();
        ASSERT_NE(root, nullptr);
        errors = root->GetComponent<ErrorDisplay>();
        view = root->GetComponent<LogView>();
        Frames(1);
    }
    engine::Vector2 ContentSize() const { return view->Content->sizeDelta(); }
};

TEST_F(Overlays, AreMadeOnlyInTestMode) {
    OpenScene("DiagScene");
    EXPECT_EQ(diagnostics::Ensure(), nullptr);
    Build();
    EXPECT_EQ(diagnostics::Ensure(), root) << "made once";
    EXPECT_EQ(LogView::instance, view);
    // They outlive the scene.
    OpenScene("OtherScene");
    Frames(1);
    EXPECT_TRUE(engine::GameObject::Find("Diagnostics"));
    EXPECT_EQ(LogView::instance, view);
}

TEST_F(Overlays, TheAnalyticsLogKeepsOnlyAnalyticsLinesFromAnyThread) {
    Build();
    // Drops whatever was logged while the overlays were built, so the exact comparison below sees
    // just this test's lines.
    errors->Clear();
    engine::Log::Info("Level :5");
    engine::Log::Warning("FlurryMsg late");
    // The ad SDK logs from its own thread: the line is taken in on the next frame.
    std::thread([] { engine::Log::Info("FlurryMsg from a worker"); }).join();
    // The join above ends the worker before this frame, so its line is already waiting; without it
    // the result would depend on timing.
    Frames(1);
    EXPECT_EQ(errors->m_logs, "Warning : FlurryMsg late\nLog : FlurryMsg from a worker\n");
    EXPECT_EQ(errors->text->text(), errors->m_logs);
    errors->Clear();
    EXPECT_EQ(errors->text->text(), "");
    // Not drawn: neither the text nor its button shows.
    errors->Log = false;
    Frames(1);
    EXPECT_FALSE(errors->text->gameObject()->activeSelf());
    EXPECT_FALSE(errors->clear->gameObject()->activeSelf());
}

// While hidden, the content is 50 * lines + 40 high and 20 * characters + 68 wide, but not under
// 956; while shown it is 956 wide and at least 390 high. The characters counted are those of the
// message without its "Log : " start.
TEST_F(Overlays, TheLogPanelGrowsWithItsLinesAndTogglesItsLabel) {
    Build();
    view->Clear();
    EXPECT_FALSE(view->panel->activeSelf());
    EXPECT_EQ(view->button->text(), LogView::kHiddenLabel);
    // 18 characters would need only 20 * 18 + 68 = 428, so the width stays 956; one line gives 50
    // * 1 + 40 = 90.
    view->HandleLog(LogLevel::Info, "DebugMessage short");
    EXPECT_EQ(ContentSize(), (engine::Vector2{956, 90}));
    std::string longer = "SocialEvent " + std::string(40, 'x');  // 52 characters
    view->HandleLog(LogLevel::Info, longer);
    EXPECT_EQ(ContentSize(), (engine::Vector2{20 * 52 + 68, 140}));
    view->HandleLog(LogLevel::Info, "not for the panel");
    EXPECT_EQ(view->line, 2);
    // Shown: the collected text, the view's full width, at least 390 high.
    view->OnButton();
    EXPECT_TRUE(view->panel->activeSelf());
    EXPECT_EQ(view->button->text(), LogView::kShownLabel);
    EXPECT_EQ(view->Message->text(), "Log : DebugMessage short\nLog : " + longer + "\n");
    EXPECT_EQ(ContentSize(), (engine::Vector2{956, 390}));
    // Raises the count from 2 to 8 while the panel is shown; it is then closed and opened again
    // before measuring.
    for (int i = 0; i < 6; i++) view->HandleLog(LogLevel::Info, "FlurryMsg " + std::to_string(i));
    view->OnButton();
    EXPECT_FALSE(view->panel->activeSelf());
    EXPECT_EQ(view->button->text(), LogView::kHiddenLabel);
    view->OnButton();
    // 50 * 8 + 40 = 440. Seven lines would give exactly 390, so eight is the first count to pass
    // the minimum.
    EXPECT_EQ(ContentSize(), (engine::Vector2{956, 50 * 8 + 40})) << "eight lines outgrow the view";
    view->Clear();
    EXPECT_EQ(view->Message->text(), "");
    EXPECT_EQ(ContentSize(), (engine::Vector2{956, 390}));
    EXPECT_EQ(view->line, 0);
}

// The view is added by hand instead of through Ensure, with test mode not switched on. It still
// registers itself as the instance, although its object goes inactive.
TEST_F(Overlays, ALogPanelOutsideTestModeHidesItself) {
    OpenScene("DiagScene");
    auto* go = engine::GameObject::CreateUI("LogView", canvas);
    auto* v = go->AddComponent<LogView>();
    Frames(1);
    EXPECT_EQ(LogView::instance, v);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
