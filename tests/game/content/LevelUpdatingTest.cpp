// New-level tracking: the change lists of an update turned into package flags and -1 ratings,
// and a level opened again leaving the list.
#include <gtest/gtest.h>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "game/content/LevelUpdating.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"
#include "tests/game/boot/BootTestKit.h"

using namespace emblemix;

namespace {

struct NewLevels : boottest::BootWorld {
    void SetUp() override {
        BootWorld::SetUp();
        WriteEnciphered("English", boottest::LevelDocument(1000));
    }
    void ConfigureRun() override {
        BootWorld::ConfigureRun();
        engine::Settings::Set("version", "3.4");
    }
    void ChangeList(const std::string& from, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAtomic(
            resources / "updating" / ("NewLevel_English_" + from + "_3.4.txt"), text));
        engine::Resources::ClearCache();
    }
    // A player of version 3.3 at level 100.
    void Player() {
        MPrefs::SetString("LevelVersion", "3.3");
        MPrefs::SetInt("EnglishLevel", 100);
    }
    void Start() {
        LevelUpdating::Ensure();
        rt->StepFrames(2);
    }
    int Page(int p) { return MPrefs::GetInt("English_UpdatePage_" + std::to_string(p), -9); }
};

TEST_F(NewLevels, AnUpdateFlagsThePackagesAndRatesTheSolvedChangedLevels) {
    ChangeList("3.3", "12\n60\n900\n");
    Player();
    Start();
    EXPECT_EQ(LevelUpdating::new_levels, (std::vector<int>{12, 60, 900}));
    EXPECT_EQ(Page(1), 1);
    EXPECT_EQ(Page(2), 1);
    EXPECT_EQ(Page(3), 0);
    EXPECT_EQ(Page(18), 0);  // level 900 is not solved yet
    EXPECT_EQ(Page(20), 0);  // the last package is looked at like the others
    EXPECT_EQ(Page(21), -9);
    EXPECT_EQ(GameDataStore::GetRated(12), -1);
    EXPECT_EQ(GameDataStore::GetRated(60), -1);
    EXPECT_FALSE(GameDataStore::HasRated(900));
    EXPECT_EQ(MPrefs::GetString("LevelVersion"), "3.4");
    EXPECT_TRUE(LevelUpdating::isPackageUpdated(1));
    EXPECT_FALSE(LevelUpdating::isPackageUpdated(18));

    // Opened again: the mark goes and the list file is shorter, also on the next start.
    LevelUpdating::RemoveLevel(12);
    EXPECT_FALSE(GameDataStore::HasRated(12));
    EXPECT_EQ(LevelUpdating::new_levels, (std::vector<int>{60, 900}));
    RestartRun();
    Start();
    EXPECT_EQ(LevelUpdating::new_levels, (std::vector<int>{60, 900}));
    EXPECT_FALSE(GameDataStore::HasRated(12));
    EXPECT_EQ(GameDataStore::GetRated(60), -1);
}

TEST_F(NewLevels, ChangeListsThatAreEmptyMissingOrPartlyBroken) {
    struct Case {
        const char* name;
        const char* list;  // null: none shipped
        std::vector<int> levels;
        int page1;  // the flag afterwards; it was 1 before
    };
    const Case cases[] = {
        {"empty first line", "\n12\n", {}, 1},
        {"missing", nullptr, {}, 1},
        {"bad lines skipped", "70\nx12\n\n 55 \n80\r\n1e2\n", {70, 55, 80}, 0},
    };
    engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(resources / "updating");
        if (c.list) ChangeList("3.3", c.list);
        RestartRun();
        Player();
        MPrefs::SetInt("English_UpdatePage_1", 1);
        Start();
        EXPECT_EQ(LevelUpdating::new_levels, c.levels);
        EXPECT_EQ(Page(1), c.page1);
        EXPECT_EQ(MPrefs::GetString("LevelVersion"), "3.4");
    }
}

// Without "LevelVersion" the install version says where the player came from.
TEST_F(NewLevels, TheInstallVersionStandsInForAMissingLevelVersion) {
    ChangeList("3.2", "7\n");
    MPrefs::SetString("StartVersion", "3.2");
    MPrefs::SetInt("EnglishLevel", 100);
    Start();
    EXPECT_EQ(LevelUpdating::new_levels, std::vector<int>{7});
    EXPECT_EQ(GameDataStore::GetRated(7), -1);
}

}  // namespace
