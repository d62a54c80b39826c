// Special levels: the hook that marks one (none is special unless a test run names it), the
// complete panel's coin count-up, and the entrance's sizes.
#include <gtest/gtest.h>

#include "engine/app/Settings.h"
#include "engine/core/Runtime.h"
#include "game/play/SpecialLevels.h"
#include "game/play/SpecialPanel.h"
#include "game/profile/GameCommon.h"
#include "game/panels/PanelManager.h"
#include "game/panels/PanelMask.h"

using namespace emblemix;

namespace {

TEST(SpecialCountUp, RisesToItsEndValueAndNeverPassesIt) {
    struct Case {
        int from, to;
    } cases[] = {{100, 130}, {0, 15}, {7, 8}, {50, 50}, {985, 1000}, {0, 1}, {123456, 123471}};
    for (const Case& c : cases) {
        std::vector<int> shown = SpecialPanel::CountUp(c.from, c.to);
        // One value every 0.08 s for t = 0, 1/15, ..., 1.
        ASSERT_EQ(shown.size(), 16u) << c.from << "-" << c.to;
        for (size_t i = 0; i < shown.size(); i++) {
            EXPECT_LE(shown[i], c.to) << c.from << "-" << c.to << " step " << i;
            EXPECT_GE(shown[i], c.from) << c.from << "-" << c.to << " step " << i;
            if (i > 0) {
                EXPECT_GE(shown[i], shown[i - 1]) << c.from << "-" << c.to << " step " << i;
            }
        }
        EXPECT_EQ(shown.back(), c.to) << c.from << "-" << c.to;
    }
    // From 100 to 130: it starts just above the old balance and moves on at every step.
    std::vector<int> shown = SpecialPanel::CountUp(100, 130);
    EXPECT_EQ(shown.front(), 101);
    int distinct = 1;
    for (size_t i = 1; i < shown.size(); i++)
        if (shown[i] != shown[i - 1]) distinct++;
    EXPECT_GE(distinct, 14);
}

TEST(SpecialEntrance, ThePanelShrinksOnWideScreensAndLongWordsGetSmallerLetters) {
    EXPECT_FLOAT_EQ(UIAnim::PanelScale(1920.0f / 1080), 1);
    EXPECT_FLOAT_EQ(UIAnim::PanelScale(2.2f), 1);
    EXPECT_NEAR(UIAnim::PanelScale(4.0f / 3), 0.75f, 1e-5);
    EXPECT_NEAR(UIAnim::PanelScale(1.5f), 1 - (1.5f - 1.7777778f) / -0.44444442f * 0.25f, 1e-5);
    // A landscape window keeps 4:3's size (the canvas fits it by its height already).
    EXPECT_NEAR(UIAnim::PanelScale(600.0f / 960), 0.75f, 1e-5);
    EXPECT_FLOAT_EQ(UIAnim::LetterScale(6), 1);
    EXPECT_FLOAT_EQ(UIAnim::LetterScale(9), 6.5f / 9);
    EXPECT_FLOAT_EQ(UIAnim::LetterScale(0), 1);
}

TEST(SpecialLevels, NoLevelIsSpecialUnlessTheSettingNamesOne) {
    engine::Runtime rt;
    for (int level : {1, 10, 500}) EXPECT_FALSE(GameCommon::IsSpecialLevel(level)) << level;
    engine::Settings::Set(GameCommon::kSpecialLevelSetting, "10");
    EXPECT_TRUE(GameCommon::IsSpecialLevel(10));
    EXPECT_FALSE(GameCommon::IsSpecialLevel(9));
    EXPECT_FALSE(GameCommon::IsSpecialLevel(11));
    engine::Settings::Set(GameCommon::kSpecialLevelSetting, "0");
    EXPECT_FALSE(GameCommon::IsSpecialLevel(0));
}

TEST(SpecialLevels, TextsFallBackToEnglishAndTheDescriptionHasTwoLines) {
    EXPECT_EQ(Special::DescriptionFor("Klingon"), Special::DescriptionFor("English"));
    EXPECT_EQ(Special::TipFor("Klingon"), "In special levels, this cursor jumps to a random empty square.");
    for (const auto& [lang, text] : Special::special_lang()) {
        EXPECT_NE(text.find('|'), std::string::npos) << lang;
        EXPECT_FALSE(Special::TipFor(lang).empty()) << lang;
    }
    EXPECT_NE(Special::DescriptionFor("Spanish"), Special::DescriptionFor("English"));
}

}  // namespace
