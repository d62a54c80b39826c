// The letter keyboard: tile layout, shuffling, taps, decoy removal, reveals and restores.
#include <algorithm>
#include <map>
#include <set>

#include "game/play/KeyBack.h"
#include "tests/game/play/KeyTestKit.h"

namespace keytest {
namespace {

using engine::Vector3;

// --- layout ---

struct TileCase {
    // The number of letters on the keyboard, then the index of the tile.
    int n, i;
    float x, y;
};

class TilePositionTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(TilePositionTest, SitsOnItsGridPoint) {
    const TileCase c = GetParam();
    // TilePosition takes the index first and the count second, the reverse of the order in
    // TileCase.
    Vector3 p = Keybtn::TilePosition(c.i, c.n);
    EXPECT_NEAR(p.x, c.x, 0.01) << c.n << " letters, tile " << c.i;
    EXPECT_NEAR(p.y, c.y, 0.01) << c.n << " letters, tile " << c.i;
}

// Columns are 151 apart and rows 154. A row is centred on the unrounded share of letters per row:
// thirteen over three rows give tile 0 an x of (0 - 13/6 + 0.5) * 151 = -251.67, although only
// four tiles fit in each row. Tile 12 is then alone in a fourth row, at 154 - 3 * 154 = -308.
INSTANTIATE_TEST_SUITE_P(KeyboardLayout, TilePositionTest,
                         ::testing::Values(
                             // Fewer than six: one row at 77.
                             TileCase{5, 0, -302, 77}, TileCase{5, 4, 302, 77},
                             // Twelve: two rows of six.
                             TileCase{12, 0, -377.5f, 77}, TileCase{12, 5, 377.5f, 77},
                             TileCase{12, 6, -377.5f, -77}, TileCase{12, 11, 377.5f, -77},
                             // Seven: the odd tile opens a third row.
                             TileCase{7, 6, -188.75f, -231},
                             // Fifteen: three rows of five.
                             TileCase{15, 0, -302, 154}, TileCase{15, 4, 302, 154}, TileCase{15, 7, 0, 0},
                             TileCase{15, 14, 302, -154},
                             // Thirteen: rows of four, the thirteenth alone below.
                             TileCase{13, 0, (0 - 13.0f / 6 + 0.5f) * 151, 154},
                             TileCase{13, 3, (3 - 13.0f / 6 + 0.5f) * 151, 154},
                             TileCase{13, 4, (0 - 13.0f / 6 + 0.5f) * 151, 0},
                             TileCase{13, 12, (0 - 13.0f / 6 + 0.5f) * 151, -308}));

struct RowsCase {
    std::string letters;
    // The heights are compared exactly as floats, which works because the rows of these cases sit
    // on whole numbers.
    std::map<float, int> tilesPerRow;  // y -> tiles
};

class KeyboardRows : public KeyWorld, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(KeyboardRows, BuildsOneTilePerLetterInRows) {
    const RowsCase& c = GetParam();
    // The tiles are checked in the order listed, so this relies on the fixture keeping the file
    // order; the shuffle tests switch that off with KeepFileOrder(false).
    Start("CAT", c.letters);
    // An assert, because the loop below indexes the letters of the case by the keyboard's count.
    ASSERT_EQ(keys->Count(), static_cast<int>(c.letters.size()));
    std::map<float, int> rows;
    for (int i = 0; i < keys->Count(); i++) {
        Keybtn* k = Tile(i);
        EXPECT_EQ(k->letter, std::string(1, c.letters[i]));
        EXPECT_EQ(k->keyText->text(), k->letter);
        EXPECT_EQ(k->transform()->localPosition().x, Keybtn::TilePosition(i, keys->Count()).x);
        EXPECT_FLOAT_EQ(Scale(k->colorImg), 1) << "tile " << i << " grew in";
        EXPECT_FLOAT_EQ(Scale(k->keybackImg), 1);
        rows[k->transform()->localPosition().y]++;
    }
    EXPECT_EQ(rows, c.tilesPerRow);
}

INSTANTIATE_TEST_SUITE_P(KeyboardLayout, KeyboardRows,
                         ::testing::Values(RowsCase{"CATIEDANTNRI", {{77.f, 6}, {-77.f, 6}}},
                                           RowsCase{"CATIEDANTNRIO",
                                                    {{154.f, 4}, {0.f, 4}, {-154.f, 4}, {-308.f, 1}}},
                                           RowsCase{"CATIEDANTNRIOPS", {{154.f, 5}, {0.f, 5}, {-154.f, 5}}}));

TEST_F(KeyWorld, ReusesTilesAndHidesSpareOnesOfALongerLevel) {
    Start("CAT", "CATIEDANTNRIOPS");
    // The pointers are copied before the second start so that the same objects can be recognised
    // afterwards.
    std::vector<Keybtn*> first(keys->keybtnList.begin(), keys->keybtnList.end());
    Start("DOG", "DOGFESRTCBBL");
    // The list keeps all 15 tiles though the new level has 12 letters, so its size is not the
    // level's letter count. Tiles 12 to 14 are the spare ones.
    ASSERT_EQ(keys->keybtnList.size(), 15u);
    for (int i = 0; i < 15; i++) EXPECT_EQ(keys->keybtnList[i], first[i]) << "tile objects are reused";
    for (int i = 12; i < 15; i++) {
        EXPECT_FLOAT_EQ(Scale(keys->keybtnList[i]->colorImg), 0) << "spare tile " << i;
        EXPECT_FLOAT_EQ(Scale(keys->keybtnList[i]->keybackImg), 0);
    }
    // A spare tile still answering at its old place would put a stale letter in the answer.
    keys->keybtnList[13]->OnPointerDown();
    EXPECT_EQ(values->count(), 0);
}

struct PlateCase {
    int screenW, screenH, i;
    float x, y, scale;
};

class KeyboardPlates : public KeyWorld, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(KeyboardPlates, SevenToARowStepFollowsTheScreen) {
    const PlateCase& c = GetParam();
    // Set before Initial, which takes its spacing and scale from the shape of the screen.
    engine::Screen::SetSize(c.screenW, c.screenH);
    // A single plate is built by hand, so its place depends on its index and the screen and not on
    // a level's letters.
    auto* go = engine::GameObject::CreateUI("plate", keys->transform());
    auto* back = go->AddComponent<KeyBack>();
    back->Initial(c.i);
    EXPECT_EQ(go->name(), "back-" + std::to_string(c.i));
    EXPECT_NEAR(go->transform()->localPosition().x, c.x, 0.01);
    EXPECT_NEAR(go->transform()->localPosition().y, c.y, 0.01);
    EXPECT_NEAR(go->transform()->localScale().x, c.scale, 1e-5);
    EXPECT_EQ(static_cast<engine::RectTransform*>(go->transform())->sizeDelta(), (engine::Vector2{127, 135}));
}

// Seven plates a row, three on each side of the middle. At 1080 by 2160 the column step is 151, so
// the outer plates sit at 3 * 151 = 453. At 1080 by 1920 it is 144, and plate 9 is the third of
// the second row: -432 + 2 * 144 = -144, one row step of 148 down.
INSTANTIATE_TEST_SUITE_P(KeyboardLayout, KeyboardPlates,
                         ::testing::Values(PlateCase{1080, 2160, 0, -453, 0, 1.077f},
                                           PlateCase{1080, 2160, 6, 453, 0, 1.077f},
                                           PlateCase{1080, 2160, 7, -453, -154, 1.077f},
                                           PlateCase{1080, 2160, 13, 453, -154, 1.077f},
                                           PlateCase{1080, 1920, 0, -432, 0, 1.045f},
                                           PlateCase{1080, 1920, 9, -144, -148, 1.045f}));

// --- shuffling ---

struct OrderCase {
    int tutorialStep, playingLevel;
    bool fileOrder;
};

class KeyboardOrder : public KeyWorld, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(KeyboardOrder, TutorialKeepsTheFileOrderBelowLevelThree) {
    const OrderCase c = GetParam();
    // Step and level are stored first, because RandomKey decides by them whether to shuffle.
    MPrefs::SetInt("Tutorial Step", c.tutorialStep);
    GameData::SetPlayingLevel(c.playingLevel);
    const std::string letters = "ABCDEFGHIJKL";
    std::vector<std::string> got = keys->RandomKey(letters);
    std::string joined;
    for (auto& l : got) joined += l;
    if (c.fileOrder) {
        EXPECT_EQ(joined, letters);
    } else {
        EXPECT_NE(joined, letters) << "shuffled (seeded draw)";
        // Sorting brings the shuffled letters back to the alphabet they started as, so a lost or
        // doubled letter would show.
        std::sort(joined.begin(), joined.end());
        EXPECT_EQ(joined, letters) << "every letter once";
    }
}

// The file order needs both a running tutorial, step 1 or later, and a level below 3. Each of the
// last three cases breaks one of these: level 3 at step 1, then steps 0 and -1 on low levels.
INSTANTIATE_TEST_SUITE_P(KeyboardShuffle, KeyboardOrder,
                         ::testing::Values(OrderCase{1, 1, true}, OrderCase{2, 2, true},
                                           OrderCase{1, 3, false}, OrderCase{0, 1, false},
                                           OrderCase{-1, 2, false}));

TEST_F(KeyWorld, ShuffleIsUniformOverPositions) {
    KeepFileOrder(false);
    // Each letter of four lands on each place about a quarter of the time.
    std::map<std::pair<std::string, int>, int> seen;
    // 4000 runs put each letter about 1000 times on each place. The allowed 12 percent is 120,
    // more than four standard deviations (about 27 each), so a fair shuffle stays inside it while
    // a biased one tends to fall out.
    const int runs = 4000;
    for (int r = 0; r < runs; r++) {
        auto got = keys->RandomKey("ABCD");
        for (int i = 0; i < 4; i++) seen[{got[i], i}]++;
    }
    for (auto& [key, n] : seen)
        EXPECT_NEAR(n, runs / 4, runs / 4 * 0.12) << key.first << " at " << key.second;
    // A letter that did not once reach some place has no entry, and the loop above would pass over
    // it. Four letters on four places must give 16 entries.
    EXPECT_EQ(seen.size(), 16u);
}

TEST_F(KeyWorld, GivesTheShuffledLettersToTheSave) {
    KeepFileOrder(false);
    Start("CAT", "CATIEDANTNRI");
    std::string joined;
    for (auto& l : keys->keyList) joined += l;
    // The save has to hold the shuffled order. Tile states are stored by index, so with the file's
    // order they would be restored onto the wrong letters.
    EXPECT_EQ(Record().keys, joined);
    EXPECT_EQ(Record().keys_active, std::vector<int>(12, 0));
    for (int i = 0; i < 12; i++) EXPECT_EQ(Tile(i)->letter, keys->keyList[i]);
}

// --- taps ---

TEST_F(KeyWorld, TapPlacesTheLetterAndShrinksTheTile) {
    Start("CAT", "CATXYZ");
    TapTile(1);
    // The A goes to the first slot because the cursor stands there, not to the slot where CAT has
    // its A.
    EXPECT_EQ(Shown(), "A..");
    EXPECT_TRUE(Tile(1)->isClicked);
    // State 1 is a placed tile. The tile's own flag, the keyboard's list and the save all carry
    // this and must change together.
    EXPECT_EQ(keys->key_active[1], 1);
    EXPECT_EQ(Record().keys_active[1], 1);
    // The slot keeps the tile's index, so the letter can later go back to the tile it came from.
    EXPECT_EQ(Slot(0)->from, 1);
    EXPECT_EQ(values->nowIndex, 1);
    Settle();
    EXPECT_FLOAT_EQ(Scale(Tile(1)->colorImg), 0);
    EXPECT_FLOAT_EQ(Scale(Tile(1)->keybackImg), 1) << "the plate marks the tile's place";
}

TEST_F(KeyWorld, TapsThatDoNothing) {
    Start("CAT", "CATXYZ");
    // A placed tile.
    TapTile(0);
    // A second press of the placed tile; were it accepted, the one C would stand in two slots.
    Tile(0)->OnPointerDown();
    EXPECT_EQ(Shown(), "C..");
    // A switched-off tile (the tutorial does this).
    Tile(5)->isActive = false;
    Tile(5)->OnPointerDown();
    EXPECT_EQ(Shown(), "C..");
    // A removed decoy.
    Tile(4)->DeleteSelf();
    Tile(4)->OnPointerDown();
    EXPECT_EQ(Shown(), "C..");
    // State 2 is a removed tile. The later press must not turn it into a placed one.
    EXPECT_EQ(keys->key_active[4], 2);
}

TEST_F(KeyWorld, TapWhileEverySlotIsFilledDoesNothing) {
    Start("CAT", "CATXYZ");
    // XYZ fills the row with a wrong answer, so the taps below are refused for want of a free slot
    // and not because the level is solved.
    TapTile(3);
    TapTile(4);
    TapTile(5);
    ASSERT_EQ(Shown(), "XYZ");
    Settle();
    TapTile(0);
    Tile(1)->OnPointerDown();
    EXPECT_EQ(Shown(), "XYZ");
    EXPECT_FALSE(Tile(0)->isClicked);
    EXPECT_FALSE(Tile(1)->isClicked);
    // A refused tap must leave the tile at 0. If it were marked before a free slot was found, the
    // letter would be gone from the keyboard without standing in the answer.
    EXPECT_EQ(keys->key_active, (std::vector<int>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(Record().keys_active, (std::vector<int>{0, 0, 0, 1, 1, 1}));
    Settle();
    EXPECT_FLOAT_EQ(Scale(Tile(0)->colorImg), 1);
}

TEST_F(KeyWorld, TapAfterTheAnswerIsCompleteDoesNothing) {
    Start("CAT", "CATXYZ");
    // Set by hand while every slot is empty, so only the flag can be what refuses the tap.
    values->iscompleted = true;
    Tile(0)->OnPointerDown();
    EXPECT_EQ(values->count(), 0);
}

// --- decoy removal ---

struct FakeCase {
    // The case's label, the answer, and the letters on the keyboard.
    std::string name, phrase, letters;
    std::vector<int> taps;       // tiles tapped before the removal
    std::string keptOnKeyboard;  // letters of the tiles left standing (key_active 0), in tile order
    std::string shown;           // the slots after the removal
};

class DecoyRemoval : public KeyWorld, public ::testing::WithParamInterface<FakeCase> {};

TEST_P(DecoyRemoval, KeepsOneTilePerNeededLetter) {
    const FakeCase& c = GetParam();
    Start(c.phrase, c.letters);
    // The taps fill the slots from the left, so their order decides whether a letter lands on its
    // right place.
    for (int t : c.taps) TapTile(t);
    Settle();
    // The slots come first: wrong letters go back to their tiles before the keyboard decides which
    // tiles are still needed. A misplaced Y is thus returned and then removed as a decoy. The
    // cursor is set last, once the slots are final.
    values->ClearFake();
    keys->ClearFake();
    values->ResetNowbtn();
    Settle();
    std::string kept;
    for (int i = 0; i < keys->Count(); i++) {
        Keybtn* k = Tile(i);
        // 0 stands on the keyboard, 1 is placed and 2 is removed. A tile in state 1 is covered by
        // the check of the slots at the end.
        if (keys->key_active[i] == 0) {
            kept += k->letter;
            EXPECT_FLOAT_EQ(Scale(k->colorImg), 1) << "tile " << i << " stands";
        }
        if (keys->key_active[i] == 2) {
            EXPECT_TRUE(k->isDele);
            EXPECT_FLOAT_EQ(Scale(k->colorImg), 0);
            EXPECT_FLOAT_EQ(Scale(k->keybackImg), 0) << "a removed tile leaves no plate";
        }
        // The save must follow every change, or a removed decoy would be back after a restart.
        EXPECT_EQ(Record().keys_active[i], keys->key_active[i]) << "tile " << i;
    }
    EXPECT_EQ(kept, c.keptOnKeyboard) << c.name;
    EXPECT_EQ(Shown(), c.shown) << c.name;
}

// Letters already placed correctly count towards what the answer needs. For ACT with tile 4
// tapped, the A of CAXTAY is supplied by that tile, so the A at tile 1 goes and only C and T stay.
// For BOOK the first two O of OBXOKO stay, at 0 and 3, and the one at 5 goes.
INSTANTIATE_TEST_SUITE_P(
    KeyboardDecoys, DecoyRemoval,
    ::testing::Values(FakeCase{"two copies of a letter used once", "CAT", "CAXTAY", {}, "CAT", "..."},
                      FakeCase{"the copy in the answer is the one kept", "ACT", "CAXTAY", {4}, "CT", "A.."},
                      FakeCase{"later copy placed, earlier copy goes", "CAT", "ACAXTY", {1, 2}, "T", "CA."},
                      FakeCase{"a wrong letter goes back first", "CAT", "CAXTAY", {3}, "CAT", "..."},
                      FakeCase{"a wrong decoy goes back and away", "CAT", "CAXTAY", {5}, "CAT", "..."},
                      FakeCase{"a letter used twice keeps two", "BOOK", "OBXOKO", {}, "OBOK", "...."}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // differ from each other. The cast is needed because isalnum is undefined for negative
        // char values.
        std::string s = info.param.name;
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// --- reveals ---

TEST_F(KeyWorld, RevealTakesTheFirstTileWithTheCursorsLetter) {
    Start("CAT", "TAXCAY");
    // Slot 1 of CAT needs an A, and the keyboard has one at tile 1 and one at tile 4.
    values->SetNowbtn(1);
    // A reveal has two halves: SearchHint uses up the tile and notes its index for the slot, and
    // GetHint then writes the letter and marks the slot as a hint.
    ASSERT_TRUE(keys->SearchHint());
    EXPECT_EQ(keys->key_active[1], 2) << "the first A in tile order";
    EXPECT_EQ(keys->key_active[4], 0);
    EXPECT_EQ(Slot(1)->from, 1);
    EXPECT_EQ(Record().index_from[1], 1);
    // The save gets state 2, as for a removed tile, and not the 1 of an ordinary tap.
    EXPECT_EQ(Record().keys_active[1], 2);
    values->GetHint();
    EXPECT_EQ(Shown(), ".A.");
    EXPECT_TRUE(Slot(1)->isHint);
    EXPECT_EQ(Record().hints, (std::vector<bool>{false, true, false}));
}

TEST_F(KeyWorld, RevealFindsNothingWhenNoTileCarriesTheLetter) {
    Start("CAT", "CAXTAY");
    Tile(0)->DeleteSelf();  // the only C
    // The cursor is on the first slot, which needs the C that was just removed.
    ASSERT_EQ(values->nowIndex, 0);
    EXPECT_FALSE(keys->SearchHint());
    // A failed search must use up no tile: the 2 is from the removal above, and the others still
    // stand.
    EXPECT_EQ(keys->key_active, (std::vector<int>{2, 0, 0, 0, 0, 0}));
}

// --- restore ---

TEST_F(KeyWorld, RestoresTileStatesFromTheSave) {
    Start("CAT", "CATXYZ");
    // The record is changed by hand, with C and T swapped, so the letters as well as the states
    // are seen to come from it.
    SaveClass::saveobj->keys = "TACXYZ";
    SaveClass::saveobj->keys_active = {1, 0, 2, 0, 1, 2};
    keys->CoverBySaveObj();
    Settle();
    // The whole tile, plate included, shrinks away only when removed (2). The coloured face is
    // also gone when the tile is placed (1), which leaves the bare plate.
    const int expectRoot[] = {1, 1, 0, 1, 1, 0};
    const int expectBody[] = {0, 1, 0, 1, 0, 0};
    for (int i = 0; i < 6; i++) {
        Keybtn* k = Tile(i);
        EXPECT_EQ(k->letter, std::string(1, "TACXYZ"[i]));
        EXPECT_FLOAT_EQ(k->transform()->localScale().x, expectRoot[i]) << "tile " << i;
        EXPECT_FLOAT_EQ(Scale(k->colorImg), expectBody[i]) << "tile " << i;
        EXPECT_EQ(k->isClicked, keys->key_active[i] == 1);
        EXPECT_EQ(k->isDele, keys->key_active[i] == 2);
    }
    EXPECT_EQ(keys->keyList[0], "T");
    // A restored placed tile cannot be placed a second time.
    Tile(0)->OnPointerDown();
    // Only the keyboard was restored here and the slots are empty, so nothing but the tile's own
    // restored state stops this press.
    EXPECT_EQ(values->count(), 0);
}

TEST_F(KeyWorld, RestoreWithoutARecordChangesNothing) {
    Start("CAT", "CATXYZ");
    SaveClass::ReleaseSaveObject();
    keys->CoverBySaveObj();
    EXPECT_EQ(keys->keyList[0], "C");
    // Nor does any tap record anything.
    TapTile(0);
    // Playing goes on without a save: the letter is placed, and no record is created along the
    // way.
    EXPECT_EQ(Shown(), "C..");
    EXPECT_EQ(SaveClass::saveobj, nullptr);
}

TEST_F(KeyWorld, TakeOutGrowsTheTileBackAndRecordsIt) {
    Start("CAT", "CATXYZ");
    TapTile(2);
    Settle();
    // This is the keyboard's half of taking a letter back; the slot is not looked at here.
    keys->TakeOut(2);
    EXPECT_FALSE(Tile(2)->isClicked);
    EXPECT_EQ(keys->key_active[2], 0);
    // The record changes at once, before the growing has run, so leaving in the middle of it loses
    // nothing.
    EXPECT_EQ(Record().keys_active[2], 0);
    Settle();
    EXPECT_FLOAT_EQ(Scale(Tile(2)->colorImg), 1);
    keys->TakeOut(99);  // out of range: ignored
}

// What a typed character taps on a Spanish keyboard holding N, Ñ, O, C and I: its own tile
// when one carries it (either case), else its base letter without marks; an N never fills
// the Ñ, and a letter on no tile taps nothing.
TEST_F(KeyWorld, ATypedCharacterTapsItsOwnTileOrItsBaseLetter) {
    struct Case {
        // A whole character in UTF-8, which may be several bytes or a letter followed by a
        // combining mark.
        const char* typed;
        int tile;  // -1: nothing
    };
    // The tiles are N 0, Ñ 1, O 2, C 3 and I 4. Ó has no tile and falls back to O. É falls back to
    // E, which has none either. N with a combining tilde must be read as one Ñ, or it would tap
    // the plain N.
    const Case cases[] = {
        {"N", 0}, {"n", 0}, {"Ñ", 1}, {"ñ", 1}, {"N\xCC\x83", 1},  // N + combining tilde
        {"Ó", 2}, {"ó", 2}, {"Ç", 3}, {"Í", 4}, {"Q", -1}, {"É", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Start("NIÑO", "NÑOCIZXY");
        Keybtn* want = c.tile < 0 ? nullptr : Tile(c.tile);
        // TileForTyped only finds the tile and places nothing, with null when there is none;
        // TypeLetter below does the tap.
        EXPECT_EQ(keys->TileForTyped(c.typed), want);
    }
    // A letter whose tiles are all used taps nothing, not its base letter's tile.
    Start("NIÑO", "NÑOCIZXY");
    // Uses up the only Ñ. From here on Ñ has a tile that is taken, which must not be treated like
    // a letter that has no tile at all.
    ASSERT_TRUE(keys->TypeLetter("Ñ"));
    EXPECT_EQ(keys->TileForTyped("Ñ"), nullptr);
    EXPECT_EQ(keys->TileForTyped("N"), Tile(0));
}

}  // namespace
}  // namespace keytest
