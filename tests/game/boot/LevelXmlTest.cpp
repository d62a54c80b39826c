/*
 * Checks the enciphered XML documents that hold the levels, riddles, picture riddles and daily
 * questions. Most tests store a document in the scratch resource folder, let RiddlesReader or
 * GameData read it, and compare the fields that come out; a few give plain XML straight to the
 * Parse functions. ReadRiddlesDic finishes over later frames, so those tests step the runtime
 * before they rely on isLoaded. Levels are numbered from 1, and a missing level or field is
 * expected to read as empty rather than fail.
 */
#include "engine/core/GameObject.h"
#include "game/boot/CSVReader.h"
#include "game/boot/GameData.h"
#include "game/boot/LevelXml.h"
#include "game/boot/RiddlesReader.h"
#include "game/profile/MPrefs.h"
#include "tests/game/boot/BootTestKit.h"

using namespace emblemix;

namespace {

struct LevelDocuments : boottest::BootWorld {
    // The reader is a component of a new game object, which keeps it, so the caller must not
    // delete the pointer. It needs the test's runtime, whose frames carry its loading forward.
    RiddlesReader* MakeReader() {
        auto* go = engine::GameObject::Create("Riddles");
        return go->AddComponent<RiddlesReader>();
    }
};

// The count comes from the document named after the language at the top of the resources, not from
// the one under "Level/" that holds the riddles. An unknown language counts 0 levels and is
// logged.
TEST_F(LevelDocuments, TheLevelCountIsTheNumberOfRootChildren) {
    WriteEnciphered("English", boottest::LevelDocument(120));
    WriteEnciphered("Spanish", boottest::LevelDocument(7));
    EXPECT_EQ(GameData::GetLevelCount("English"), 120);
    EXPECT_EQ(GameData::GetLevelCount("Spanish"), 7);
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    EXPECT_EQ(GameData::GetLevelCount("Klingon"), 0);
    EXPECT_TRUE(log.Contains("no resource \"Klingon\""));
}

TEST_F(LevelDocuments, RiddlesAreReadPerLanguageWithMissingTipsEmpty) {
    WriteEnciphered(
        "Level/English",
        "<Levels><Level-1><Question>Sweet and red?</Question><Answer>APPLE</Answer><Key>APLEXQ</Key>"
        "<Tip>A fruit</Tip></Level-1><Level-2><Question>Barks?</Question><Answer>DOG</Answer>"
        "<Key>DOGABC</Key></Level-2></Levels>");
    RiddlesReader* reader = MakeReader();
    reader->ReadRiddlesDic();
    // The first language is read at once; the list ends on a later frame.
    EXPECT_EQ(reader->GetDicCount("English"), 2);
    EXPECT_FALSE(reader->isLoaded());
    rt->StepFrames(2);
    EXPECT_TRUE(reader->isLoaded());

    Riddle first = reader->GetLevelData(1, "English");
    EXPECT_EQ(first.question, "Sweet and red?");
    EXPECT_EQ(first.answer, "APPLE");
    EXPECT_EQ(first.key, "APLEXQ");
    EXPECT_EQ(first.tip, "A fruit");
    EXPECT_EQ(reader->GetLevelData(2, "English").tip, "");
    // GetValue is given no language and uses the player's current one, which is English here as
    // none was set.
    Riddle viaData = GameData::GetValue(2);
    EXPECT_EQ(viaData.answer, "DOG");

    engine::Log::SetQuiet(true);
    // With two levels loaded, 0, 3 and -1 all lie outside 1 to 2 and give an empty riddle. So does
    // a language that has no document.
    for (int level : {0, 3, -1}) EXPECT_EQ(reader->GetLevelData(level, "English").answer, "") << level;
    EXPECT_EQ(reader->GetLevelData(1, "Spanish").answer, "");
}

// The Spanish list skips the pictures that have no Spanish answer, so its positions are not
// the level numbers: a level's entry is the one of its picture in the level table.
TEST_F(LevelDocuments, ALevelsEntryIsTheOneOfItsPictureNotOfItsPosition) {
    // Builds one level whose question and tip are the same text. The Picture element is what ties
    // the level to a row of the level table.
    auto level = [](const char* n, const char* answer, const char* tip, const char* picture) {
        return std::string("<Level-") + n + "><Question>" + tip + "</Question><Answer>" + answer +
               "</Answer><Key>" + answer + "XYZ</Key><Tip>" + tip + "</Tip><Picture>" + picture +
               "</Picture></Level-" + n + ">";
    };
    WriteEnciphered("Level/English", "<Levels>" + level("1", "CAT", "A pet that purrs", "cat.webp") +
                                         level("2", "HOT DOG", "A sausage in a bun", "hotdog.webp") +
                                         level("3", "SUN", "It shines by day", "sun.webp") + "</Levels>");
    // No Spanish level for the hot dog.
    WriteEnciphered("Level/Spanish", "<Levels>" + level("1", "GATO", "Una mascota que ronronea", "cat.webp") +
                                         level("2", "SOL", "Brilla de día", "sun.webp") + "</Levels>");
    // Older lists without pictures: one as long as the table is read by position, a shorter
    // one (it skips levels, but which?) gives no entry rather than another picture's.
    WriteEnciphered("Level/French", "<Levels><Level-1><Tip>Miaou</Tip></Level-1><Level-2><Tip>Saucisse</Tip>"
                                    "</Level-2><Level-3><Tip>Soleil</Tip></Level-3></Levels>");
    WriteEnciphered("Level/German", "<Levels><Level-1><Tip>Miau</Tip></Level-1><Level-2><Tip>Sonne</Tip>"
                                    "</Level-2></Levels>");
    // The table that decides the numbering: level 1 is the cat, level 2 the hot dog and level 3
    // the sun. GameData matches a list's pictures against these rows.
    CSVReader::LeveldataList = {{"cat.webp", "cat.webp", "CAT", "CATXYZ", "Cat"},
                                {"hotdog.webp", "hotdog.webp", "HOT DOG", "HOTDOGXYZ", "Hot dog"},
                                {"sun.webp", "sun.webp", "SUN", "SUNXYZ", "Sun"}};
    RiddlesReader* reader = MakeReader();
    reader->ReadRiddlesDic();
    // Several languages are loaded over several frames, so more frames are stepped here than for a
    // single one.
    rt->StepFrames(12);
    ASSERT_TRUE(reader->isLoaded());

    struct Case {
        const char* language;
        int level;
        const char* tip;
    };
    // Spanish level 3 is sun.webp in the table, which is the second Spanish entry, so its tip is
    // "Brilla de día". Spanish level 2 is the hot dog, which has no entry, and reads empty. The
    // French list has three entries for three rows and is read by position; the German one has two
    // and gives nothing, even for level 2.
    for (const Case& c : {Case{"English", 2, "A sausage in a bun"}, Case{"English", 3, "It shines by day"},
                          Case{"Spanish", 1, "Una mascota que ronronea"}, Case{"Spanish", 2, ""},
                          Case{"Spanish", 3, "Brilla de día"}, Case{"French", 2, "Saucisse"},
                          Case{"German", 2, ""}, Case{"German", 3, ""}}) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.level));
        // GetValue looks up the current language, so it has to be stored before each call.
        MPrefs::SetLanguage(c.language);
        EXPECT_EQ(GameData::GetValue(c.level).tip, c.tip);
    }
    // The list is static and would otherwise carry these rows into the next test.
    CSVReader::LeveldataList.clear();
}

// The list is as long as the root has children, here three, because Extra counts as well. Each
// place is then filled by the name of its number: Level-2 does not exist, so place 2 stays empty,
// and Level-3 keeps its own place instead of moving up. The log says that one level is lacking.
TEST_F(LevelDocuments, ALevelElementMissingFromTheSequenceReadsEmptyAndIsLogged) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    auto riddles = RiddlesReader::ParseRiddles(
        "<r><Level-1><Answer>A</Answer></Level-1><Level-3><Answer>C</Answer></Level-3><Extra/></r>", "doc");
    ASSERT_EQ(riddles.size(), 3u);
    EXPECT_EQ(riddles[0].answer, "A");
    EXPECT_EQ(riddles[1].answer, "");
    EXPECT_EQ(riddles[2].answer, "C");
    EXPECT_TRUE(log.Contains("lacks 1"));
}

// A long document reads in one pass. Looked up one by one, these 80,000 levels took
// about 18 s; the reading must also keep first-of-a-name and out-of-order children right.
TEST_F(LevelDocuments, ALongDocumentIsReadInOnePassInTheOrderOfTheNumbers) {
    const int n = 80000;
    std::string xml = "<r>";
    // Writes the levels from the highest number down, so the order in the document is the reverse
    // of the order wanted.
    for (int k = n; k >= 1; k--) xml += "<Level-" + std::to_string(k) + "><Answer>A" + std::to_string(k) + "</Answer></Level-" + std::to_string(k) + ">";
    // Three more root children that must not fill a place of their own: a repeated Level-7, a
    // Level-07, which is a different name, and a Level-x without a number. They still lengthen the
    // list, to 80,003.
    xml += "<Level-7><Answer>second seven</Answer></Level-7><Level-07/><Level-x/></r>";
    engine::Log::SetQuiet(true);
    auto riddles = RiddlesReader::ParseRiddles(xml, "long");
    ASSERT_EQ(riddles.size(), static_cast<size_t>(n + 3)) << "every root child counts";
    EXPECT_EQ(riddles[0].answer, "A1");
    EXPECT_EQ(riddles[6].answer, "A7") << "the first Level-7 holds";
    EXPECT_EQ(riddles[n - 1].answer, "A80000");
    EXPECT_EQ(riddles[n].answer, "") << "no Level-80001";
}

// One bad byte in the answer empties the whole level: its key is valid text and still reads empty.
// The level before it is not affected.
TEST_F(LevelDocuments, LevelTextsThatAreNotUtf8ReadEmptyAndAreLogged) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    auto riddles = RiddlesReader::ParseRiddles(
        "<r><Level-1><Answer>CAT</Answer></Level-1><Level-2><Answer>D\xFFG</Answer><Key>DOGX</Key></Level-2></r>", "doc");
    ASSERT_EQ(riddles.size(), 2u);
    EXPECT_EQ(riddles[0].answer, "CAT");
    EXPECT_EQ(riddles[1].answer, "");
    EXPECT_EQ(riddles[1].key, "");
    EXPECT_TRUE(log.Contains("\"doc\" Level-2 is not UTF-8 text")) << log.Text();
}

// Loading has to end even when there is nothing to read; code that waits for isLoaded would
// otherwise wait forever.
TEST_F(LevelDocuments, AMissingLevelDocumentLeavesAnEmptyList) {
    engine::Log::SetQuiet(true);
    RiddlesReader* reader = MakeReader();
    reader->ReadRiddlesDic();
    rt->StepFrames(2);
    EXPECT_TRUE(reader->isLoaded());
    EXPECT_EQ(reader->GetDicCount("English"), 0);
}

// The double space in the answer must not produce an empty word. The words are also joined without
// spaces, so "ICE  CREAM CONE" gives the answer "ICECREAMCONE".
TEST_F(LevelDocuments, PictureRiddlesSplitTheAnswerIntoWords) {
    WriteEnciphered(
        "PictureRiddles/test",
        "<r><Level-1><Picture>pic_07</Picture><Answer>ICE  CREAM CONE</Answer><Key>ICEXREAMON</Key>"
        "</Level-1></r>");
    RiddlesReader* reader = MakeReader();
    reader->ReadPictureRiddles();
    EXPECT_TRUE(reader->isPictureRiddlesLoaded());
    // Capturing starts after the reading, so the "Pic pic_07" line has to come from the lookup
    // itself.
    engine::LogCapture log;
    PictureRiddleValue v = GameData::GetPictureRiddles(1);
    EXPECT_EQ(v.picture, "pic_07");
    EXPECT_EQ(v.words, (std::vector<std::string>{"ICE", "CREAM", "CONE"}));
    EXPECT_EQ(v.keys, "ICEXREAMON");
    EXPECT_EQ(v.answer, "ICECREAMCONE");
    EXPECT_TRUE(log.Contains("Pic pic_07"));
}

TEST_F(LevelDocuments, DailyQuestionsCarryTheirDecimalId) {
    WriteEnciphered(
        "DailyChallenge",
        "<d><Level-1><ID>101</ID><Question>Q1</Question><Answer>ONE</Answer><Key>ONEXYZ</Key></Level-1>"
        "<Level-2><ID>x7</ID><Question>Q2</Question><Answer>TWO</Answer><Key>TWOXYZ</Key></Level-2></d>");
    // The argument is the question's place in the document, not its ID: question 1 carries the ID
    // 101.
    auto q = GameData::GetDailyQuestion(1);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->id, 101);
    EXPECT_EQ(q->question, "Q1");
    EXPECT_EQ(q->answer, "ONE");
    EXPECT_EQ(q->key, "ONEXYZ");
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // An ID that is not a number becomes 0 and is logged, but the question is still returned. A
    // place outside the document, such as 3 or 0 below, gives no question at all.
    auto bad = GameData::GetDailyQuestion(2);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->id, 0);
    EXPECT_TRUE(log.Contains("\"x7\", not a number"));
    EXPECT_FALSE(GameData::GetDailyQuestion(3));
    EXPECT_FALSE(GameData::GetDailyQuestion(0));
}

TEST_F(LevelDocuments, UndecipherableAndOversizedDocumentsAreRefusedWithALogLine) {
    engine::Log::SetQuiet(true);
    struct Case {
        const char* name;
        std::string stored;
        const char* logged;
    };
    // Correctly enciphered text that is not XML gets past the deciphering and fails in the parser.
    // Half of it fails one step earlier, so the two log lines tell the stages apart.
    std::string notXml = TextJiami::EncryptForStorage("this is not <xml");
    const Case cases[] = {
        {"empty", "", "does not decipher"},
        {"plain XML", boottest::LevelDocument(3), "does not decipher"},
        {"enciphered non-XML", notXml, "is not XML"},
        {"truncated", notXml.substr(0, notXml.size() / 2), "does not decipher"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::Files::WriteAtomic(resources / "Level" / "English.txt", c.stored));
        // Every case writes to the same path, so the cache is emptied to make Load read the new
        // file and not an earlier text.
        engine::Resources::ClearCache();
        engine::LogCapture log;
        pugi::xml_document doc;
        EXPECT_FALSE(LevelXml::Load("Level/English", doc));
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
    ASSERT_TRUE(engine::Files::WriteAtomic(resources / "Level" / "English.txt", ""));
    // An empty file grown to one byte past the limit is refused for its size, with a message of
    // its own.
    std::filesystem::resize_file(resources / "Level" / "English.txt", LevelXml::kMaxBytes + 1);
    engine::Resources::ClearCache();
    engine::LogCapture log;
    pugi::xml_document doc;
    EXPECT_FALSE(LevelXml::Load("Level/English", doc));
    EXPECT_TRUE(log.Contains("more than a level file can"));
}

// Damages the document at two levels: the plain XML goes straight to both parsers, and the
// enciphered form goes through the resource file, so that the deciphering meets broken input as
// well.
TEST_F(LevelDocuments, RandomAndDamagedDocumentsNeverCrash) {
    engine::Log::SetQuiet(true);
    std::string good = boottest::LevelDocument(20);
    std::string stored = TextJiami::EncryptForStorage(good);
    boottest::Junk junk{99};
    for (int round = 0; round < 300; round++) {
        std::string text = junk.Damage(good);
        auto riddles = RiddlesReader::ParseRiddles(text, "fuzz");
        // A root child takes more than one byte of text, so the number of riddles can never exceed
        // this bound.
        EXPECT_LE(riddles.size(), 20u + text.size());
        RiddlesReader::ParsePictureRiddles(text, "fuzz");

        ASSERT_TRUE(engine::Files::WriteAtomic(resources / "English.txt", junk.Damage(stored)));
        engine::Resources::ClearCache();
        int n = GameData::GetLevelCount("English");
        // Any count is acceptable here, since the damage may leave the document readable or not;
        // it just must not be negative.
        EXPECT_GE(n, 0);
    }
}

}  // namespace
