/*
 * Drives a PanelManager through sequences of open, close and Escape steps and checks where it ends
 * up: which panels are visible, what activePanel and subPanel point to, and whether the mask
 * covers the screen. Build has to run first in each test, since it loads the scene and makes the
 * manager and the panels that the helpers read. Table rows then replay their steps as short
 * strings, with enough frames after each for its animation to finish. The last table sets the
 * static level objects by hand, because with no panel open the back key depends on them.
 */
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/play/GameControl.h"
#include "game/play/ValueParent.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"
#include "tests/game/panels/PanelsTestKit.h"

using namespace emblemix;
using engine::KeyCode;

namespace {

using Kind = PanelKind;

// The pointers here belong to the scene loaded by the latest Build; another Build replaces them,
// so a test must not keep one across it.
struct Panels : panelstest::PanelsWorld {
    PanelManager* pm = nullptr;
    std::map<Kind, Panel*> panels;

    void Build(const std::string& scene) {
        OpenScene(scene);
        pm = PanelManager::Create(canvas);
        // No mission panel is built or registered, which the "+mission" row and the missing-panel
        // test rely on.
        for (Kind k : {Kind::Setting, Kind::Language, Kind::Theme, Kind::Shop, Kind::Pause, Kind::Quit,
                       Kind::Rate, Kind::Daily, Kind::DailyChallenge}) {
            auto* go = panelkit::CreatePanel(Name(k), pm->transform(), {800, 900});
            panels[k] = go->GetComponent<Panel>();
            PanelManager::Register(k, panels[k]);
        }
    }

    static const char* Name(Kind k) {
        switch (k) {
            case Kind::Setting:
                return "setting";
            case Kind::Language:
                return "language";
            case Kind::Theme:
                return "theme";
            case Kind::Shop:
                return "shop";
            case Kind::Pause:
                return "pause";
            case Kind::Quit:
                return "quit";
            case Kind::Rate:
                return "rate";
            case Kind::Daily:
                return "daily";
            case Kind::DailyChallenge:
                return "dailychallenge";
            default:
                return "?";
        }
    }
    // Being active is not enough: a panel still growing, say at scale 0.5, counts as not shown. A
    // kind that Build did not make throws from at().
    bool Shown(Kind k) const {
        Panel* p = panels.at(k);
        return p->gameObject()->activeInHierarchy() && p->transform()->localScale().x > 0.99f;
    }
    std::set<Kind> ShownPanels() const {
        std::set<Kind> out;
        for (auto& [k, p] : panels)
            if (Shown(k)) out.insert(k);
        return out;
    }
    // A mask that is active but faded to half or less counts as gone.
    bool MaskShown() const { return pm->mask->gameObject()->activeSelf() && pm->mask->color().a > 0.5f; }
    // Turns a pointer into a kind so that a failed check compares kinds, not addresses. Null
    // matches no panel and gives Count, the tables' value for none.
    Kind KindOf(const Panel* p) const {
        for (auto& [k, q] : panels)
            if (q == p) return k;
        return Kind::Count;
    }

    // One step of a case: open or close by name, or the back key; then the animations run out.
    void Do(const std::string& step) {
        // "back" must be tested before the sign is read, or it would be taken as a close of "ack"
        // and at() would throw.
        if (step == "back") {
            PressKey(KeyCode::Escape);
        } else {
            // "+shop" splits into open and "shop"; any first character other than '+' means close.
            const bool open = step[0] == '+';
            const std::string what = step.substr(1);
            using Op = void (PanelManager::*)(float, PanelAction);
            // Each name maps to its open method first and its close method second; the call below
            // picks one by the sign.
            static const std::map<std::string, std::pair<Op, Op>> ops = {
                {"setting", {&PanelManager::OpenSettingPanel, &PanelManager::CloseSettingPanel}},
                {"language", {&PanelManager::OpenLanguagePanel, &PanelManager::CloseLanguagePanel}},
                {"theme", {&PanelManager::OpenThemePanel, &PanelManager::CloseThemePanel}},
                {"shop", {&PanelManager::OpenShopPanel, &PanelManager::CloseShopPanel}},
                {"pause", {&PanelManager::OpenPausePanel, &PanelManager::ClosePausePanel}},
                {"quit", {&PanelManager::OpenQuitPanel, &PanelManager::CloseQuitPanel}},
                {"rate", {&PanelManager::OpenRatePanel, &PanelManager::CloseRatePanel}},
                {"daily", {&PanelManager::OpenDailyPanel, &PanelManager::CloseDailyPanel}},
                {"mission", {&PanelManager::OpenMissionPanel, &PanelManager::CloseMissionPanel}},
            };
            auto [openOp, closeOp] = ops.at(what);
            (pm->*(open ? openOp : closeOp))(0.3f, {});
        }
        // 60 frames are one second, well past the 0.3 s passed to the call, so the next step
        // starts from panels at rest.
        Frames(60);
    }
};

// What must hold once all steps have run. active can name a panel that shown leaves out: settings
// under a stacked language panel stay active while hidden.
struct StackCase {
    const char* name;
    std::vector<std::string> steps;
    Kind active;  // Count: none
    Kind sub;
    std::set<Kind> shown;
    bool mask;
};

TEST_F(Panels, StackingAndTheBackKeyFollowTheTopPanel) {
    const StackCase cases[] = {
        {"a stacking panel opens over the settings, which hide",
         {"+setting", "+language"},
         Kind::Setting,
         Kind::Language,
         {Kind::Language},
         true},
        {"back closes the stacked panel and the settings grow back",
         {"+setting", "+language", "back"},
         Kind::Setting,
         Kind::Count,
         {Kind::Setting},
         true},
        {"a second back closes the settings and the mask goes",
         {"+setting", "+language", "back", "back"},
         Kind::Count,
         Kind::Count,
         {},
         false},
        {"a third stacking request waits until the stacked one closes",
         {"+setting", "+shop", "+theme"},
         Kind::Setting,
         Kind::Shop,
         {Kind::Shop},
         true},
        {"closing the stacked shop by name pops the settings back",
         {"+setting", "+shop", "-shop"},
         Kind::Setting,
         Kind::Count,
         {Kind::Setting},
         true},
        {"after that another panel may stack",
         {"+setting", "+shop", "-shop", "+theme"},
         Kind::Setting,
         Kind::Theme,
         {Kind::Theme},
         true},
        {"one-at-a-time panels wait for none: quit, rate and sign-in are dropped",
         {"+setting", "+quit", "+rate", "+daily"},
         Kind::Setting,
         Kind::Count,
         {Kind::Setting},
         true},
        {"a stacking panel alone opens like any other",
         {"+pause"},
         Kind::Pause,
         Kind::Count,
         {Kind::Pause},
         true},
        {"a named close of the only panel ends with nothing open",
         {"+rate", "-rate"},
         Kind::Count,
         Kind::Count,
         {},
         false},
        {"closing a panel that is not open leaves the open one alone",
         {"+setting", "-rate"},
         Kind::Setting,
         Kind::Count,
         {Kind::Setting},
         true},
        {"a panel whose controller is not in the scene is ignored",
         {"+mission"},
         Kind::Count,
         Kind::Count,
         {},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene, manager and set of panels for each row, so nothing left open by one row
        // reaches the next.
        Build("PanelsOther");
        for (const auto& s : c.steps) Do(s);
        EXPECT_EQ(KindOf(pm->activePanel), c.active);
        EXPECT_EQ(KindOf(pm->subPanel), c.sub);
        EXPECT_EQ(ShownPanels(), c.shown);
        EXPECT_EQ(MaskShown(), c.mask);
    }
}

TEST_F(Panels, ThePanelThatMayNotBeClosedByTheBackKeyStays) {
    Build("PanelsOther");
    // Set on this one panel only; the back key then has to leave the panel, the pointer to it and
    // the mask as they were.
    panels[Kind::Rate]->easytoClose = false;
    Do("+rate");
    Do("back");
    EXPECT_EQ(pm->activePanel, panels[Kind::Rate]);
    EXPECT_TRUE(Shown(Kind::Rate));
    EXPECT_TRUE(MaskShown());
}

TEST_F(Panels, ZeroTimeOpensAtFullSizeAtOnce) {
    Build("PanelsOther");
    pm->Register(Kind::DailyChallenge, panels[Kind::DailyChallenge]);
    // No frame runs in this test, so with time 0 both calls must reach their end state before they
    // return, the mask's final alpha included.
    pm->OpenDailyChallenge(0);
    EXPECT_TRUE(Shown(Kind::DailyChallenge));
    EXPECT_TRUE(pm->mask->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(pm->mask->color().a, PanelManager::kMaskAlpha);
    pm->CloseDailyChalleng(0);
    EXPECT_FALSE(panels[Kind::DailyChallenge]->gameObject()->activeSelf());
    EXPECT_FALSE(pm->mask->gameObject()->activeSelf());
}

TEST_F(Panels, TheOpenCallbackRunsOnceWhenTheGrowEndsAndNeverForARepeatedRequest) {
    Build("PanelsOther");
    int done = 0;
    Panel* p = panels[Kind::Rate];
    // The two callbacks add different amounts, so the sum tells them apart: 1 means the first
    // alone ran, 100 the second alone, 101 both.
    p->Open(0.3f, [&] { done++; });
    p->Open(0.3f, [&] { done += 100; });
    // 10 frames are about 0.17 s, inside the 0.3 s grow; the 20 below bring it to 0.5 s, past its
    // end.
    Frames(10);
    EXPECT_EQ(done, 0);
    EXPECT_LT(p->transform()->localScale().x, 1.2f);
    Frames(20);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, 1.0f);
}

TEST_F(Panels, AMissingMissionPanelIsLogged) {
    Build("PanelsOther");
    engine::LogCapture log;
    pm->OpenMissionPanel(0.3f);
    EXPECT_TRUE(log.Contains("missionPanel is null"));
    EXPECT_EQ(pm->activePanel, nullptr);
}

// The back key with no panel open depends on the scene and, in a level, on the answer.
struct BackCase {
    const char* scene;
    bool answerComplete;
    bool guide;
    Kind opens;  // Count: nothing
    bool click;
};

TEST_F(Panels, TheBackKeyWithNoPanelPausesALevelOrAsksToQuit) {
    // In "Game2" the key pauses only while the answer is incomplete and no guide runs. "Start2"
    // asks to quit, with one click sound; the other scene name does nothing.
    const BackCase cases[] = {
        {"Game2", false, false, Kind::Pause, false},       {"Game2", true, false, Kind::Count, false},
        {"Game2", false, true, Kind::Count, false},        {"Start2", false, false, Kind::Quit, true},
        {"PanelsOther", false, false, Kind::Count, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.answerComplete ? " complete" : "") +
                     (c.guide ? " guide" : ""));
        Build(c.scene);
        // Stand-ins for the level's slots and controller: never woken, only their flags read.
        auto* holder = engine::GameObject::Create("level");
        // Must come before the components are added, since adding them to an active object would
        // wake them.
        holder->SetActive(false);
        auto* slots = holder->AddComponent<ValueParent>();
        auto* control = holder->AddComponent<GameControl>();
        slots->iscompleted = c.answerComplete;
        control->state.others_isGuide = c.guide;
        ValueParent::single = slots;
        GameControl::single = control;
        // Drops sounds from Build and earlier rows, so the count below covers this key press
        // alone.
        engine::Audio::ClearHistory();

        PressKey(KeyCode::Escape);
        Frames(30);
        EXPECT_EQ(KindOf(pm->activePanel), c.opens);
        EXPECT_EQ(Count("click"), c.click ? 1 : 0);
        // These statics outlive the scene; left set, they would point at this row's objects after
        // the next Build. The EXPECTs above do not leave the loop, so a failed one still gets
        // here.
        ValueParent::single = nullptr;
        GameControl::single = nullptr;
    }
}

}  // namespace
