// The start screen's rules, the scene-change curtain and the stored theme.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/menus/StartGame.h"
#include "game/profile/MPrefs.h"
#include "game/themes/Themes.h"
#include "game/ui/CutAnim.h"
#include "tests/game/ui/PanelsTestKit.h"

namespace {

using emblemix::CutAnim;
using emblemix::MPrefs;
using emblemix::StartGame;
using emblemix::StartAnim_theme1;
using emblemix::UITheme;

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
    EXPECT_NEAR(StartAnim_theme1::DropHeight(1080, 2340), 1150 * (2340.0 / 1080.0) / 1.7777778, 0.01);
}

class MenusWorld : public panelstest::PanelsWorld {};

TEST_F(MenusWorld, DailySignInWaitsForTheTutorial) {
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
    MPrefs::SetInt("UIThemeTestID", 0);
    EXPECT_EQ(UITheme::themeID(), 0);
    EXPECT_FALSE(MPrefs::HasKey("UIThemeTestID"));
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
                engine::GameObject::CreateUI("Canvas")->AddComponent<engine::Canvas>();
                CutAnim::Ensure();
            });
        engine::SceneManager::LoadSceneNow("One");
        Frames(2);
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
    static engine::Transform* Piece(int k) { return CutAnim::single->pics[k]->transform()->parent(); }
};

TEST_F(CurtainWorld, ClosesLoadsThenOpens) {
    ASSERT_NE(CutAnim::single, nullptr);
    EXPECT_FALSE(CutAnim::single->mask->activeSelf());
    CutAnim* first = CutAnim::single;
    CutAnim::Go("Two");
    // The cover is up in the same frame, so no tap reaches the old scene.
    EXPECT_TRUE(CutAnim::single->mask->activeSelf());
    elapsed = 0;
    RunUntil(0.4);
    EXPECT_EQ(Active(), "One");
    for (int k = 0; k < 2; k++) EXPECT_NEAR(Piece(k)->localPosition().x, 0, 0.01) << k;
    // A second request while one runs changes nothing.
    CutAnim::Go("One");
    RunUntil(0.6);
    EXPECT_EQ(Active(), "One") << "the load waits its hold time";
    RunUntil(1.0);
    EXPECT_EQ(Active(), "Two");
    EXPECT_EQ(CutAnim::single, first) << "the second scene's curtain refused itself";
    EXPECT_EQ(CutAnim::single->lastScene, "One");
    RunUntil(1.6);
    EXPECT_FALSE(CutAnim::single->mask->activeSelf());
    for (int k = 0; k < CutAnim::kPieces; k++) {
        EXPECT_NEAR(Piece(k)->localPosition().y, CutAnim::RestPosition(k).y, 0.01) << k;
        EXPECT_NEAR(Piece(k)->localPosition().x, CutAnim::RestPosition(k).x, 0.01) << k;
    }
    CutAnim::single->LoadLastScene();
    RunUntil(3.0);
    EXPECT_EQ(Active(), "One");
}

TEST_F(CurtainWorld, UnknownSceneIsRefused) {
    CutAnim::Go("Nowhere");
    EXPECT_FALSE(CutAnim::single->mask->activeSelf());
    EXPECT_FALSE(CutAnim::single->busy());
}

}  // namespace
