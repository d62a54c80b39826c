// The two looks: the change report's rule, the chooser, the one-time announcement and the
// update step before the daily sign-in.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/analytics/FlurryMsg.h"
#include "game/content/UpdatePanel.h"
#include "game/menus/SettingPanels.h"
#include "game/menus/StartGame.h"
#include "game/menus/ThemePanels.h"
#include "game/i18n/LanguageService.h"
#include "game/profile/MPrefs.h"
#include "game/scenes/MenuBuilders.h"
#include "game/themes/Themes.h"
#include "game/curtain/CutAnim.h"
#include "game/panels/PanelManager.h"
#include "tests/game/panels/PanelsTestKit.h"

namespace {

using emblemix::CutAnim;
using emblemix::FlurryMsg;
using emblemix::HeldEvent;
using emblemix::MPrefs;
using emblemix::PanelManager;
using emblemix::ThemeChange;
using emblemix::ThemePanel;
using emblemix::UITheme;
using emblemix::UpdatePanel;

TEST(ThemeReport, OnlyPlayersStillOnAFirstVersionFrom33) {
    struct Case {
        const char *start, *running;
        bool reported;
    } cases[] = {
        {"3.3", "3.3", true},
        {"3.5", "3.5", true},
        {"3.2", "3.2", false},  // started before the report
        {"3.3", "3.4", false},  // updated since the first start
        {"3.4", "3.3", false},
        {"", "3.3", false},     // no first-start version stored
        {"3.3x", "3.3x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UITheme::ReportsChange(c.start, c.running), c.reported) << c.start << " on " << c.running;
}

// A step moves x left by speed times dt. Once x is at -2177 or beyond, the strip goes to x 2177
// and y 0, and the overshoot is dropped: from -2176 a full second would lead to -2196, yet the
// result is 2177 exactly.
TEST(StarStrips, DriftLeftAndJumpBackAStripPastTheLeft) {
    using emblemix::StartAnim_theme2;
    using engine::Vector3;
    struct Case {
        Vector3 from;
        float dt;
        Vector3 to;
    } cases[] = {
        {{0, 0, 0}, 0.5f, {-10, 0, 0}},
        {{2177, 0, 0}, 1.0f, {2157, 0, 0}},
        {{-2170, 0, 0}, 0.3f, {-2176, 0, 0}},      // not yet a strip past
        {{-2170, 0, 0}, 0.35f, {2177, 0, 0}},      // exactly there: back to the right end
        {{-2176, 40, 0}, 1.0f, {2177, 0, 0}},      // and its row too
    };
    for (const Case& c : cases) {
        // At 20 units a second, 0.3 s takes -2170 to -2176, still on its way, and 0.35 s takes it
        // to -2177, which already counts as past.
        Vector3 p = StartAnim_theme2::StripStep(c.from, 20, c.dt);
        EXPECT_NEAR(p.x, c.to.x, 1e-3) << c.from.x << " after " << c.dt;
        EXPECT_NEAR(p.y, c.to.y, 1e-3) << c.from.x << " after " << c.dt;
    }
}

// A start screen with just what the looks need: the panel manager, the settings, the
// chooser and the announcement, under the run's curtain. Each build of it is counted, so a
// reload shows.
class ThemeWorld : public panelstest::PanelsWorld {
protected:
    // Static, because the scene's builder runs on each load and has to add to one count that
    // outlives the scene's objects.
    static inline int builds = 0;

    void SetUp() override {
        PanelsWorld::SetUp();
        // The count is shared by the tests of one process, so it starts again here, before the
        // first load.
        builds = 0;
        // Running and first version are both 3.3, so by default a change of look is reported. A
        // test that wants no report changes StartVersion afterwards.
        engine::Settings::Set("version", "3.3");
        MPrefs::SetString("StartVersion", "3.3");
        // Look 1 is the current one in these tests, which makes 0 the other look they switch to.
        UITheme::SetUItheme(1);
        engine::SceneManager::Register("Start", [] {
            builds++;
            auto* go = engine::GameObject::CreateUI("Canvas");
            go->AddComponent<engine::Canvas>();
            CutAnim::Ensure();
            PanelManager* pm = PanelManager::Create(go->transform());
            emblemix::menubuild::SettingPanel(pm->transform());
            emblemix::menubuild::ThemePanel(pm->transform());
            emblemix::menubuild::ThemeChange(pm->transform());
        });
        // The first load brings builds to 1, so a later count of 1 means no reload and 2 means
        // exactly one.
        engine::SceneManager::LoadSceneNow("Start");
        Frames(2);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use both
        // singles without checking them again.
        ASSERT_NE(ThemePanel::single, nullptr);
        ASSERT_NE(ThemeChange::single, nullptr);
    }

    // Goes through the settings panel as a player would, since the chooser lies over it and
    // closing the chooser brings it back. The frames after each step let the panel's opening
    // finish.
    void OpenChooser() {
        PanelManager::single->OpenSettingPanel(0.3f);
        Frames(30);
        emblemix::SettingPanel::single->OpenThemePanel();
        Frames(30);
        ASSERT_TRUE(ThemePanel::single->gameObject()->activeSelf());
    }
    static bool Marked(int id) { return ThemePanel::single->themeChoseBtns[id]->mark->activeSelf(); }
    // Counts the held events named UI and passes over others, so unrelated reports in the list do
    // no harm.
    static int Reports() {
        int n = 0;
        for (const HeldEvent& e : FlurryMsg::waitingList) n += e.name == "UI";
        return n;
    }
};

TEST_F(ThemeWorld, ChooserWithTheCurrentLookOnlyCloses) {
    OpenChooser();
    // Opening the chooser sets the same flag that the announcement checks, so a player who has
    // found the looks alone is not told of them later.
    EXPECT_EQ(MPrefs::GetInt("HasShowTheme"), 1);
    EXPECT_EQ(ThemePanel::single->chosethemeID, 1);
    EXPECT_TRUE(Marked(1));
    EXPECT_FALSE(Marked(0));
    // Marking the other look and back again changes nothing either.
    ThemePanel::single->themeChoseBtns[0]->OnPointerClick();
    // What counts at OK is the last look marked compared with the stored one; here both are 1, so
    // nothing is stored, reported or reloaded.
    ThemePanel::single->themeChoseBtns[1]->OnPointerClick();
    ThemePanel::single->OnClickOk();
    Frames(40);
    EXPECT_FALSE(ThemePanel::single->gameObject()->activeSelf());
    EXPECT_TRUE(emblemix::SettingPanel::single->gameObject()->activeSelf()) << "the settings grow back";
    EXPECT_FALSE(CutAnim::single->busy());
    EXPECT_EQ(MPrefs::GetInt("ThemeType"), 1);
    EXPECT_EQ(Reports(), 0);
    // Leaves the same time in which the test of the other look sees its reload, so a late one
    // would be caught here.
    RunUntil(3);
    EXPECT_EQ(builds, 1);
}

TEST_F(ThemeWorld, ChoosingTheOtherLookStoresReloadsAndReports) {
    OpenChooser();
    ThemePanel::single->themeChoseBtns[0]->OnPointerClick();
    EXPECT_TRUE(Marked(0));
    EXPECT_FALSE(Marked(1));
    ThemePanel::single->OnClickOk();
    // The look is stored within the click, before the curtain has done its work, so the rebuilt
    // screen already finds the new value.
    EXPECT_EQ(MPrefs::GetInt("ThemeType"), 0);
    EXPECT_TRUE(CutAnim::single->busy()) << "the start screen is loaded again through the curtain";
    // Has to stop the test on failure, because back() on an empty list is undefined.
    ASSERT_EQ(Reports(), 1);
    EXPECT_EQ(FlurryMsg::waitingList->back(), (HeldEvent{"UI", std::pair<std::string, std::string>{"type", "0"}}));
    RunUntil(3);
    EXPECT_EQ(builds, 2);
    // The new screen's chooser marks the stored look.
    OpenChooser();
    EXPECT_TRUE(Marked(0));
}

TEST_F(ThemeWorld, ChooserReportsNothingForAnUpdatedPlayer) {
    // Set after the scene is built and still effective, because the first version is read when the
    // look changes. The 3.2 start differs from the running 3.3, so the look is stored without a
    // report.
    MPrefs::SetString("StartVersion", "3.2");
    OpenChooser();
    ThemePanel::single->themeChoseBtns[0]->OnPointerClick();
    ThemePanel::single->OnClickOk();
    EXPECT_EQ(MPrefs::GetInt("ThemeType"), 0);
    EXPECT_EQ(Reports(), 0);
}

// Level 10 is still too early and 11 is enough. There is no upper limit at 40, and only the flag
// ends it.
TEST_F(ThemeWorld, AnnouncementIsDueOncePastLevel10) {
    struct Case {
        int level;
        bool shown, due;
    } cases[] = {{10, false, false}, {11, false, true}, {40, false, true}, {40, true, false}};
    for (const Case& c : cases) {
        MPrefs::SetInt("EnglishLevel", c.level);
        if (c.shown)
            MPrefs::SetInt("HasShowTheme", 1);
        else
            MPrefs::DeleteKey("HasShowTheme");
        EXPECT_EQ(ThemeChange::IsDue(), c.due) << c.level << (c.shown ? ", seen" : "");
    }
}

TEST_F(ThemeWorld, AnnouncementOpensOnceAndOffersTheOtherLook) {
    ThemeChange* change = ThemeChange::single;
    change->Open();
    Frames(30);
    EXPECT_TRUE(change->gameObject()->activeSelf());
    // The offer is the look not in use: with 1 stored, it is 0.
    EXPECT_EQ(change->targetTheme, 0);
    EXPECT_EQ(MPrefs::GetInt("HasShowTheme"), 1);
    change->Close();
    Frames(30);
    EXPECT_FALSE(change->gameObject()->activeSelf());
    // The first Open set HasShowTheme, so this one leaves the panel hidden. Close took no look,
    // which is why ThemeType stays 1 below.
    change->Open();
    Frames(30);
    EXPECT_FALSE(change->gameObject()->activeSelf()) << "once per installation";
    EXPECT_EQ(MPrefs::GetInt("ThemeType"), 1);
    EXPECT_EQ(builds, 1);
}

// The announcement's text is built at run time from the look it offers ("ThemeOffer" and the
// look's number): each look's key is in the files of every offered language.
TEST_F(ThemeWorld, AnnouncementOffersEitherLookInEveryOfferedLanguage) {
    for (const char* language : {"English", "Spanish", "Portuguese"}) {
        for (int current : {0, 1}) {
            SCOPED_TRACE(std::string(language) + ", look " + std::to_string(current));
            MPrefs::SetLanguage(language);
            emblemix::Language::LanguageService::ReadJsonFiles(language);
            UITheme::SetUItheme(current);
            // Each round's Open sets the flag, and without clearing it the next round's Open would
            // show nothing.
            MPrefs::DeleteKey("HasShowTheme");
            ThemeChange::single->Open();
            Frames(30);
            const std::string wanted =
                emblemix::Language::LanguageService::GetStringByKey("ThemeOffer" + std::to_string(1 - current));
            // Checked by itself, because an empty panel text would equal an empty wanted text and
            // the next check would pass.
            EXPECT_FALSE(wanted.empty());
            EXPECT_EQ(ThemeChange::single->txt->text(), wanted);
            ThemeChange::single->Close();
            Frames(30);
        }
    }
}

TEST_F(ThemeWorld, AnnouncementOkTakesTheLookAndReloads) {
    ThemeChange::single->Open();
    Frames(30);
    ThemeChange::single->OnClickOK();
    EXPECT_EQ(MPrefs::GetInt("ThemeType"), 0);
    EXPECT_EQ(Reports(), 1);
    RunUntil(3);
    EXPECT_EQ(builds, 2) << "no level controller: the start screen again";
    EXPECT_FALSE(ThemeChange::IsDue());
}

TEST_F(ThemeWorld, UpdateStepHidesItselfAndHandsOverToTheDailyCheck) {
    int daily = 0;
    // Stands in for the daily sign-in, so the test counts the hand-over without opening that
    // panel.
    UpdatePanel::showDaily = [&daily] { daily++; };
    UpdatePanel* panel = UpdatePanel::Ensure();
    ASSERT_NE(panel, nullptr);
    Frames(2);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "no update description: hidden";
    EXPECT_TRUE(UpdatePanel::isNeedRemind());
    // The panel is hidden by now, yet the hand-over still has to happen, or the daily check would
    // never follow.
    panel->InitUpdate();
    EXPECT_EQ(daily, 1);
    // It lives for the run: a second one does not take its place.
    EXPECT_EQ(UpdatePanel::Ensure(), panel);
    // A scene load would destroy an ordinary object of the scene; the panel has to come through as
    // the same object.
    engine::SceneManager::LoadSceneNow("Start");
    Frames(2);
    EXPECT_EQ(UpdatePanel::single, panel);
}

}  // namespace
