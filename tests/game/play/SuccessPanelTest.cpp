// The level complete panel: the title by the time taken, the coin-box bar and its box,
// and the rating.
#include <algorithm>
#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/rewards/BoxAnim.h"
#include "tests/game/play/GameControlTestKit.h"

namespace gamecontroltest {
namespace {

// --- title ---

struct TitleCase {
    // True for a level's first solve, false for a replay.
    bool bonus;
    float seconds;
    // Index into the panel's titles array of ribbon sprites.
    int image;
    // The text key without punctuation; on the panel "Excellent" is shown as "Excellent!".
    std::string key;
};

class SuccessTitle : public ::testing::TestWithParam<TitleCase> {};

// Calls the static title function directly, so the limits are tested without opening a scene or
// waiting out the time.
TEST_P(SuccessTitle, FollowsTheTimeTakenOnFirstSolves) {
    const TitleCase& c = GetParam();
    SuccessPanel::Title t = SuccessPanel::TitleFor(c.bonus, c.seconds);
    EXPECT_EQ(t.image, c.image) << c.seconds << " s";
    EXPECT_EQ(t.key, c.key) << c.seconds << " s";
}

// Both limits are inclusive: 40 s is still "Excellent" and 40.5 s is "Great", 100 s is still
// "Great" and 100.5 s is "Good".
INSTANTIATE_TEST_SUITE_P(
    SuccessPanelTitle, SuccessTitle,
    ::testing::Values(TitleCase{true, 35, 0, "Excellent"}, TitleCase{true, 40, 0, "Excellent"},
                      TitleCase{true, 40.5f, 1, "Great"}, TitleCase{true, 100, 1, "Great"},
                      TitleCase{true, 100.5f, 2, "Good"},
                      // A replay: the "good" image with the word "Excellent", whatever the time.
                      TitleCase{false, 10, 2, "Excellent"}, TitleCase{false, 500, 2, "Excellent"}));

// --- bar arithmetic ---

struct BarCase {
    // The total of first solves with this one already counted, and the number of solves that fill
    // one box.
    int bonus, per;
    bool getBonus;
    int startCount;
    // The fill at which the bar stops, as a fraction: endCount divided by per.
    float target;
    int endCount;
    bool box;
};

class SuccessBar : public ::testing::TestWithParam<BarCase> {};

TEST_P(SuccessBar, StartsBeforeThisSolveAndFillsToIt) {
    const BarCase& c = GetParam();
    // One flag fills both last arguments, so the cases cover a first solve and a replay, not a mix
    // of the two.
    SuccessPanel::Bar b = SuccessPanel::BarFor(c.bonus, c.per, c.getBonus, c.getBonus);
    EXPECT_EQ(b.startCount, c.startCount);
    // The casts keep this from being an integer division, which would turn 9/10 into 0 instead of
    // 0.9.
    EXPECT_FLOAT_EQ(b.startFill, static_cast<float>(c.startCount) / static_cast<float>(c.per));
    EXPECT_FLOAT_EQ(b.target, c.target);
    EXPECT_EQ(b.endCount, c.endCount);
    EXPECT_EQ(b.opensBox, c.box);
}

// On a first solve the bar starts at (bonus - 1) % per and ends one higher. For 20 of 10 that is
// 19 % 10 = 9, ending at 10 with a box; for 7 of 5 it is 6 % 5 = 1, ending at 2, a fill of 0.4.
// Subtracting one first is what lets a full bar read 10/10 and not 0/10.
INSTANTIATE_TEST_SUITE_P(SuccessPanelBar, SuccessBar,
                         ::testing::Values(
                             // Step 10: the twentieth solve fills 9/10 to 10/10 and opens a box.
                             BarCase{20, 10, true, 9, 1.0f, 10, true},
                             // The twenty-first starts again at 0/10 and fills to 1/10.
                             BarCase{21, 10, true, 0, 0.1f, 1, false},
                             BarCase{10, 10, true, 9, 1.0f, 10, true},
                             BarCase{1, 10, true, 0, 0.1f, 1, false},
                             // Step 5 (region plan 1).
                             BarCase{10, 5, true, 4, 1.0f, 5, true}, BarCase{7, 5, true, 1, 0.4f, 2, false},
                             // A replay shows the count as it is and never opens a box.
                             BarCase{20, 10, false, 0, 1.0f, 10, false},
                             BarCase{25, 10, false, 5, 0.5f, 5, false}));

TEST(SuccessPanelBar, LabelsTheCountInOneFormat) {
    EXPECT_EQ(SuccessPanel::BarLabel(9, 10), "9/10");
    EXPECT_EQ(SuccessPanel::BarLabel(0, 5), "0/5");
}

// --- on the scene ---

TEST_F(GameWorld, TheTwentiethFirstSolveFillsTheBarAndBringsTheBox) {
    // Nineteen solves are on record, so this one is the twentieth and completes the second box of
    // ten.
    Profile(5, 5, 19);
    OpenGame();
    Type("RAT");
    // Long enough for the panel to be up, yet short enough that the bar still shows the old count.
    // The next two seconds fill it and bring the box.
    Run(2.2f);
    ASSERT_TRUE(CompletePanelShown());
    SuccessPanel* panel = SuccessPanel::single;
    EXPECT_EQ(panel->text->PlainText(), "9/10") << "the count before this solve";
    Run(2);
    EXPECT_EQ(panel->text->PlainText(), "10/10");
    EXPECT_FLOAT_EQ(panel->slider->fillAmount(), 1.0f);
    EXPECT_TRUE(panel->boxAnim->isActive) << "the box waits for a tap";
    // A full bar alone pays nothing into the balance; the 15 coins arrive after the box is opened.
    EXPECT_EQ(MPrefs::GetInt("Total Coin"), 0);

    panel->boxAnim->OpenBoxAndReturnTime();
    Run(3);
    EXPECT_EQ(MPrefs::GetInt("Total Coin"), 15);
    // The coins come first and the bar empties later, so the two are checked after separate waits.
    Run(3);
    EXPECT_FLOAT_EQ(panel->slider->fillAmount(), 0) << "the bar empties once the box is done";
    EXPECT_EQ(panel->text->PlainText(), "0/10") << "the same format as every other count";
}

// The world rect of a laid-out object (x0, y0, x1, y1), shrunk by `inset` on each side so
// soft edges and outlines touching count as clear.
std::array<float, 4> WorldRect(engine::Transform* t, float inset = 4) {
    engine::Vector2 c[4];
    // The cast is unchecked, so callers must pass the transform of a UI object that has a
    // RectTransform.
    static_cast<engine::RectTransform*>(t)->GetWorldCorners(c);
    // Taking the smallest and largest of all four corners makes the result independent of corner
    // order; a rotated object gets its upright bounding box.
    float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    // The inset comes off both sides, so an inset of 40 makes the rectangle 80 units narrower and
    // 80 lower.
    return {x0 + inset, y0 + inset, x1 - inset, y1 - inset};
}
// Strict comparisons, so rectangles that merely share an edge do not overlap: spans 0 to 10 and 10
// to 20 fail at 10 < 10.
bool Overlap(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

TEST_F(GameWorld, TheWaitingBoxAndTheMascotsLeaveTheWordAndTheButtonsClear) {
    Profile(5, 5, 19);
    OpenGame();
    Type("RAT");
    Run(4.2f);
    ASSERT_TRUE(CompletePanelShown());
    SuccessPanel* panel = SuccessPanel::single;
    // The box must really be waiting at this moment, or its position would prove nothing about the
    // layout the player sees.
    ASSERT_TRUE(panel->boxAnim->isActive);
    auto chest = WorldRect(panel->boxAnim->boxImg->transform(), 40);  // the chest art has a margin
    EXPECT_FALSE(Overlap(chest, WorldRect(panel->realWord->transform()))) << "the written answer";
    // With no tiles the loop below would pass without checking anything.
    ASSERT_GT(panel->wordPos->childCount(), 0);
    for (int i = 0; i < panel->wordPos->childCount(); i++)
        EXPECT_FALSE(Overlap(chest, WorldRect(panel->wordPos->GetChild(i)))) << "tile " << i;
    // Next moved aside for the video offer, and the offer itself, keep off the mascots.
    engine::Transform* next = panel->nextbtn_->transform();
    engine::Vector3 p = next->localPosition();
    // Only x changes. No frame runs before the rectangles are read, so no animation can move the
    // button away from this spot first.
    next->SetLocalPosition({-SuccessPanel::kNextBesideVideo, p.y, p.z});
    for (engine::GameObject* lama : {panel->lama1, panel->lama2})
        for (engine::Transform* button : {next, panel->adbtn->transform()})
            EXPECT_FALSE(Overlap(WorldRect(lama->transform()), WorldRect(button)))
                << lama->name() << " over " << button->gameObject()->name();
}

TEST_F(GameWorld, TheTwentyFirstFirstSolveFillsOneStepAndBringsNoBox) {
    Profile(5, 5, 20);
    OpenGame();
    Type("RAT");
    // Runs past the moment when a box would be waiting, so its absence is not just a matter of
    // looking too early. The bar has wrapped round: twenty solves count as 0/10, and this one
    // makes 1/10.
    Run(5);
    ASSERT_TRUE(CompletePanelShown());
    SuccessPanel* panel = SuccessPanel::single;
    EXPECT_EQ(panel->text->PlainText(), "1/10");
    EXPECT_NEAR(panel->slider->fillAmount(), 0.1f, 1e-5f);
    EXPECT_FALSE(panel->boxAnim->isActive);
    EXPECT_FALSE(panel->boxAnim->isopened);
}

TEST_F(GameWorld, AQuickFirstSolveIsExcellentAndAReplayShowsTheGoodRibbon) {
    Profile(5, 5);
    OpenGame();
    Type("RAT");
    Run(3);
    ASSERT_TRUE(CompletePanelShown());
    SuccessPanel* panel = SuccessPanel::single;
    // The same ribbon is read again after the replay, so its sprite must be set anew for each
    // solve and not keep the earlier one.
    auto* ribbon = panel->title->GetComponent<engine::Image>();
    EXPECT_EQ(ribbon->sprite(), panel->titles[0]);
    EXPECT_EQ(panel->title_text->text(), "Excellent!");
    EXPECT_EQ(Played("excellent"), 1);

    gc()->NextLevel();
    Run(1.5f);
    MPrefs::SetInt("EnglishPlayingLevel", 2);  // back to an older level
    // ResetLevel loads the level named by the stored playing level, so the value must be written
    // first. Level 2 lies behind the player's progress, which makes the next solve a replay.
    gc()->ResetLevel();
    Run(1.5f);
    ASSERT_EQ(gc()->state.level, 2);
    Type("DOG");
    Run(3);
    ASSERT_TRUE(CompletePanelShown());
    // A replay differs from the quick first solve by its ribbon alone: titles[2] instead of
    // titles[0], with the same word.
    EXPECT_EQ(ribbon->sprite(), panel->titles[2]);
    EXPECT_EQ(panel->title_text->text(), "Excellent!");
}

TEST_F(GameWorld, ALevelIsRatedOnce) {
    Profile(5, 5);
    OpenGame();
    Type("RAT");
    Run(3);
    ASSERT_TRUE(CompletePanelShown());
    SuccessPanel* panel = SuccessPanel::single;
    panel->Like();
    // The stored rating is 1 for a like, 0 for a dislike and -1 for none, so a test for zero would
    // not tell a dislike from an unrated level.
    EXPECT_EQ(GameData::GetRated(5), 1);
    panel->Dislike();
    EXPECT_EQ(GameData::GetRated(5), 1) << "a second choice changes nothing";

    // A rating reset by a content change (-1) counts as none.
    GameData::SetRated(5, -1);
    // The same call that was ignored above now takes effect, because -1 opens the level to a
    // rating again.
    panel->Dislike();
    EXPECT_EQ(GameData::GetRated(5), 0);
}

}  // namespace
}  // namespace gamecontroltest
