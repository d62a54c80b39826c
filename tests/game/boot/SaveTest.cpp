/*
 * Plays levels through the static setters of ConfigSave and SaveClass, then checks the record in
 * memory, the JSON file and the preference marker that points to it. Every test begins with
 * StartLevel, since the record's arrays take their sizes from the answer and the keyboard. Place
 * then imitates one tap and saves, and SaveClass::GetSaveData reads the file back through the
 * marker. The later tests damage or remove the file or the marker and expect the load to refuse,
 * leaving a fresh record in use.
 */
#include <fstream>

#include "game/boot/ConfigSave.h"
#include "game/boot/GameData.h"
#include "game/boot/SaveClass.h"
#include "tests/game/boot/BootTestKit.h"

using namespace emblemix;
using engine::Prefs;

namespace {

struct InLevelSave : boottest::BootWorld {
    // A level started as the level controller starts one: record, answer, keyboard.
    void StartLevel(int level, std::string_view answer = "CAT", std::string_view keys = "CATXYZ") {
        // Language and level go into the preferences before Init, because the record's path is
        // built from them. The answer and keys follow Init, as they fill the record it creates.
        Prefs::SetString("Language", "English");
        Prefs::SetInt("EnglishLevel", level);
        GameData::SetPlayingLevel(level);
        SaveClass::Init();
        ConfigSave::SetAnswer(answer);
        ConfigSave::SetKey(keys);
    }
    // The player taps tile `tile` into slot `slot`, then the controller saves.
    void Place(int slot, int tile, int filled) {
        // Tile states are 0 for untouched, 1 for placed in a slot and 2 for removed as a decoy;
        // the loader refuses a 3.
        ConfigSave::SetKeyactive(tile, 1);
        ConfigSave::SetFrom(slot, tile);
        // The caller passes the total number of filled slots, not an increment. It must agree with
        // the letters in the row, or a later load refuses the file.
        ConfigSave::SetCount(filled);
        // SetWordIn takes the whole row, so the current one is copied and changed at one slot.
        // Slot and tile index vectors unchecked here and must be in range. With keys "CATXYZ",
        // Place(0, 2, 1) turns the row into "T", "", "".
        std::vector<std::string> letters = SaveClass::saveobj->answer_in;
        letters[static_cast<size_t>(slot)] =
            ConfigSave::SplitChars(SaveClass::saveobj->keys)[static_cast<size_t>(tile)];
        ConfigSave::SetWordIn(letters);
        SaveClass::Save();
    }
    std::filesystem::path SaveFile(int level) {
        return data / ("save-English" + std::to_string(level) + ".json");
    }
};

TEST_F(InLevelSave, TheFileHasExactlyTheMembersInOrder) {
    StartLevel(12);
    Place(0, 2, 1);
    ConfigSave::SetHint(1, true);
    ConfigSave::SetHintBtnState(true);
    // Reads the names from the JSON object itself, so a change in member order shows here before
    // any file is involved.
    auto json = SaveClass::saveobj->ToJson();
    std::vector<std::string> keys;
    for (auto& [k, v] : json.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"answer", "keys", "answer_in", "index_from", "keys_active",
                                              "hints", "count", "delebtn_state", "isDeleted", "savepath",
                                              "tip_shown"}));
    // The hint and the button state were set after Place had saved, so a second save is needed to
    // bring them into the file.
    ASSERT_TRUE(SaveClass::Save());
    auto text = engine::Files::ReadAll(SaveFile(12));
    ASSERT_TRUE(text);
    // Pretty-printed, one member per line, in the same order.
    EXPECT_LT(text->find("\"answer\""), text->find("\"keys\""));
    EXPECT_LT(text->find("\"count\""), text->find("\"savepath\""));
    EXPECT_NE(text->find("\n  \"delebtn_state\": true"), std::string::npos);
    // This plain json type sorts its members by name, so from here on values alone are compared;
    // the order was settled on the raw text above.
    auto back = nlohmann::json::parse(*text);
    EXPECT_EQ(back["answer_in"], nlohmann::json::parse(R"(["T", "", ""])"));
    // Unfilled slots hold 0, which is also the number of the first tile. Whether a slot is filled
    // has to be read from answer_in, not from index_from.
    EXPECT_EQ(back["index_from"], nlohmann::json::parse("[2, 0, 0]"));
    EXPECT_EQ(back["keys_active"], nlohmann::json::parse("[0, 0, 1, 0, 0, 0]"));
    EXPECT_EQ(back["hints"], nlohmann::json::parse("[false, true, false]"));
    EXPECT_EQ(back["savepath"], SaveFile(12).string());
}

TEST_F(InLevelSave, NothingIsWrittenBeforeLevelThree) {
    StartLevel(2);
    Place(0, 0, 1);
    EXPECT_FALSE(std::filesystem::exists(SaveFile(2)));
    EXPECT_FALSE(Prefs::HasKey("saveFile-English2"));

    // Starting level 3 writes nothing by itself; a save with a letter placed is what makes the
    // file, so opening a level and leaving it leaves no trace.
    StartLevel(3);
    EXPECT_FALSE(std::filesystem::exists(SaveFile(3)));
    Place(0, 0, 1);  // the first placed letter creates file and marker
    EXPECT_TRUE(std::filesystem::exists(SaveFile(3)));
    EXPECT_EQ(Prefs::GetString("saveFile-English3"), SaveFile(3).string());
}

TEST_F(InLevelSave, ARestartRestoresTheRecordAndSolvingClearsIt) {
    StartLevel(5, "BIGDOG", "BIGDOGXYZQ");
    Place(0, 0, 1);
    Place(1, 1, 2);
    // Tile 7 is the Y in "BIGDOGXYZQ", a letter the answer does not use, so removing it keeps the
    // level solvable and the save acceptable.
    ConfigSave::SetKeyactive(7, 2);  // a decoy removed
    ConfigSave::SetHintBtnState(true);
    SaveClass::Save();

    StartLevel(5, "BIGDOG", "BIGDOGXYZQ");  // the app comes back to the level
    // Init has replaced the record with an empty one. The values checked after the load can
    // therefore come from nowhere but the file.
    EXPECT_EQ(SaveClass::saveobj->count, 0);
    ASSERT_TRUE(SaveClass::GetSaveData());
    ASSERT_TRUE(SaveClass::saveobj);
    EXPECT_TRUE(SaveClass::saveobj->MatchesLevel("BIGDOG", "BIGDOGXYZQ"));
    EXPECT_EQ(SaveClass::saveobj->count, 2);
    EXPECT_EQ(SaveClass::saveobj->answer_in, (std::vector<std::string>{"B", "I", "", "", "", ""}));
    EXPECT_EQ(SaveClass::saveobj->keys_active, (std::vector<int>{1, 1, 0, 0, 0, 0, 0, 2, 0, 0}));
    EXPECT_TRUE(SaveClass::saveobj->delebtn_state);

    engine::LogCapture log;
    SaveClass::ClearSaveData();  // solved
    EXPECT_TRUE(log.Contains("Clear Save"));
    EXPECT_FALSE(std::filesystem::exists(SaveFile(5)));
    EXPECT_FALSE(Prefs::HasKey("saveFile-English5"));
    EXPECT_FALSE(SaveClass::GetSaveData());
    // Drops the first "Clear Save" message, which would otherwise make the next check fail.
    log.Clear();
    SaveClass::ClearSaveData();  // without a marker: nothing to do
    EXPECT_FALSE(log.Contains("Clear Save"));
}

TEST_F(InLevelSave, ASaveFromBeforeAContentChangeNoLongerMatchesTheLevel) {
    StartLevel(4, "CAT", "CATXYZ");
    Place(0, 0, 1);
    ASSERT_TRUE(SaveClass::GetSaveData());
    // Bound after the load, so that it refers to the record read from the file and not to the one
    // StartLevel made.
    const ConfigSave& saved = *SaveClass::saveobj;
    struct Case {
        const char* answer;
        const char* keys;
        bool matches;
    };
    // The answer has to be equal letter for letter, case included. The keys may come in another
    // order, so "TACZYX" matches "CATXYZ", but one tile more or less does not.
    const Case cases[] = {{"CAT", "CATXYZ", true},  {"CAT", "TACZYX", true}, {"COAT", "CATXYZ", false},
                          {"CAR", "CATXYZ", false}, {"CA", "CATXYZ", false}, {"CAT", "CATXYZW", false},
                          {"cat", "CATXYZ", false}, {"CAT", "CATXY", false}};
    for (const auto& c : cases)
        EXPECT_EQ(saved.MatchesLevel(c.answer, c.keys), c.matches) << c.answer << " " << c.keys;
}

TEST_F(InLevelSave, AMarkerAloneOrAFileAloneIsNoSave) {
    StartLevel(6);
    Place(0, 0, 1);
    Prefs::DeleteKey("saveFile-English6");
    EXPECT_FALSE(SaveClass::GetSaveData());
    // Writes the marker again, so that the second half starts from a complete save and then loses
    // just the file.
    SaveClass::Save();
    std::filesystem::remove(SaveFile(6));
    EXPECT_FALSE(SaveClass::GetSaveData());
}

TEST_F(InLevelSave, AReplayedOlderLevelIsNotFoundAgain) {
    // The marker names the frontier level, the file the level being played.
    StartLevel(9);
    // Moves the level being played to 4 while the EnglishLevel preference stays at 9, as when a
    // player goes back to an earlier level.
    GameData::SetPlayingLevel(4);
    SaveClass::Init();
    ConfigSave::SetAnswer("CAT");
    ConfigSave::SetKey("CATXYZ");
    Place(0, 0, 1);
    EXPECT_TRUE(std::filesystem::exists(SaveFile(4)));
    EXPECT_EQ(Prefs::GetString("saveFile-English9"), SaveFile(4).string());
    // The path inside the record is built from the preference level 9, although the file itself is
    // written for level 4.
    EXPECT_EQ(SaveClass::saveobj->savepath, SaveFile(9).string());
}

TEST_F(InLevelSave, WithTheRecordReleasedNothingIsRecorded) {
    StartLevel(7);
    // Without a record the setters must return quietly instead of following a null pointer, and
    // Save reports false.
    SaveClass::ReleaseSaveObject();
    ConfigSave::SetAnswer("OTHER");
    ConfigSave::SetKeyactive(0, 1);
    ConfigSave::SetCount(3);
    EXPECT_FALSE(SaveClass::saveobj);
    EXPECT_FALSE(SaveClass::Save());
    EXPECT_FALSE(std::filesystem::exists(SaveFile(7)));
}

TEST_F(InLevelSave, OutOfRangeUpdatesAreRefused) {
    StartLevel(7);
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // "CAT" with "CATXYZ" gives slots 0 to 2 and tiles 0 to 5. The calls below go just past an
    // end, before the start, to an unknown tile state, or hand over a row of the wrong length.
    ConfigSave::SetFrom(3, 0);
    ConfigSave::SetFrom(-1, 0);
    ConfigSave::SetKeyactive(6, 1);
    ConfigSave::SetKeyactive(0, 5);
    ConfigSave::SetHint(9, true);
    ConfigSave::SetWordIn({"A"});
    EXPECT_EQ(SaveClass::saveobj->index_from, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(SaveClass::saveobj->keys_active, (std::vector<int>(6, 0)));
    EXPECT_TRUE(log.Contains("not recorded"));
}

TEST_F(InLevelSave, LettersAreCountedAsCharactersNotBytes) {
    StartLevel(8, "NIÑO", "NIÑOXZ");
    // In UTF-8 "Ñ" takes two bytes, so "NIÑO" is 5 bytes but 4 slots, and "NIÑOXZ" is 7 bytes but
    // 6 tiles. Sizing by bytes would add a slot that no letter can fill.
    EXPECT_EQ(SaveClass::saveobj->answer_in.size(), 4u);
    EXPECT_EQ(SaveClass::saveobj->keys_active.size(), 6u);
    EXPECT_EQ(ConfigSave::SplitChars("NIÑO")[2], "Ñ");
}

TEST_F(InLevelSave, ADamagedOrWronglyShapedFileReadsAsNoSaveAndIsCleared) {
    StartLevel(10);
    Place(0, 0, 1);
    std::string good = *engine::Files::ReadAll(SaveFile(10));
    // Parses a new copy of the good save for each edit, so the damage of one case does not leak
    // into the next. The ordered type keeps the members in the file's order.
    auto shaped = [&](auto edit) {
        auto j = nlohmann::ordered_json::parse(good);
        edit(j);
        return j.dump(2);
    };
    struct Case {
        const char* name;
        std::string text;
    };
    // The good save has "C" from tile 0 in slot 0 and a count of 1. The two huge numbers guard
    // against narrowing before the range check: cut to 32 bits, 4294967296 becomes 0 and
    // 4294967297 becomes 1, both of which would look valid.
    const Case cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"not JSON", "save me"},
        {"an array", "[1, 2, 3]"},
        {"answer missing", shaped([](auto& j) { j.erase("answer"); })},
        {"count a string", shaped([](auto& j) { j["count"] = "1"; })},
        {"too few slots", shaped([](auto& j) { j["answer_in"] = {"C"}; })},
        {"a tile state of 3", shaped([](auto& j) { j["keys_active"][0] = 3; })},
        {"a slot pointing past the tiles", shaped([](auto& j) { j["index_from"][0] = 40; })},
        {"count beyond the slots", shaped([](auto& j) { j["count"] = 4; })},
        {"hints of numbers", shaped([](auto& j) {
             j["hints"] = {1, 0, 0};
         })},
        // Well formed, but the level could not be finished from it.
        {"a filled slot from no tile", shaped([](auto& j) { j["index_from"][0] = -1; })},
        {"a tile number past 2^32", shaped([](auto& j) { j["index_from"][0] = 4294967296ll; })},
        {"a count past 2^32", shaped([](auto& j) { j["count"] = 4294967297ll; })},
        {"every tile removed", shaped([](auto& j) { j["keys_active"] = {1, 2, 2, 2, 2, 2}; })},
        {"a hint on an empty slot", shaped([](auto& j) { j["hints"][2] = true; })},
        {"a wrong letter fixed by a hint", shaped([](auto& j) {
             j["answer_in"][0] = "X";
             j["hints"][0] = true;
         })},
        {"two slots on one tile", shaped([](auto& j) {
             j["answer_in"][1] = "C";
             j["index_from"][1] = 0;
             // Keeps the count in step with the two filled slots, so that the shared tile is the
             // fault left to find.
             j["count"] = 2;
         })},
        {"a count that is not the filled slots", shaped([](auto& j) { j["count"] = 2; })},
    };
    engine::Log::SetQuiet(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::Files::WriteAtomic(SaveFile(10), c.text));
        // A refused load deletes file and marker, so both are put back for each case.
        Prefs::SetString("saveFile-English10", SaveFile(10).string());
        SaveClass::Init();
        // A new capture in each round, so a message from an earlier case cannot satisfy the checks
        // of this one.
        engine::LogCapture log;
        EXPECT_FALSE(SaveClass::GetSaveData());
        EXPECT_TRUE(log.Contains("the level starts fresh")) << log.Text();
        EXPECT_TRUE(log.Contains("SaveClass: the save")) << log.Text();
        EXPECT_FALSE(std::filesystem::exists(SaveFile(10)));
        EXPECT_FALSE(Prefs::HasKey("saveFile-English10"));
        EXPECT_TRUE(SaveClass::saveobj);  // the fresh record keeps recording
    }
    // Written by an older build: null slots and no isDeleted/savepath/tip_shown still read.
    ASSERT_TRUE(engine::Files::WriteAtomic(SaveFile(10), shaped([](auto& j) {
                                               j["answer_in"] = nlohmann::json::parse(R"(["C", null, null])");
                                               j.erase("isDeleted");
                                               j.erase("savepath");
                                               j.erase("tip_shown");
                                           })));
    Prefs::SetString("saveFile-English10", SaveFile(10).string());
    ASSERT_TRUE(SaveClass::GetSaveData());
    EXPECT_EQ(SaveClass::saveobj->answer_in, (std::vector<std::string>{"C", "", ""}));
    EXPECT_FALSE(SaveClass::saveobj->tip_shown) << "no key, no tip";
}

TEST_F(InLevelSave, OversizedAndRandomFilesNeverCrash) {
    StartLevel(11);
    Place(0, 0, 1);
    std::string good = *engine::Files::ReadAll(SaveFile(11));
    engine::Log::SetQuiet(true);
    boottest::Junk junk{4242};
    for (int round = 0; round < 300; round++) {
        // Round 0 writes a file over the size limit made of opening brackets, which would also
        // nest very deeply if it reached the parser. The other rounds damage a good save.
        std::string text = round == 0 ? std::string(SaveClass::kMaxBytes + 10, '[') : junk.Damage(good);
        ASSERT_TRUE(engine::Files::WriteAtomic(SaveFile(11), text));
        Prefs::SetString("saveFile-English11", SaveFile(11).string());
        SaveClass::Init();
        // Damage may leave a file that is still valid, so both outcomes are allowed. An accepted
        // record must have array sizes that fit its own strings, and a refused file must be gone.
        if (SaveClass::GetSaveData()) {
            // Whatever was accepted fits the arrays the restore indexes.
            const ConfigSave& s = *SaveClass::saveobj;
            EXPECT_EQ(s.answer_in.size(), ConfigSave::CharCount(s.answer));
            EXPECT_EQ(s.keys_active.size(), ConfigSave::CharCount(s.keys));
        } else {
            EXPECT_FALSE(std::filesystem::exists(SaveFile(11)));
        }
    }
}

}  // namespace
