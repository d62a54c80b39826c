// The level select's package arithmetic: counts and titles, progress and locks, and the
// scroll positions the two lists open at.
#include <gtest/gtest.h>

#include "engine/app/Settings.h"
#include "engine/core/Scene.h"
#include "game/content/LevelSelect.h"
#include "game/profile/MPrefs.h"
#include "game/scenes/Scenes.h"
#include "tests/game/support/TestWorld.h"

namespace emblemix {
namespace {

using namespace levelselect;

TEST(LevelSelect, PackageCountsAndTitles) {
    struct Case {
        int levels, packages;
        const char* last;
    };
    const Case cases[] = {
        {1000, 20, "P-20(951~1000)"},
        {1010, 21, "P-21(1001~1010)"},
        {50, 1, "P-1(1~50)"},
        {51, 2, "P-2(51~51)"},
        {14, 1, "P-1(1~14)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        EXPECT_EQ(PackageCount(c.levels), c.packages);
        EXPECT_EQ(PackageTitle(c.packages, c.levels), c.last);
    }
    EXPECT_EQ(PackageTitle(1, 1000), "P-1(1~50)");
}

TEST(LevelSelect, ProgressLocksAndFills) {
    struct Case {
        int p, current, levels;
        bool locked;
        int solved, count;
        float fill;
    };
    const Case cases[] = {
        {1, 51, 1000, false, 50, 50, 1},  // level 50 solved: package 1 full
        {2, 51, 1000, false, 0, 50, 0},   // package 2 open and empty
        {3, 51, 1000, true, 0, 0, 0},     // package 3 locked
        {1, 1, 1000, false, 0, 50, 0},    // a new player
        {2, 1, 1000, true, 0, 0, 0},
        {1, 26, 1000, false, 25, 50, 0.5f},
        {21, 1011, 1010, false, 10, 10, 1},  // every level solved: the partial last package
        {21, 1005, 1010, false, 4, 10, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.p) + " at " + std::to_string(c.current));
        Progress got = PackageProgress(c.p, c.current, c.levels);
        EXPECT_EQ(got.locked, c.locked);
        if (c.locked) continue;
        EXPECT_EQ(got.solved, c.solved);
        EXPECT_EQ(got.count, c.count);
        EXPECT_FLOAT_EQ(got.fill, c.fill);
    }
    EXPECT_EQ(ProgressText(PackageProgress(1, 51, 1000)), "<color=#8b1d00>50</color>/50");
}

TEST(LevelSelect, ScrollPositions) {
    // The page holding the playing level opens scrolled to it; other pages at the top.
    EXPECT_FLOAT_EQ(PageScroll(0, 8), 1 - 6 * 250.0f / (43 * 250.0f + 690));
    EXPECT_FLOAT_EQ(PageScroll(1, 8), 1);
    EXPECT_FLOAT_EQ(PageScroll(1, 100), 1 - 48 * 250.0f / (43 * 250.0f + 690));
    EXPECT_FLOAT_EQ(PackageScroll(520, 20), 1 - 8 * 250.0f / (13 * 250.0f + 690));
}

// The level select goes back where it was opened from, in the first run of a process and
// in every run after it.
class LevelSelectScene : public emblemix::testing::TestWorld {
protected:
    LevelSelectScene() { streaming.clear(); }  // the built level table
    void StartRun() override {
        TestWorld::StartRun();
        ASSERT_TRUE(engine::Settings::LoadFile((resources / "settings.json").string()));
        MPrefs::SetInt("Tutorial Step", -1);
        RegisterScenes();
    }
    std::string OpenedFrom(const char* scene) {
        engine::SceneManager::LoadSceneNow(scene);
        rt->StepFrames(5);
        engine::SceneManager::LoadSceneNow("Level");
        rt->StepFrames(5);
        return PageParent::single ? PageParent::single->previousScene : "(no level select)";
    }
};

TEST_F(LevelSelectScene, RemembersWhereItWasOpenedFromInEveryRun) {
    EXPECT_EQ(OpenedFrom("Game"), "Game");
    RestartRun();
    EXPECT_EQ(OpenedFrom("Game"), "Game") << "a second run in the same process";
}

}  // namespace
}  // namespace emblemix
