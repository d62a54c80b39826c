/*
 * Checks how enciphered level, picture-riddle and daily-question documents become riddles, counts
 * and level records. The tests write a small document through the fixture, have a RiddlesReader or
 * GameData read it by resource name, and compare the result with the text written. Some go
 * straight to the parse functions or to LevelXml::Load, to test XML handling and refusal apart
 * from the lookup. The selected language is shared state: calls that take just a level number
 * depend on it, so it is set before the read. Quiet logging and log captures surround reads that
 * are expected to fail.
 */
#include "engine/core/GameObject.h"
#include "game/boot/CSVReader.h"
#include "game/boot/GameData.h"
#include "game/boot/LevelRecords.h"
#include "game/boot/LevelXml.h"
#include "game/boot/RiddlesReader.h"
#include "game/profile/MPrefs.h"
#include "tests/game/boot/BootTestKit.h"

using namespace emblemix;

namespace {

// Adds a way to make a reader to the boot world. MakeReader attaches a new component to a new
// object on each call and starts no reading, so a test must itself call ReadRiddlesDic or
// ReadPictureRiddles before it asks for data.
struct LevelDocuments : boottest::BootWorld {
    RiddlesReader* MakeReader() {
        auto* go = engine::GameObject::Create("Riddles");
        return go->AddComponent<RiddlesReader>();
    }
};

// The argument of GetLevelCount is itself the resource name, here "English" and not
// "Level/English". A name with no resource behind it counts 0 and leaves a log line, so a caller
// sees an empty language instead of a failure.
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
    // Level-2 has no Tip element at all, which is the case behind the empty tip expected below.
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
    // GetDicCount already gives 2 before these frames, while isLoaded is still false. Code that
    // needs the whole set must therefore wait for isLoaded and not judge by the count of one
    // language.
    rt->StepFrames(2);
    EXPECT_TRUE(reader->isLoaded());

    Riddle first = reader->GetLevelData(1, "English");
    EXPECT_EQ(first.question, "Sweet and red?");
    EXPECT_EQ(first.answer, "APPLE");
    EXPECT_EQ(first.key, "APLEXQ");
    EXPECT_EQ(first.tip, "A fruit");
    EXPECT_EQ(reader->GetLevelData(2, "English").tip, "");

    engine::Log::SetQuiet(true);
    // Levels are numbered from 1, so with two entries 0 and -1 lie below the list and 3 is one
    // past it. Each must give an empty riddle instead of reading outside the list.
    for (int level : {0, 3, -1}) EXPECT_EQ(reader->GetLevelData(level, "English").answer, "") << level;
    // No Spanish document was written, so a valid level number in a language without a list is
    // empty as well.
    EXPECT_EQ(reader->GetLevelData(1, "Spanish").answer, "");
}

// English plays the level table in its order; every other language plays its own list in
// its own order: entry n is its level n and names the table picture it shows. The complete
// panel takes the table's whole picture of that picture; the list sets the level count.
TEST_F(LevelDocuments, EachLanguagePlaysItsOwnListInItsOwnOrder) {
    // The number is needed in both the opening and the closing tag, because the level is part of
    // the element's name and not an attribute.
    auto level = [](const char* n, const char* answer, const char* key, const char* question, const char* tip,
                    const char* picture) {
        return std::string("<Level-") + n + "><Question>" + question + "</Question><Answer>" + answer +
               "</Answer><Key>" + key + "</Key><Tip>" + tip + "</Tip><Picture>" + picture + "</Picture></Level-" +
               n + ">";
    };
    WriteEnciphered("Level/English",
                    "<Levels>" + level("1", "CAT", "CATXYZ", "A pet", "It purrs", "cat.webp") +
                        level("2", "HOT DOG", "HOTDOGXYZ", "Food", "A sausage in a bun", "hotdog.webp") +
                        level("3", "SUN", "SUNXYZ", "Sky", "It shines by day", "sun.webp") + "</Levels>");
    // Spanish has no hot dog, puts the sun first and spells the boy with its own Ñ.
    WriteEnciphered("Level/Spanish",
                    "<Levels>" + level("1", "SOL", "SOLXYZ", "El cielo", "Brilla de día", "sun.webp") +
                        level("2", "GATO", "GATOXY", "Una mascota", "Ronronea", "cat.webp") +
                        level("3", "NIÑO", "NIÑOXY", "Una persona", "Un chico pequeño", "boy.webp") +
                        level("4", "MAL", "XYZ", "Roto", "Sin teclas", "cat.webp") + "</Levels>");
    // The table is keyed here by its second column, the picture a list entry names; the first
    // column is the whole picture. The two differ just in the cat row, so that row alone can show
    // which column was taken. No row has boy.webp, which gives Spanish level 3 its fallback case.
    CSVReader::LeveldataList = {{"cat-whole.webp", "cat.webp", "CAT", "CATXYZ", "Cat"},
                                {"hotdog.webp", "hotdog.webp", "HOT DOG", "HOTDOGXYZ", "Hot dog"},
                                {"sun.webp", "sun.webp", "SUN", "SUNXYZ", "Sun"}};
    RiddlesReader* reader = MakeReader();
    reader->ReadRiddlesDic();
    rt->StepFrames(12);
    ASSERT_TRUE(reader->isLoaded());
    engine::Log::SetQuiet(true);

    // Spanish counts 4 although the keys of its last entry cannot spell the answer: an unplayable
    // entry keeps its number, so the levels after it would not shift.
    EXPECT_EQ(LevelRecords::Count("English"), 3);
    EXPECT_EQ(LevelRecords::Count("Spanish"), 4);
    EXPECT_EQ(LevelRecords::Count("Portuguese"), 0);  // no list: nothing to play, not offered

    // The first two fields pick the level and the rest are the expected record. The answer is the
    // word to be spelled, and the name is the form with ordinary capitals.
    struct Case {
        const char* language;
        int level;
        const char* pic1;
        const char* pic2;
        const char* answer;
        const char* name;
        const char* question;
        const char* tip;
    };
    // Spanish names come from the answer, as in SOL to Sol, and the lowering must cope with
    // letters beyond ASCII, as in NIÑO to Niño. Spanish level 2 finds cat.webp in the table's
    // first row and so gets cat-whole.webp as its whole picture. Level 4 has the answer MAL but
    // the keys XYZ, so its answer is emptied while its pictures, name, question and tip stay.
    // Level 5 is past the list and everything is empty.
    for (const Case& c : {
             Case{"English", 2, "hotdog.webp", "hotdog.webp", "HOT DOG", "Hot dog", "Food", "A sausage in a bun"},
             Case{"Spanish", 1, "sun.webp", "sun.webp", "SOL", "Sol", "El cielo", "Brilla de día"},
             Case{"Spanish", 2, "cat-whole.webp", "cat.webp", "GATO", "Gato", "Una mascota", "Ronronea"},
             // A picture the table does not hold is still the level's picture.
             Case{"Spanish", 3, "boy.webp", "boy.webp", "NIÑO", "Niño", "Una persona", "Un chico pequeño"},
             // An entry its keyboard cannot spell is not played.
             Case{"Spanish", 4, "cat-whole.webp", "cat.webp", "", "Mal", "Roto", "Sin teclas"},
             Case{"Spanish", 5, "", "", "", "", "", ""},
         }) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.level));
        // Get and GetValue take no language, so the selection has to be in place before either is
        // called.
        MPrefs::SetLanguage(c.language);
        LevelRecord r = LevelRecords::Get(c.level);
        EXPECT_EQ(r.picName1, c.pic1);
        EXPECT_EQ(r.picName2, c.pic2);
        EXPECT_EQ(r.logoWord, c.answer);
        EXPECT_EQ(r.realWord, c.name);
        EXPECT_EQ(r.question, c.question);
        EXPECT_EQ(r.tip, c.tip);
        // GetValue is a second way to the same level and must agree with the record, including the
        // emptied answer of Spanish level 4.
        EXPECT_EQ(GameData::GetValue(c.level).tip, c.tip);
        EXPECT_EQ(GameData::GetValue(c.level).answer, c.answer);
    }
    // The profile's highest level follows the language's own count.
    MPrefs::SetLanguage("Spanish");
    EXPECT_EQ(GameData::GetLevelCount(), 4);
    // The stored 9 is beyond the four Spanish levels and reads as 5, one past the count, which
    // stands for a player who has solved them all.
    MPrefs::SetInt("SpanishLevel", 9);
    EXPECT_EQ(GameData::level(), 5);
    // The table is static and would outlast this test, so its rows are removed before another test
    // reads levels.
    CSVReader::LeveldataList->clear();
}

// The list is as long as the root has children, and entry i is filled from the element named
// Level-(i+1). Here three children give three entries: Level-1 and Level-3 land at indexes 0 and
// 2, and Extra adds to the length but fills nothing. The gap at index 1 keeps Level-3 from sliding
// down to number 2.
TEST_F(LevelDocuments, ALevelElementMissingFromTheSequenceReadsEmptyAndIsLogged) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    auto riddles = RiddlesReader::ParseRiddles(
        "<r><Level-1><Answer>A</Answer></Level-1><Level-3><Answer>C</Answer></Level-3><Extra/></r>", "doc");
    // The size is asserted, not just expected, because the indexing below would run past a shorter
    // list.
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
    // The levels are written from 80,000 down to 1, so document order is the exact reverse of
    // level order and a reader that simply appended children would put A80000 first.
    for (int k = n; k >= 1; k--) xml += "<Level-" + std::to_string(k) + "><Answer>A" + std::to_string(k) + "</Answer></Level-" + std::to_string(k) + ">";
    // These three children add to the count without supplying a new level: a repeated Level-7, a
    // number with a leading zero and a name without a number. The list therefore has 80,003
    // entries, and those past 80,000 have no element of their own to fill them.
    xml += "<Level-7><Answer>second seven</Answer></Level-7><Level-07/><Level-x/></r>";
    engine::Log::SetQuiet(true);
    auto riddles = RiddlesReader::ParseRiddles(xml, "long");
    ASSERT_EQ(riddles.size(), static_cast<size_t>(n + 3)) << "every root child counts";
    EXPECT_EQ(riddles[0].answer, "A1");
    EXPECT_EQ(riddles[6].answer, "A7") << "the first Level-7 holds";
    EXPECT_EQ(riddles[n - 1].answer, "A80000");
    EXPECT_EQ(riddles[n].answer, "") << "no Level-80001";
}

// One bad text empties the whole entry, not just its own field: the key DOGX is valid, yet it must
// read empty along with the answer. The neighbouring Level-1 is unaffected, and the log names both
// document and level.
TEST_F(LevelDocuments, LevelTextsThatAreNotUtf8ReadEmptyAndAreLogged) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // The byte 0xFF cannot occur in UTF-8. The hex escape stops before G because G is not a hex
    // digit, so the answer holds the three bytes D, 0xFF and G.
    auto riddles = RiddlesReader::ParseRiddles(
        "<r><Level-1><Answer>CAT</Answer></Level-1><Level-2><Answer>D\xFFG</Answer><Key>DOGX</Key></Level-2></r>", "doc");
    ASSERT_EQ(riddles.size(), 2u);
    EXPECT_EQ(riddles[0].answer, "CAT");
    EXPECT_EQ(riddles[1].answer, "");
    EXPECT_EQ(riddles[1].key, "");
    EXPECT_TRUE(log.Contains("\"doc\" Level-2 is not UTF-8 text")) << log.Text();
}

// Loading has to finish even when there is nothing to read. isLoaded thus says that the pass is
// over, not that riddles exist, and code waiting on it does not hang on a missing document.
TEST_F(LevelDocuments, AMissingLevelDocumentLeavesAnEmptyList) {
    engine::Log::SetQuiet(true);
    RiddlesReader* reader = MakeReader();
    reader->ReadRiddlesDic();
    rt->StepFrames(2);
    EXPECT_TRUE(reader->isLoaded());
    EXPECT_EQ(reader->GetDicCount("English"), 0);
}

TEST_F(LevelDocuments, PictureRiddlesSplitTheAnswerIntoWords) {
    // The answer has two spaces after ICE. Splitting must not make an empty word out of them,
    // which gives exactly ICE, CREAM and CONE, and the answer is these words joined without
    // spaces.
    WriteEnciphered(
        "PictureRiddles/test",
        "<r><Level-1><Picture>pic_07</Picture><Answer>ICE  CREAM CONE</Answer><Key>ICEXREAMON</Key>"
        "</Level-1></r>");
    RiddlesReader* reader = MakeReader();
    reader->ReadPictureRiddles();
    EXPECT_TRUE(reader->isPictureRiddlesLoaded());
    // The capture opens after the document has been read, so the line it must contain comes from
    // asking for the riddle and not from loading it.
    engine::LogCapture log;
    PictureRiddleValue v = GameData::GetPictureRiddles(1);
    EXPECT_EQ(v.picture, "pic_07");
    EXPECT_EQ(v.words, (std::vector<std::string>{"ICE", "CREAM", "CONE"}));
    EXPECT_EQ(v.keys, "ICEXREAMON");
    EXPECT_EQ(v.answer, "ICECREAMCONE");
    EXPECT_TRUE(log.Contains("Pic pic_07"));
}

TEST_F(LevelDocuments, PictureRiddlesPlayThePlayersLanguage) {
    // Every language's list has the same pictures in the same order; a language without a
    // list of its own (Portuguese here) plays the English riddles.
    WriteEnciphered("PictureRiddles/test",
                    "<r><Level-1><Picture>spider.webp</Picture><Answer>SPIDER</Answer><Key>SPIDERXQWTYU</Key>"
                    "</Level-1><Level-2><Picture>sun.webp</Picture><Answer>SUN</Answer><Key>SUNABCDEFGHI</Key>"
                    "</Level-2></r>");
    WriteEnciphered("PictureRiddles/Spanish",
                    "<r><Level-1><Picture>spider.webp</Picture><Answer>ARAÑA</Answer><Key>ARAÑANBCDEFG</Key>"
                    "</Level-1><Level-2><Picture>sun.webp</Picture><Answer>SOL</Answer><Key>SOLABCDEFGHI</Key>"
                    "</Level-2></r>");
    struct Case {
        const char* language;
        int level;
        const char* answer;
        const char* keys;
    };
    for (const Case& c : {Case{"Spanish", 1, "ARAÑA", "ARAÑANBCDEFG"}, Case{"Spanish", 2, "SOL", "SOLABCDEFGHI"},
                          Case{"Portuguese", 1, "SPIDER", "SPIDERXQWTYU"}, Case{"English", 2, "SUN", "SUNABCDEFGHI"}}) {
        // ReadPictureRiddles is given no language and goes by the selected one, so the selection
        // must come before the read. Each case gets a reader of its own for the same reason.
        MPrefs::SetLanguage(c.language);
        RiddlesReader* reader = MakeReader();
        reader->ReadPictureRiddles();
        ASSERT_TRUE(reader->isPictureRiddlesLoaded());
        PictureRiddleValue v = GameData::GetPictureRiddles(c.level);
        std::string where = std::string(c.language) + " riddle " + std::to_string(c.level);
        EXPECT_EQ(v.picture, c.level == 1 ? "spider.webp" : "sun.webp") << where;
        EXPECT_EQ(v.answer, c.answer) << where;
        EXPECT_EQ(v.keys, c.keys) << where;
        // For Portuguese this is the English list under the Portuguese name, so callers need no
        // fallback of their own.
        EXPECT_EQ(reader->PictureRiddleList(c.language).size(), 2u) << where;
        // GetPictureRiddles is not told which reader to ask, so this one is destroyed and a frame
        // run before the next case makes another.
        engine::DestroyImmediate(reader->gameObject());
        rt->StepFrames(1);
    }
}

TEST_F(LevelDocuments, DailyQuestionsCarryTheirDecimalId) {
    // The base name holds the English questions; other languages add an underscore and their name.
    // The second ID, x7, is not a decimal number, while the rest of that question is sound.
    WriteEnciphered(
        "DailyChallenge",
        "<d><Level-1><ID>101</ID><Question>Q1</Question><Answer>ONE</Answer><Key>ONEXYZ</Key></Level-1>"
        "<Level-2><ID>x7</ID><Question>Q2</Question><Answer>TWO</Answer><Key>TWOXYZ</Key></Level-2></d>");
    WriteEnciphered("DailyChallenge_Spanish",
                    "<d><Level-1><ID>5</ID><Question>P1</Question><Answer>UNO</Answer><Key>UNOXYZ</Key></Level-1></d>");
    // Parsed where a question is asked for, or ahead on a worker thread and kept: the same answers.
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "parsed ahead" : "parsed in place");
        MPrefs::SetLanguage("English");
        // The call takes no language, so it has to follow SetLanguage, here and at each later
        // switch; otherwise the questions parsed ahead would belong to the previous language.
        if (ahead) GameData::DailyQuestionsAhead();
        auto q = GameData::GetDailyQuestion(1);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->id, 101);
        EXPECT_EQ(q->question, "Q1");
        EXPECT_EQ(q->answer, "ONE");
        EXPECT_EQ(q->key, "ONEXYZ");
        engine::Log::SetQuiet(true);
        engine::LogCapture log;
        // A bad ID costs the question its number and nothing else: it is still returned, with id
        // 0. The capture was opened after question 1 was fetched, so the log line must come with
        // this request even if the document was parsed ahead.
        auto bad = GameData::GetDailyQuestion(2);
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->id, 0);
        EXPECT_TRUE(log.Contains("\"x7\", not a number"));
        // Unlike the level lists, which give an empty riddle, a daily question outside 1..2 gives
        // no value at all, so callers must test the result before using it.
        EXPECT_FALSE(GameData::GetDailyQuestion(3));
        EXPECT_FALSE(GameData::GetDailyQuestion(0));
        engine::Log::SetQuiet(false);

        // A language with puzzles of its own plays them; one without plays the English ones.
        MPrefs::SetLanguage("Spanish");
        if (ahead) GameData::DailyQuestionsAhead();
        EXPECT_EQ(GameData::GetDailyQuestion(1)->answer, "UNO");
        MPrefs::SetLanguage("Portuguese");
        if (ahead) GameData::DailyQuestionsAhead();
        EXPECT_EQ(GameData::GetDailyQuestion(1)->answer, "ONE");
    }
}

TEST_F(LevelDocuments, UndecipherableAndOversizedDocumentsAreRefusedWithALogLine) {
    engine::Log::SetQuiet(true);
    struct Case {
        const char* name;
        std::string stored;
        const char* logged;
    };
    // This text is properly enciphered but is not XML, so it passes the first check and fails at
    // the second. Half of it, used in the last case, fails at deciphering already.
    std::string notXml = TextJiami::EncryptForStorage("this is not <xml");
    const Case cases[] = {
        {"empty", "", "does not decipher"},
        {"plain XML", boottest::LevelDocument(3), "does not decipher"},
        {"enciphered non-XML", notXml, "is not XML"},
        {"truncated", notXml.substr(0, notXml.size() / 2), "does not decipher"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is stored with .txt while Load is given the name without an extension.
        ASSERT_TRUE(engine::Files::WriteAtomic(resources / "Level" / "English.txt", c.stored));
        // Each case rewrites the same resource. Without clearing the cache, Load could be handed
        // the text of an earlier case.
        engine::Resources::ClearCache();
        engine::LogCapture log;
        pugi::xml_document doc;
        EXPECT_FALSE(LevelXml::Load("Level/English", doc));
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
    ASSERT_TRUE(engine::Files::WriteAtomic(resources / "Level" / "English.txt", ""));
    // Resizing makes a file one byte over the limit without building its contents in memory. The
    // log line expected for it differs from the deciphering one, so the size has to be judged
    // before the contents.
    std::filesystem::resize_file(resources / "Level" / "English.txt", LevelXml::kMaxBytes + 1);
    engine::Resources::ClearCache();
    engine::LogCapture log;
    pugi::xml_document doc;
    EXPECT_FALSE(LevelXml::Load("Level/English", doc));
    EXPECT_TRUE(log.Contains("more than a level file can"));
}

// Damage is applied at two layers. Damaged plain XML goes straight to the parsers, and damaged
// stored text goes through the file, deciphering and counting. Using stored text alone could leave
// the parsers untested, since deciphering may refuse it first.
TEST_F(LevelDocuments, RandomAndDamagedDocumentsNeverCrash) {
    engine::Log::SetQuiet(true);
    std::string good = boottest::LevelDocument(20);
    std::string stored = TextJiami::EncryptForStorage(good);
    boottest::Junk junk{99};
    for (int round = 0; round < 300; round++) {
        std::string text = junk.Damage(good);
        auto riddles = RiddlesReader::ParseRiddles(text, "fuzz");
        // A child element takes several characters of text, so a list can never be longer than the
        // text it came from. The loose bound catches a runaway count without predicting what the
        // damage did.
        EXPECT_LE(riddles.size(), 20u + text.size());
        // The result is dropped on purpose: returning at all is what is being checked.
        RiddlesReader::ParsePictureRiddles(text, "fuzz");

        ASSERT_TRUE(engine::Files::WriteAtomic(resources / "English.txt", junk.Damage(stored)));
        engine::Resources::ClearCache();
        int n = GameData::GetLevelCount("English");
        EXPECT_GE(n, 0);
    }
}

}  // namespace
