// Pulled corrections reaching play: what LevelRecords hands the screens once the pull has
// applied a correction, and the built-in level whenever the stored files cannot be trusted.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/res/Sprite.h"
#include "game/boot/LevelRecords.h"
#include "game/boot/WebpResources.h"
#include "game/content/LevelCorrections.h"
#include "tests/game/content/PullTestKit.h"

using namespace pulltest;
using emblemix::LevelRecord;
using emblemix::LevelRecords;
namespace corrections = emblemix::LevelCorrections;

namespace {

class Corrections : public PullWorld {
protected:
    // Level 57 as built in (package 2, level 7): CAT, as the kit's word file has it.
    LevelRecord BuiltIn() const { return {"cat-whole.webp", "cat.webp", "CAT", "CATQZ", "Cat", "Meows", "A pet"}; }
    LevelRecord At57(const std::string& language = "English") { return corrections::Apply(57, language, BuiltIn()); }

    void PullDog() {
        Publish({Item(2, 7, 1, {"English"}, "DOG")});
        RunPull();
        ASSERT_EQ(Word(57), "DOG");
    }
    void Edit(const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = engine::Files::ReadAll(file).value_or("");
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        ASSERT_TRUE(engine::Files::WriteAtomic(file, text));
    }
};

TEST_F(Corrections, AnAppliedCorrectionIsWhatTheLevelShows) {
    EXPECT_EQ(At57().logoWord, "CAT") << "nothing pulled yet";
    PullDog();
    LevelRecord r = At57();
    EXPECT_EQ(r.logoWord, "DOG");
    EXPECT_EQ(r.keylist, "DOGQZ");
    EXPECT_EQ(r.realWord, "Dog");
    EXPECT_EQ(r.picName1, "data:ModifyAssets/2-7_English.webp");
    EXPECT_EQ(r.picName2, r.picName1);
    // The built-in question and tip were about the cat.
    EXPECT_EQ(r.question, "");
    EXPECT_EQ(r.tip, "");
    // The picture reads from the data folder.
    auto sprite = emblemix::WebpResources::GetSprite(r.picName2);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size().x, 8);
    // Other levels and languages keep their own.
    EXPECT_EQ(corrections::Apply(58, "English", BuiltIn()).logoWord, "CAT");
    EXPECT_EQ(At57("Spanish").logoWord, "CAT");
}

// Every screen reads levels through LevelRecords, which applies the correction.
TEST_F(Corrections, LevelRecordsHandOutTheCorrection) {
    PullDog();
    emblemix::CSVReader::LeveldataList->assign(60, {"x.webp", "x.webp", "EMU", "EMUQZ", "Emu"});
    EXPECT_EQ(LevelRecords::Get(57, "English").logoWord, "DOG");
    EXPECT_EQ(LevelRecords::BuiltIn(57, "English").logoWord, "EMU");
    EXPECT_EQ(LevelRecords::Get(56, "English").logoWord, "EMU");
    emblemix::CSVReader::LeveldataList->clear();
}

// A correction of the picture alone keeps the level's question and tip.
TEST_F(Corrections, ANewPictureForTheSameAnswerKeepsTheClue) {
    Publish({Item(2, 7, 1, {"English"}, "CAT")});
    RunPull();
    LevelRecord r = At57();
    EXPECT_EQ(r.logoWord, "CAT");
    EXPECT_EQ(r.picName2, "data:ModifyAssets/2-7_English.webp");
    EXPECT_EQ(r.question, "Meows");
    EXPECT_EQ(r.tip, "A pet");
    EXPECT_EQ(r.realWord, "Cat");
}

// Stored files that are missing, damaged, for another version or out of step with each
// other (a kill between two of the pull's writes) leave the built-in level, whole.
TEST_F(Corrections, StoredFilesThatCannotBeTrustedLeaveTheBuiltInLevel) {
    PullDog();
    const fs::path picture = data / "ModifyAssets" / "2-7_English.webp";
    const fs::path words = data / "WordFile" / "English.xml";
    const fs::path config = data / "ModifyConfig";
    const auto good = [&] {
        return std::vector<std::optional<std::string>>{engine::Files::ReadAll(picture), engine::Files::ReadAll(words),
                                                       engine::Files::ReadAll(config)};
    }();
    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"picture missing", [&] { fs::remove(picture); }},
        {"picture damaged", [&] { ASSERT_TRUE(engine::Files::WriteAtomic(picture, "RIFF....WEBPVP8 junk")); }},
        {"word file missing", [&] { fs::remove(words); }},
        {"word file damaged", [&] { ASSERT_TRUE(engine::Files::WriteAtomic(words, "<Levels><Level-57>")); }},
        {"word file of an earlier correction", [&] { Edit(words, "<Word>DOG</Word>", "<Word>COW</Word>"); }},
        {"keyboard without the answer's letters", [&] { Edit(words, "<Key>DOGQZ</Key>", "<Key>DOQZ</Key>"); }},
        {"configuration damaged", [&] { ASSERT_TRUE(engine::Files::WriteAtomic(config, "{\"ModifyList\": 3}")); }},
        {"configuration of another version", [&] { Edit(config, "\"appVersion\": 34", "\"appVersion\": 33"); }},
        {"configuration missing", [&] { fs::remove(config); }},
    };
    engine::Log::SetQuiet(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(At57().logoWord, "DOG");
        c.spoil();
        LevelRecord r = At57();
        EXPECT_EQ(r.logoWord, "CAT");
        EXPECT_EQ(r.keylist, "CATQZ");
        EXPECT_EQ(r.picName2, "cat.webp");
        EXPECT_EQ(r.question, "Meows");
        // Put back for the next case.
        ASSERT_TRUE(engine::Files::WriteAtomic(picture, *good[0]));
        ASSERT_TRUE(engine::Files::WriteAtomic(words, *good[1]));
        ASSERT_TRUE(engine::Files::WriteAtomic(config, *good[2]));
    }
    engine::Log::SetQuiet(false);
}

// Earlier versions of the game edited element package * 59 + level of the word file: such a
// file, already on a player's disk, still gives the level its correction.
TEST_F(Corrections, AWordFileEditedWhereEarlierVersionsEditedItIsRead) {
    PullDog();
    const fs::path words = data / "WordFile" / "English.xml";
    Edit(words, "<Word>DOG</Word>", "<Word>CAT</Word>");
    Edit(words, "<Key>DOGQZ</Key>", "<Key>CATQZ</Key>");
    Edit(words, "<Word>W125</Word>", "<Word>DOG</Word>");
    Edit(words, "<Key>W125QZ</Key>", "<Key>DOGW5Q</Key>");
    LevelRecord r = At57();
    EXPECT_EQ(r.logoWord, "DOG");
    EXPECT_EQ(r.keylist, "DOGW5Q");
}

}  // namespace
