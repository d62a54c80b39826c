// The start screen's rules, the scene-change curtain and the stored theme.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/SettingPanels.h"
#include "game/menus/StartGame.h"
#include "game/scenes/MenuBuilders.h"
#include "game/panels/PanelManager.h"
#include "engine/platform/Platform.h"
#include "game/profile/MPrefs.h"
#include "game/themes/Themes.h"
#include "game/curtain/CutAnim.h"
#include "tests/game/panels/PanelsTestKit.h"

namespace {

using emblemix::CutAnim;
using emblemix::MPrefs;
using emblemix::StartGame;
using emblemix::StartAnim_theme1;
using emblemix::UITheme;

// A level up to and including count is returned as it is and playing is ignored. Past the end, as
// with 121 of 120, playing is kept if it is a real level; otherwise the result is 1.
TEST(PlayButton, PicksThePlayingLevel) {
    struct Case {
        int level, count, playing, expected;
    } cases[] = {
        {57, 120, 12, 57},    // levels left: the current level
        {120, 120, 3, 120},   // the last level is still a level
        {121, 120, 40, 40},   // every level solved: a replay in progress stays
        {121, 120, 121, 1},   // ...and one past the end starts over
        {121, 120, 130, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartGame::PlayingLevelFor(c.level, c.count, c.playing), c.expected)
            << c.level << " of " << c.count << ", playing " << c.playing;
}

TEST(StartEntrance, LettersStartHigherOnTallerScreens) {
    EXPECT_FLOAT_EQ(StartAnim_theme1::DropHeight(1080, 1920), 1150);
    EXPECT_FLOAT_EQ(StartAnim_theme1::DropHeight(960, 600), 1150);
    // The drop grows with height over width, measured against 16:9. Here 2340 / 1080 is about
    // 2.167, divided by 1.778 gives 1.219, and times 1150 gives about 1401.6. The 960 by 600 case
    // above shows that wider screens stay at 1150 and don't shrink it.
    EXPECT_NEAR(StartAnim_theme1::DropHeight(1080, 2340), 1150 * (2340.0 / 1080.0) / 1.7777778, 0.01);
}

class MenusWorld : public panelstest::PanelsWorld {};

TEST_F(MenusWorld, DailySignInWaitsForTheTutorial) {
    // Asked before this test stores a step, so a player without one counts as not done. Of the
    // stored values, 0, 1 and 3 are not done either, while -1 and 4 are.
    EXPECT_FALSE(StartGame::TutorialDone());
    for (int step : {0, 1, 3}) {
        MPrefs::SetInt("Tutorial Step", step);
        EXPECT_FALSE(StartGame::TutorialDone()) << step;
    }
    for (int step : {-1, 4}) {
        MPrefs::SetInt("Tutorial Step", step);
        EXPECT_TRUE(StartGame::TutorialDone()) << step;
    }
}

TEST_F(MenusWorld, ThemeOfOldNewAndMigratedPlayers) {
    EXPECT_EQ(UITheme::themeID(), 0);  // from before themes
    emblemix::themes::SetThemeForNewPlayer(1);
    EXPECT_EQ(UITheme::themeID(), 1);
    // This key overrides the theme 1 set above, and it is gone once the theme has been read, so it
    // takes effect only once.
    MPrefs::SetInt("UIThemeTestID", 0);
    EXPECT_EQ(UITheme::themeID(), 0);
    EXPECT_FALSE(MPrefs::HasKey("UIThemeTestID"));
    // A stored 7 must come out as 0 and not be handed on as a theme id.
    MPrefs::SetInt("ThemeType", 7);
    EXPECT_EQ(UITheme::themeID(), 0);
}

// Two scenes and the curtain between them.
class CurtainWorld : public panelstest::PanelsWorld {
protected:
    void SetUp() override {
        PanelsWorld::SetUp();
        for (const char* name : {"One", "Two"})
            engine::SceneManager::Register(name, [] {
                // Both scenes build a canvas and ask for a curtain, so loading the second one
                // calls Ensure while the first curtain is still alive.
                engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
                CutAnim::Ensure();
            });
        engine::SceneManager::LoadSceneNow("One");
        Frames(2);
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
    // The picture's parent is the part that moves, so positions are read from it and compared with
    // RestPosition.
    static engine::Transform* Piece(int k) { return CutAnim::single->pics[k]->transform()->parent(); }
};

TEST_F(CurtainWorld, ClosesLoadsThenOpens) {
    ASSERT_NE(CutAnim::single, nullptr);
    EXPECT_FALSE(CutAnim::single->mask->activeSelf());
    CutAnim* first = CutAnim::single;
    CutAnim::Go("Two");
    // The cover is up in the same frame, so no tap reaches the old scene.
    EXPECT_TRUE(CutAnim::single->mask->activeSelf());
    // With the clock reset here, the RunUntil times below count from the request.
    elapsed = 0;
    RunUntil(0.4);
    EXPECT_EQ(Active(), "One");
    for (int k = 0; k < 2; k++) EXPECT_NEAR(Piece(k)->localPosition().x, 0, 0.01) << k;
    // A second request while one runs changes nothing.
    CutAnim::Go("One");
    // The drapes already met at 0.4, yet the old scene is still active at 0.6; the load falls
    // between 0.6 and 1.0.
    RunUntil(0.6);
    EXPECT_EQ(Active(), "One") << "the load waits its hold time";
    RunUntil(1.0);
    // This also proves that the second request was dropped, as it would have led back to "One".
    EXPECT_EQ(Active(), "Two");
    EXPECT_EQ(CutAnim::single, first) << "the second scene's curtain refused itself";
    EXPECT_EQ(CutAnim::single->lastScene, "One");
    RunUntil(1.6);
    EXPECT_FALSE(CutAnim::single->mask->activeSelf());
    for (int k = 0; k < CutAnim::kPieces; k++) {
        EXPECT_NEAR(Piece(k)->localPosition().y, CutAnim::RestPosition(k).y, 0.01) << k;
        EXPECT_NEAR(Piece(k)->localPosition().x, CutAnim::RestPosition(k).x, 0.01) << k;
    }
    // Goes back through the curtain to the scene kept in lastScene, which is why the test waits
    // until 3.0 before looking.
    CutAnim::single->LoadLastScene();
    RunUntil(3.0);
    EXPECT_EQ(Active(), "One");
}

// The spread is half of what the canvas has beyond 3000 units, and never below 0: 3072 gives 72 /
// 2 = 36, and 4267 gives 1267 / 2 = 633.5.
TEST(Curtain, DrapesSpreadOnlyForWindowsWiderThanTheyClear) {
    struct Case {
        float canvasWidth, spread;
    } cases[] = {{1080, 0}, {3000, 0}, {3072, 36}, {4267, 633.5f}, {0, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(CutAnim::DrapeSpread(c.canvasWidth), c.spread) << c.canvasWidth;
}

TEST_F(CurtainWorld, OnAWideWindowTheRestingDrapesMoveOutOfSight) {
    // The screen size is static and outlives the test, so it is saved here and put back at the
    // end.
    const int w0 = engine::Screen::width(), h0 = engine::Screen::height();
    // 1600 x 720: the canvas matches the design's height, so it is about 4267 units wide.
    engine::Screen::SetSize(1600, 720);
    Frames(3);
    float width = static_cast<engine::RectTransform*>(CutAnim::single->transform())->rect().width;
    // Guards the checks below: on a canvas of 3000 or less the spread is 0, and they would pass
    // without any drape having moved.
    ASSERT_GT(width, 4000);
    // The two drapes move apart, piece 0 towards negative x and piece 1 towards positive x, by the
    // same amount.
    EXPECT_NEAR(Piece(0)->localPosition().x, CutAnim::RestPosition(0).x - CutAnim::DrapeSpread(width), 0.5);
    EXPECT_NEAR(Piece(1)->localPosition().x, CutAnim::RestPosition(1).x + CutAnim::DrapeSpread(width), 0.5);
    // Back on a phone's shape they rest where they always did.
    engine::Screen::SetSize(1080, 1920);
    Frames(3);
    EXPECT_NEAR(Piece(0)->localPosition().x, CutAnim::RestPosition(0).x, 0.5);
    engine::Screen::SetSize(w0, h0);
}

// SetUp registers only "One" and "Two". The refusal must leave the mask down and busy() false,
// because the mask blocks taps and a request made during a run is ignored.
TEST_F(CurtainWorld, UnknownSceneIsRefused) {
    CutAnim::Go("Nowhere");
    EXPECT_FALSE(CutAnim::single->mask->activeSelf());
    EXPECT_FALSE(CutAnim::single->busy());
}

}  // namespace

namespace {

using emblemix::ContactFacts;
using emblemix::ContactMailUrl;

TEST(ContactMail, BodyIsEncodedWithItsLineBreaks) {
    ContactFacts f{.os = "Linux 6.1", .model = "x86_64", .language = "English", .appVersion = "1.0",
                   .width = 1080, .height = 1920, .playingLevel = 12, .level = 14};
    std::string url = ContactMailUrl("help@example.com", f);
    // The comparison is literal, so case counts: line breaks use lower-case hex, while the other
    // escapes, such as %3A for the colon, use upper case.
    const std::string br = "%0d%0a";
    std::string tenBreaks;
    for (int i = 0; i < 10; i++) tenBreaks += br;
    EXPECT_EQ(url.rfind("mailto:help@example.com?subject=Emblemix%20Contact&body=" + tenBreaks, 0), 0u) << url;
    EXPECT_NE(url.find("Please%20don%27t%20delete%20the%20important%20info%20below%21" + br), std::string::npos);
    EXPECT_NE(url.find("System%20Vecsion%3ALinux%206.1" + br), std::string::npos);
    // "Screen:" 1080 "x" 1920, no spaces; the sign is sent as its UTF-8 bytes.
    EXPECT_NE(url.find("Screen%3A1080%C3%971920" + br), std::string::npos) << url;
    EXPECT_NE(url.find("PlayingLevel%3A12" + br + "Level%3A14" + br + "App%20Version%3A1.0" + br), std::string::npos);
    // Nothing the mail handler could read as another field or a command.
    EXPECT_EQ(url.find(' '), std::string::npos);
    // The search starts just after the ampersand of "&body=", so it finds only one inside the
    // body, which would end the body early and begin a new field.
    EXPECT_EQ(url.find('&', url.find("&body=") + 1), std::string::npos);
}

// Opens a real rating panel with the URL handler replaced, so a visit to the store ends up in
// opened and no browser starts.
class RateWorld : public panelstest::PanelsWorld {
protected:
    std::vector<std::string> opened;
    emblemix::RatePanel* rate = nullptr;
    void SetUp() override {
        PanelsWorld::SetUp();
        OpenScene("Game");
        engine::Platform::SetOpenURLHandler([this](const std::string& u) { opened.push_back(u); });
        emblemix::PanelManager* pm = emblemix::PanelManager::Create(canvas);
        emblemix::menubuild::RatePanel(pm->transform());
        rate = emblemix::RatePanel::single;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use rate
        // without checking it.
        ASSERT_NE(rate, nullptr);
    }
    void TearDown() override {
        // The handler captures this, so it must be removed before the fixture is destroyed.
        engine::Platform::SetOpenURLHandler({});
        PanelsWorld::TearDown();
    }
};

TEST_F(RateWorld, FiveStarsUntouchedGoToTheStore) {
    rate->Open();
    Frames(30);
    // What Rate would send is what the panel shows: every star lit.
    ASSERT_EQ(rate->stars.size(), 5u);
    for (auto* star : rate->stars) EXPECT_EQ(star->color().a, 1.0f);
    rate->OnRateBtnClick();
    Frames(30);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], emblemix::menusettings::StorePage());
    EXPECT_EQ(MPrefs::GetInt("AlreadyRate"), 1);
    EXPECT_FALSE(rate->gameObject()->activeSelf());
}

TEST_F(RateWorld, FewerStarsCloseWithoutTheStore) {
    rate->Open();
    Frames(30);
    // Stars are numbered from 1 here but indexed from 0 in the list: a click on 3 lights indices 0
    // to 2 and leaves stars[3] dark.
    rate->OnClickStar(3);
    EXPECT_EQ(rate->stars[2]->color().a, 1.0f);
    EXPECT_EQ(rate->stars[3]->color().a, 0.0f);
    rate->OnRateBtnClick();
    Frames(30);
    EXPECT_TRUE(opened.empty());
    // The flag is stored for a low rating too, even though the store was never opened.
    EXPECT_EQ(MPrefs::GetInt("AlreadyRate"), 1);
    EXPECT_FALSE(rate->gameObject()->activeSelf());
}

TEST_F(RateWorld, NoRatingShakesAndStaysOpen) {
    rate->Open();
    Frames(30);
    // Set directly because the panel opens with five stars lit, so no rating isn't a state that
    // Open leaves behind.
    rate->rate = 0;
    // Taken after the opening has had 30 frames to settle, so that the end of the shake can be
    // compared with the true resting place.
    float x0 = rate->panel->localPosition().x;
    rate->OnRateBtnClick();
    Frames(3);
    EXPECT_TRUE(rate->isBounce);
    rate->OnRateBtnClick();  // ignored while it shakes
    Frames(20);
    EXPECT_FALSE(rate->isBounce);
    EXPECT_FLOAT_EQ(rate->panel->localPosition().x, x0);
    EXPECT_TRUE(opened.empty());
    // A refused attempt leaves no trace in the prefs, so the player still counts as not having
    // rated.
    EXPECT_FALSE(MPrefs::HasKey("AlreadyRate"));
    EXPECT_TRUE(rate->gameObject()->activeSelf());
}

}  // namespace
