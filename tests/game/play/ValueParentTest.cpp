// The answer slots: layout, fixed characters, the cursor, take-back, the save record,
// completion, colours and restores.
#include <set>

#include "engine/res/Sprite.h"
#include "game/play/ValueBack.h"
#include "game/play/ValueLayout.h"
#include "tests/game/play/KeyTestKit.h"

namespace keytest {
namespace {

// --- layout ---

struct SlotCase {
    std::string phrase;
    // Counts letters only, since spaces get no slot: in "CAT DOGS" slot 3 is the D.
    int i;
    // Measured from the centre of the answer. Two lines sit half a step above and below it, 115 /
    // 2 = 57.5.
    float x, y, scale;
};

class SlotLayout : public KeyWorld, public ::testing::WithParamInterface<SlotCase> {};

// In "CAT DOGS" the seven slots are centred on slot 3, then each word moves 16.8 away from the
// other: slot 2 is at -105 - 16.8 = -121.8 and slot 3 at 0 + 16.8. A line of twelve is scaled in
// its steps as well as its slots: -5.5 * 105 * 0.75 = -433.125.
TEST_P(SlotLayout, PlacesTheSlotByWordAndLine) {
    const SlotCase& c = GetParam();
    // The keyboard is the same for each phrase and need not be able to spell it, as only the
    // slots' places are checked.
    Start(c.phrase, "ABCDEFGHIJKL");
    Valuebtn* s = Slot(c.i);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(s->transform()->localPosition().x, c.x, 0.01) << c.phrase << " slot " << c.i;
    EXPECT_NEAR(s->transform()->localPosition().y, c.y, 0.01) << c.phrase << " slot " << c.i;
    EXPECT_NEAR(s->transform()->localScale().x, c.scale, 1e-5);
}

// X 105, Y 115, gap g = 16.8 each side.
INSTANTIATE_TEST_SUITE_P(
    AnswerLayout, SlotLayout,
    ::testing::Values(
        // One word of twelve: shrunk to 9/12, steps too.
        SlotCase{"ABCDEFGHIJKL", 0, -433.125f, 0, 0.75f}, SlotCase{"ABCDEFGHIJKL", 11, 433.125f, 0, 0.75f},
        // One word of nine keeps full size.
        SlotCase{"ABCDEFGHI", 0, -420, 0, 1},
        // 3 + 4: one line, wider gap between the words.
        SlotCase{"CAT DOGS", 0, -331.8f, 0, 1}, SlotCase{"CAT DOGS", 2, -121.8f, 0, 1},
        SlotCase{"CAT DOGS", 3, 16.8f, 0, 1}, SlotCase{"CAT DOGS", 6, 331.8f, 0, 1},
        // 5 + 8: two lines.
        SlotCase{"APPLE TREEHOUS", 0, -210, 57.5f, 1}, SlotCase{"APPLE TREEHOUS", 4, 210, 57.5f, 1},
        SlotCase{"APPLE TREEHOUS", 5, -367.5f, -57.5f, 1}, SlotCase{"APPLE TREEHOUS", 12, 367.5f, -57.5f, 1},
        // Three words, the first two shorter than nine: two on top, one below.
        SlotCase{"AB CD EFG", 0, -174.3f, 57.5f, 1}, SlotCase{"AB CD EFG", 2, 69.3f, 57.5f, 1},
        SlotCase{"AB CD EFG", 4, -105, -57.5f, 1}, SlotCase{"AB CD EFG", 6, 105, -57.5f, 1},
        // Three words, the first two nine or more: one on top, two below.
        SlotCase{"ABCDE FGHIJ KL", 0, -210, 57.5f, 1}, SlotCase{"ABCDE FGHIJ KL", 5, -331.8f, -57.5f, 1},
        SlotCase{"ABCDE FGHIJ KL", 10, 226.8f, -57.5f, 1},
        // Four and five words: two on top, the rest below.
        SlotCase{"AB CD EF GH", 0, -174.3f, 57.5f, 1}, SlotCase{"AB CD EF GH", 2, 69.3f, 57.5f, 1},
        SlotCase{"AB CD EF GH", 4, -174.3f, -57.5f, 1}, SlotCase{"AB CD EF GH", 6, 69.3f, -57.5f, 1},
        SlotCase{"AB CD EF GH IJ", 8, 279.3f, -57.5f, 1}));

// Leading, trailing and doubled spaces must not produce empty words, which would count as words
// when the lines are chosen. Lengths are in letters, not bytes: "ÅLAND" is 5 although its first
// letter takes two bytes in UTF-8. WordLengths itself drops an empty word.
TEST(PhraseLayoutTest, SplitsAtRunsOfSpaces) {
    EXPECT_EQ(PhraseLayout::SplitWords("  ICE  CREAM "), (std::vector<std::string>{"ICE", "CREAM"}));
    EXPECT_EQ(PhraseLayout::WordLengths({"ÅLAND", "", "X"}), (std::vector<int>{5, 1}));
}

// Plates step by 115 where slots step by 105, so the half gap grows too: 0.16 * 115 = 18.4 against
// 16.8. The second Initial call on the same plate must replace the first placement completely,
// here with the 9/12 scale applied to both the step and the 97 wide plate.
TEST_F(KeyWorld, BackPlatesFollowTheSameLayoutWithTheirOwnSteps) {
    auto* go = engine::GameObject::CreateUI("plate", canvas->transform());
    auto* back = go->AddComponent<ValueBack>();
    back->Initial(3, 7, {"CAT", "DOGS"});
    EXPECT_EQ(go->name(), "back-3");
    EXPECT_NEAR(go->transform()->localPosition().x, 0 + 0.16f * 115, 0.01);
    back->Initial(0, 12, {"ABCDEFGHIJKL"});
    EXPECT_NEAR(go->transform()->localPosition().x, -5.5f * 115 * 0.75f, 0.01);
    EXPECT_NEAR(static_cast<engine::RectTransform*>(go->transform())->sizeDelta().x, 97 * 0.75f, 0.01);
}

// --- fixed characters ---

struct FixedCase {
    std::string phrase;
    // Slot indices, with spaces left out: in "ROUTE 66" the digits are slots 5 and 6, not
    // characters 6 and 7.
    std::set<int> fixed;
};

class FixedSlots : public KeyWorld, public ::testing::WithParamInterface<FixedCase> {};

// Digits and the hyphen are filled in by Start itself, so these checks run before any tile is
// tapped.
TEST_P(FixedSlots, ShowFromTheStartAndCountAsRight) {
    const FixedCase& c = GetParam();
    Start(c.phrase, "ABCDEFGHIJKL");
    for (int i = 0; i < values->Length; i++) {
        Valuebtn* s = Slot(i);
        const bool fixed = c.fixed.count(i) > 0;
        // For a slot, isActive false means that it is fixed and the player can't change it.
        EXPECT_EQ(!s->isActive, fixed) << "slot " << i;
        EXPECT_EQ(values->book[i], fixed ? 1 : 0);
        if (!fixed) continue;
        EXPECT_TRUE(values->flag[i]);
        EXPECT_EQ(s->keyText->text(), values->AnswerAt(i));
        EXPECT_FLOAT_EQ(Scale(s->colorImg), 1);
        EXPECT_EQ(Record().answer_in[i], values->AnswerAt(i));
        // No tile supplied this character, so there is none to give back; -1 says so where a
        // tapped letter would have its tile's index.
        EXPECT_EQ(Record().index_from[i], -1);
        // A tap on it does nothing.
        s->OnPointerDown();
        EXPECT_EQ(values->book[i], 1);
    }
    // Fixed slots count as filled from the start. Without that, an answer containing one could
    // never reach its full count.
    EXPECT_EQ(values->count(), static_cast<int>(c.fixed.size()));
    EXPECT_EQ(Record().count, static_cast<int>(c.fixed.size()));
    // Matters most for "7UP", where slot 0 is fixed and can't be the cursor's starting place.
    EXPECT_EQ(c.fixed.count(values->nowIndex), 0u) << "the cursor skips fixed slots";
}

INSTANTIATE_TEST_SUITE_P(AnswerFixed, FixedSlots,
                         ::testing::Values(FixedCase{"T-REX", {1}}, FixedCase{"ROUTE 66", {5, 6}},
                                           FixedCase{"R2D2", {1, 3}}, FixedCase{"CAT", {}},
                                           FixedCase{"7UP", {0}}));

// There is nothing to type here, so completion can't depend on a tile being tapped.
TEST_F(KeyWorld, AnswerOfOnlyFixedCharactersIsCompleteAtOnce) {
    Start("1-2", "ABC");
    EXPECT_EQ(values->count(), 3);
    EXPECT_TRUE(values->isCompleted());
}

// --- cursor ---

static std::vector<int> LitSlots(KeyWorld& w, ValueParent* vp) {
    // Returns the index of each lit slot, not just the first, so comparing it with a one-element
    // list also proves that no second light stayed on.
    std::vector<int> lit;
    for (int i = 0; i < vp->Length; i++)
        if (vp->Slot(i)->light->enabled()) lit.push_back(i);
    (void)w;
    return lit;
}

// The cursor decides where the next letter lands, and after each placed or removed letter it goes
// to the first empty slot. SetNowbtn overrides that for one letter.
TEST_F(KeyWorld, CursorRules) {
    Start("HOUSE", "HOUSEXYZ");
    EXPECT_EQ(values->nowIndex, 0);
    EXPECT_EQ(LitSlots(*this, values), std::vector<int>{0});

    TapTile(0);  // H -> slot 0
    EXPECT_EQ(values->nowIndex, 1);
    EXPECT_EQ(LitSlots(*this, values), std::vector<int>{1});

    // A tap on an empty slot's plate moves the cursor there.
    TapSlot(3);
    EXPECT_EQ(values->nowIndex, 3);
    EXPECT_EQ(LitSlots(*this, values), std::vector<int>{3});
    // The letter lands at the cursor although slots 1 and 2 before it are still empty.
    TapTile(3);  // S -> slot 3
    EXPECT_EQ(Shown(), "H..S.");
    EXPECT_EQ(values->nowIndex, 1) << "back to the first empty slot";

    // Filled slots and indices out of range do not take the cursor.
    values->SetNowbtn(0);
    // Slot 0 holds the H, and 5 is one past the last slot, so each of these calls must leave the
    // cursor on 1.
    values->SetNowbtn(-1);
    values->SetNowbtn(5);
    EXPECT_EQ(values->nowIndex, 1);

    // Taking a letter out moves the cursor to the first empty slot.
    TapSlot(0);
    EXPECT_EQ(values->nowIndex, 0);

    // Every slot filled: no light.
    TapTile(0);
    // X, Y and Z go into slots 1, 2 and 4. The answer is wrong, but the light depends only on
    // whether an empty slot is left.
    TapTile(5);
    TapTile(6);
    TapTile(7);
    ASSERT_EQ(values->count(), 5);
    EXPECT_TRUE(LitSlots(*this, values).empty());
}

// The hint fills the slot the cursor was on, so the light has to leave it: ResetNowbtn moves the
// cursor from slot 1 to slot 0, the first empty one.
TEST_F(KeyWorld, CursorLightIsNeverOnAHintSlot) {
    Start("CAT", "CATXYZ");
    values->SetNowbtn(1);
    keys->SearchHint();
    values->GetHint();
    values->ResetNowbtn();
    for (int i : LitSlots(*this, values)) EXPECT_FALSE(Slot(i)->isHint);
    EXPECT_EQ(values->nowIndex, 0);
}

// H fills slot 0 and U fills slot 2, which leaves 1, 3 and 4. The many rounds are there so that
// each of the three turns up at least once; the light is checked in every round, as it must follow
// the random cursor too.
TEST_F(KeyWorld, RandomCursorPicksOnlyEmptySlots) {
    Start("HOUSE", "HOUSEXYZ");
    TapTile(0);
    values->SetNowbtn(2);
    TapTile(2);
    std::set<int> seen;
    for (int r = 0; r < 200; r++) {
        values->ResetRandomIndex();
        seen.insert(values->nowIndex);
        EXPECT_EQ(LitSlots(*this, values), std::vector<int>{values->nowIndex});
    }
    EXPECT_EQ(seen, (std::set<int>{1, 3, 4}));
}

// --- take-back ---

TEST_F(KeyWorld, TappingAFilledSlotSendsTheLetterBack) {
    // Tile 4 is Y and tile 1 is A, so slot and tile numbers differ and mixing them up would fail
    // the checks below.
    Start("CAT", "CATXYZ");
    TapTile(4);
    TapTile(1);
    Settle();
    ASSERT_EQ(Shown(), "YA.");
    TapSlot(0);
    EXPECT_EQ(Shown(), ".A.");
    EXPECT_EQ(values->book[0], 0);
    EXPECT_FALSE(values->flag[0]);
    // The slot remembers which tile its letter came from, and exactly that tile becomes free to
    // tap again.
    EXPECT_FALSE(Tile(4)->isClicked);
    EXPECT_EQ(keys->key_active[4], 0);
    EXPECT_EQ(values->nowIndex, 0);
    // The record forgets the letter, not only the count.
    EXPECT_EQ(Record().count, 1);
    EXPECT_EQ(Record().answer_in, (std::vector<std::string>{"", "A", ""}));
    // A slot that was emptied holds -1, while one never filled holds 0, as the next record test
    // shows. Since 0 is also a real tile, answer_in has to tell whether a slot is filled.
    EXPECT_EQ(Record().index_from[0], -1);
    EXPECT_EQ(Record().keys_active[4], 0);
    Settle();
    // The model changes at once, as checked above, but the two scales are only final after the
    // animations have settled.
    EXPECT_FLOAT_EQ(Scale(Tile(4)->colorImg), 1) << "the tile grew back";
    EXPECT_FLOAT_EQ(Scale(Slot(0)->colorImg), 0) << "the slot shrank";
    EXPECT_EQ(Slot(0)->colorstate, 0);
}

TEST_F(KeyWorld, SlotTapsThatDoNothing) {
    Start("CAT", "CATXYZ");
    // An empty slot's letter area.
    Slot(2)->OnPointerDown();
    EXPECT_EQ(values->count(), 0);
    // A hint slot.
    keys->SearchHint();
    values->GetHint();
    Slot(0)->OnPointerDown();
    EXPECT_EQ(Shown(), "C..");
    // In key_active 0 is a free tile, 1 a tile whose letter the player placed, and 2 a tile used
    // by a hint.
    EXPECT_EQ(keys->key_active[0], 2);
    // A complete answer.
    values->ResetNowbtn();
    TapTile(1);
    TapTile(2);
    ASSERT_TRUE(values->isCompleted());
    Settle();
    // A complete answer is locked: even a letter the player typed, which could be taken back
    // before, now stays.
    TapSlot(2);
    EXPECT_EQ(Shown(), "CAT");
    EXPECT_EQ(keys->key_active[2], 1);
}

// --- the save record ---

TEST_F(KeyWorld, SaveRecordFollowsEveryMove) {
    // The letters come from different tiles than their slots, and there are two tiles with E, so
    // the record has to keep sources and not just letters.
    Start("ICE TEA", "TEAICEXYZ");
    TapTile(3);  // I
    TapTile(4);  // C
    TapTile(8);  // Z, wrong
    // Slot 3 is skipped, so the record gets a hole in the middle and the hint lands beyond it.
    values->SetNowbtn(4);
    keys->SearchHint();  // the E for slot 4: tile 1
    values->GetHint();
    const ConfigSave& r = Record();
    EXPECT_EQ(r.answer, "ICETEA");
    EXPECT_EQ(r.keys, "TEAICEXYZ");
    EXPECT_EQ(r.answer_in, (std::vector<std::string>{"I", "C", "Z", "", "E", ""}));
    EXPECT_EQ(r.index_from, (std::vector<int>{3, 4, 8, 0, 1, 0}));
    // Tiles 3, 4 and 8 were tapped (1) and tile 1 went to the hint (2). The other E, tile 5, stays
    // free.
    EXPECT_EQ(r.keys_active, (std::vector<int>{0, 2, 0, 1, 1, 0, 0, 0, 1}));
    EXPECT_EQ(r.hints, (std::vector<bool>{false, false, false, false, true, false}));
    // Filled slots, right or wrong: I, C, Z and the hinted E.
    EXPECT_EQ(r.count, 4);
    // It is what the file gets, member for member.
    auto json = r.ToJson();
    EXPECT_EQ(json["count"], 4);
    EXPECT_EQ(json["index_from"][2], 8);
}

// --- completion, colours ---

TEST_F(KeyWorld, CompletionNeedsEverySlotRight) {
    Start("CAT", "CATXYZ");
    TapTile(0);
    TapTile(1);
    EXPECT_FALSE(values->isCompleted());
    TapTile(5);
    EXPECT_FALSE(values->isCompleted()) << "full but wrong";
    EXPECT_FALSE(values->flag[2]);
    TapSlot(2);
    TapTile(2);
    EXPECT_TRUE(values->isCompleted());
    EXPECT_TRUE(values->iscompleted);
}

// The sprites a slot shows frame by frame, runs merged.
static std::vector<int> ColourRuns(engine::Runtime& rt, Valuebtn* s, int frames) {
    // The colour is read before each step, so the list begins with the state at the call and
    // covers frames + 1 readings. Merging equal neighbours makes the result independent of how
    // long each colour is shown.
    std::vector<int> runs;
    auto current = [&] {
        for (int c = 0; c < 3; c++)
            if (s->colorImg->sprite() == s->colorsprite[c]) return c;
        // A sprite outside the three colours gives -1, which then appears in the runs and fails
        // the comparison.
        return -1;
    };
    for (int f = 0; f <= frames; f++) {
        int c = current();
        if (runs.empty() || runs.back() != c) runs.push_back(c);
        rt.StepFrames(1);
    }
    return runs;
}

// The flash begins on the new colour and switches between it and colour 0: 2, 0, 2, 0, 2 are five
// showings, which scount also counts. An odd number is what makes it end on the new colour.
TEST_F(KeyWorld, FlashAlternatesFiveTimesAndEndsOnTheColour) {
    Start("CAT", "CATXYZ");
    TapTile(0);
    Settle();
    Slot(0)->ChangeColor(2, true);
    EXPECT_EQ(ColourRuns(*rt, Slot(0), 60), (std::vector<int>{2, 0, 2, 0, 2}));
    EXPECT_EQ(Slot(0)->colorstate, 2);
    EXPECT_EQ(Slot(0)->scount, 5);
    // A new colour stops a running flash at once.
    Slot(0)->ChangeColor(1, true);
    // Steps into the second flash before it is replaced. If that flash kept running, colour 1
    // would appear among the runs.
    rt->StepFrames(12);
    Slot(0)->ChangeColor(0, false);
    EXPECT_EQ(ColourRuns(*rt, Slot(0), 60), std::vector<int>{0});
}

// The hint holds C in slot 0, and X and Y fill the rest, so only slots 1 and 2 may turn red (2);
// the hint keeps green (1).
TEST_F(KeyWorld, WrongAnswerFlashesRedAfterTheDelayAndSparesHints) {
    Start("CAT", "CATXYZ");
    keys->SearchHint();
    values->GetHint();  // C, a hint
    Settle();
    TapTile(3);
    TapTile(4);
    ASSERT_FALSE(values->isCompleted());
    values->CuoWuAnim(0.25f);
    // Ten frames are about 0.17 s at 60 frames a second, still inside the 0.25 s delay, which ends
    // after 15.
    rt->StepFrames(10);
    EXPECT_EQ(Slot(1)->colorstate, 0) << "nothing before the delay";
    rt->StepFrames(60);
    EXPECT_EQ(Slot(1)->colorstate, 2);
    EXPECT_EQ(Slot(2)->colorstate, 2);
    EXPECT_EQ(Slot(0)->colorstate, 1) << "a revealed letter stays green";
    EXPECT_NEAR(Slot(1)->colorImg->transform()->localPosition().x, 0, 1e-3) << "the shake ends in place";
    // Taking a letter back restores the colours.
    TapSlot(1);
    // Slot 2 still holds its wrong Y but loses the red, because the answer is no longer full. The
    // hint goes back to its own green, not to the plain colour.
    EXPECT_EQ(Slot(2)->colorstate, 0);
    EXPECT_EQ(Slot(0)->colorstate, 1);
}

// Right, wrong and revealed letters differ by their body's mark, not by colour alone: each
// state shows a picture of its own, and a revealed letter keeps its lamp when right.
TEST_F(KeyWorld, RightWrongAndRevealedSlotsShowBodiesOfTheirOwn) {
    Start("CAT", "CATXYZ");
    keys->SearchHint();
    values->GetHint();  // C, a hint
    Settle();
    TapTile(3);
    TapTile(4);
    values->CuoWuAnim(0);
    rt->StepFrames(90);
    const auto* revealed = Slot(0)->colorImg->sprite().get();
    const auto* wrong = Slot(1)->colorImg->sprite().get();
    EXPECT_EQ(revealed, Slot(0)->hintsprite.get());
    EXPECT_EQ(wrong, Slot(1)->colorsprite[2].get());
    const std::set<const engine::Sprite*> bodies = {Slot(0)->colorsprite[0].get(), Slot(0)->colorsprite[1].get(),
                                                    Slot(0)->colorsprite[2].get(), Slot(0)->hintsprite.get()};
    EXPECT_EQ(bodies.size(), 4u) << "every state has its own picture";
    EXPECT_EQ(bodies.count(nullptr), 0u);
    // Right: every slot, the revealed one still with its lamp.
    TapSlot(1);
    TapSlot(2);
    TapTile(1);
    TapTile(2);
    values->WangChengAnim(0);
    rt->StepFrames(90);
    EXPECT_EQ(Slot(1)->colorImg->sprite(), Slot(1)->colorsprite[1]);
    EXPECT_EQ(Slot(0)->colorImg->sprite(), Slot(0)->hintsprite);
}

// No frame runs between the call and the tap, so the flash is still waiting when the letter
// leaves. Slot 0 is checked because it stays filled with a wrong letter and would be red if the
// flash had gone ahead.
TEST_F(KeyWorld, TakingALetterOutCancelsAPendingWrongAnswerFlash) {
    Start("CAT", "CATXYZ");
    TapTile(3);
    TapTile(4);
    TapTile(5);
    values->CuoWuAnim(0.25f);
    TapSlot(2);
    rt->StepFrames(60);
    EXPECT_EQ(Slot(0)->colorstate, 0);
}

TEST_F(KeyWorld, RightAnswerFlashesGreenAndPulsesTheLetters) {
    Start("CAT", "CATXYZ");
    TapTile(0);
    TapTile(1);
    TapTile(2);
    ASSERT_TRUE(values->isCompleted());
    values->WangChengAnim(0.25f);
    rt->StepFrames(15 + 1 + 6 + 12);  // delay, start, then into the 0.3 s swell
    // The middle slot is caught while its letter is enlarged; the later check makes sure the size
    // returns to 1 and doesn't stay swollen.
    EXPECT_GT(Slot(1)->keyText->transform()->localScale().x, 1.05f);
    rt->StepFrames(60);
    EXPECT_NEAR(Slot(1)->keyText->transform()->localScale().x, 1, 1e-4);
    for (int i = 0; i < 3; i++) EXPECT_EQ(Slot(i)->colorstate, 1);
}

// --- reveal from the slots, decoys ---

TEST_F(KeyWorld, SlotRevealTakesBackAWrongSlotHoldingTheNeededLetter) {
    Start("CAT", "CATXYZ");
    TapTile(1);  // A in slot 0, wrong
    values->SetNowbtn(1);
    ASSERT_FALSE(keys->SearchHint()) << "the only A is in the answer";
    ASSERT_TRUE(values->SearchHint());
    EXPECT_EQ(values->book[0], 0);
    // Taking a letter out usually moves the cursor to the first empty slot, here 0. The A would
    // then be revealed in the wrong place.
    EXPECT_EQ(values->nowIndex, 1) << "the reveal stays on the cursor's slot";
    EXPECT_EQ(keys->key_active[1], 2) << "the tile came back and was used for the reveal";
    values->GetHint();
    EXPECT_EQ(Shown(), ".A.");
}

// X and Y are wrong on either side of the hint, so the clearing can't stop at the hint or at the
// first wrong letter. O is right and U is a hint, so both stay, and O's tile remains in use.
TEST_F(KeyWorld, ClearFakeSendsBackWrongLettersAlsoAfterAHint) {
    Start("HOUSE", "HOUSEXYZ");
    TapTile(5);  // X in slot 0, wrong
    TapTile(1);  // O in slot 1, right
    values->SetNowbtn(2);
    keys->SearchHint();
    values->GetHint();  // U, a hint
    values->ResetNowbtn();
    TapTile(6);  // Y in slot 3, wrong, after the hint
    ASSERT_EQ(Shown(), "XOUY.");
    values->ClearFake();
    EXPECT_EQ(Shown(), ".OU..");
    EXPECT_EQ(keys->key_active[5], 0);
    EXPECT_EQ(keys->key_active[6], 0);
    EXPECT_EQ(keys->key_active[1], 1);
    EXPECT_EQ(Record().answer_in, (std::vector<std::string>{"", "O", "U", "", ""}));
}

// --- restore and reset ---

TEST_F(KeyWorld, RestoresLettersHintsAndSourcesFromARecord) {
    Start("CAT", "CATXYZ");
    ConfigSave record = Record();
    record.answer_in = {"C", "", "Y"};
    record.index_from = {0, -1, 4};
    record.hints = {true, false, false};
    values->CoverBySaveObj(record);
    Settle();
    EXPECT_EQ(Shown(), "C.Y");
    EXPECT_TRUE(Slot(0)->isHint);
    EXPECT_EQ(Slot(0)->colorstate, 1);
    EXPECT_EQ(Slot(0)->from, 0);
    EXPECT_EQ(Slot(2)->from, 4);
    EXPECT_TRUE(values->flag[0]);
    EXPECT_FALSE(values->flag[2]);
    EXPECT_FLOAT_EQ(Scale(Slot(2)->colorImg), 1);
    // Slot 1 is the only empty one, so the cursor must land there and not on the start of the
    // answer.
    EXPECT_EQ(values->nowIndex, 1);
    EXPECT_FALSE(values->iscompleted);
}

// No tile is tapped and the test never calls isCompleted(), so the restore itself has to notice
// that the answer is complete.
TEST_F(KeyWorld, RestoringAFullRightRecordCompletesTheAnswer) {
    Start("CAT", "CATXYZ");
    ConfigSave record = Record();
    record.answer_in = {"C", "A", "T"};
    record.index_from = {0, 1, 2};
    values->CoverBySaveObj(record);
    EXPECT_TRUE(values->iscompleted);
}

TEST_F(KeyWorld, ResetDestroysTheSlotsAndInitBuildsNewOnes) {
    Start("CAT", "CATXYZ");
    // A weak reference doesn't keep the slot alive, so it can show when the object is really gone.
    engine::WeakRef<Valuebtn> old(Slot(0));
    values->Reset();
    // Length and Slot() are cleared at once, while the old objects live on until their shrink
    // animation ends. That is why destruction is checked only after Settle.
    EXPECT_EQ(values->Length, 0);
    EXPECT_EQ(values->Slot(0), nullptr);
    Settle();
    EXPECT_FALSE(old) << "destroyed once shrunk";
    Start("DOG HOUSE", "DOGHOUSEXYZ");
    EXPECT_EQ(values->Length, 8);
    EXPECT_EQ(values->answer_true, "DOGHOUSE");
    // Eight letters without the space; more children would mean that old slots are still attached.
    EXPECT_EQ(static_cast<int>(values->transform()->childCount()), 8);
}

// Init without a Reset before it has to remove the old slots itself, or six children would be left
// instead of three.
TEST_F(KeyWorld, InitTwiceLeavesNoOldSlotsBehind) {
    Start("CAT", "CATXYZ");
    values->Init("DOG");
    Settle();
    EXPECT_EQ(static_cast<int>(values->transform()->childCount()), 3);
}

}  // namespace
}  // namespace keytest
