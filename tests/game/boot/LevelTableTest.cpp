/*
 * Checks how the level table is read and how level pictures are loaded. Most table tests pass text
 * straight to CSVReader::Parse and look at the rows and the log; others write level.csv into the
 * streaming folder and go through GetData, which fills the list that GameData counts. The picture
 * test writes files under LogoPics and asks WebpResources for them, with and without decoding
 * ahead. Several tests leave the log quiet, which is fine because BootWorld's TearDown turns it on
 * again.
 */
#include "engine/res/Sprite.h"
#include "engine/res/WebP.h"
#include "game/boot/CSVReader.h"
#include "game/boot/GameData.h"
#include "game/boot/WebpResources.h"
#include "tests/game/boot/BootTestKit.h"

using namespace emblemix;

namespace {

struct LevelTable : boottest::BootWorld {};

const char* kHeader = "id,picName1,picName2,logoWord,keylist,realWord";

TEST_F(LevelTable, EveryLineCountsWhateverTheLineEndings) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"final line feed",
         std::string(kHeader) +
             "\n1,a.webp,b.webp,CAT,CATXYZ,Cat\n2,c.webp,d.webp,BIG DOG,BIGDOGQ,Big dog\n"},
        {"no final line feed",
         std::string(kHeader) + "\n1,a.webp,b.webp,CAT,CATXYZ,Cat\n2,c.webp,d.webp,BIG DOG,BIGDOGQ,Big dog"},
        {"Windows line endings",
         std::string(kHeader) +
             "\r\n1,a.webp,b.webp,CAT,CATXYZ,Cat\r\n2,c.webp,d.webp,BIG DOG,BIGDOGQ,Big dog\r\n"},
        {"Windows, no final line end",
         std::string(kHeader) +
             "\r\n1,a.webp,b.webp,CAT,CATXYZ,Cat\r\n2,c.webp,d.webp,BIG DOG,BIGDOGQ,Big dog"},
        {"byte-order mark and blank lines",
         "\xEF\xBB\xBF" + std::string(kHeader) +
             "\n1,a.webp,b.webp,CAT,CATXYZ,Cat\n\n2,c.webp,d.webp,BIG DOG,BIGDOGQ,Big dog\n\n"},
    };
    // Each variant must give the same two rows. The last field is the one that would keep a stray
    // carriage return, and the first line the one that carries the byte-order mark.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = CSVReader::Parse(c.text);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].picName1, "a.webp");
        EXPECT_EQ(rows[0].picName2, "b.webp");
        EXPECT_EQ(rows[0].logoWord, "CAT");
        EXPECT_EQ(rows[0].keylist, "CATXYZ");
        EXPECT_EQ(rows[0].realWord, "Cat");
        EXPECT_EQ(rows[1].logoWord, "BIG DOG");
        EXPECT_EQ(rows[1].realWord, "Big dog");  // no carriage return left behind
    }
}

TEST_F(LevelTable, FaultyLinesAreLoggedWithTheirNumberAndSkipped) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    // Three rows survive: ids 1, 4 and 9. Row 4 has a seventh field, which is logged, but its
    // first six are used. Row 5 has an answer of spaces, which counts as none. Row 6 lacks the X
    // of FOX, and row 7 has one E where BEE needs two. Line numbers in the log are one above the
    // id because of the header.
    std::string text = std::string(kHeader) +
                       "\n1,a.webp,b.webp,CAT,CATXYZ,Cat"
                       "\n2,too,few,fields"
                       "\n3,c.webp,d.webp,,KEYS,No answer"
                       "\n4,e.webp,f.webp,OWL,OWLABC,Owl,extra"
                       "\n5,g.webp,h.webp,   ,KEYS,Blank answer"
                       "\n6,i.webp,j.webp,FOX,FOQABC,No X"
                       "\n7,k.webp,l.webp,BEE,BEXYZ,One E"
                       "\n8,m.webp,n.webp,CA\xFFT,CA\xFFTXY,Not text"
                       "\n9,o.webp,p.webp,HOT DOG,HOTDOGX,Hot dog\n";
    auto rows = CSVReader::Parse(text, "test.csv");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].logoWord, "OWL");
    EXPECT_EQ(rows[1].realWord, "Owl");
    EXPECT_EQ(rows[2].logoWord, "HOT DOG") << "the space needs no tile";
    EXPECT_TRUE(log.Contains("test.csv line 3 has 4 fields"));
    EXPECT_TRUE(log.Contains("test.csv line 4 has no answer"));
    EXPECT_TRUE(log.Contains("test.csv line 5 has 7 fields"));
    EXPECT_TRUE(log.Contains("test.csv line 6 has no answer"));
    EXPECT_TRUE(log.Contains("test.csv line 7 cannot be solved: the keyboard \"FOQABC\" lacks \"X\""));
    EXPECT_TRUE(log.Contains("test.csv line 8 cannot be solved: the keyboard \"BEXYZ\" lacks \"E\""));
    // The faulty byte is written out as \xFF, so the log line itself stays readable text.
    EXPECT_TRUE(log.Contains("test.csv line 9 is not UTF-8 text (8,m.webp,n.webp,CA\\xFFT"));
}

// A keyboard needs a tile for each letter of the answer, as often as the answer has it; a
// letter is what a player sees as one (an accent written as a mark of its own included).
TEST_F(LevelTable, TheKeyboardNeedsATileForEveryLetterOfTheAnswer) {
    struct Case {
        const char* answer;
        const char* keys;
        const char* lacks;  // empty: playable
    } cases[] = {
        {"BOOK", "BOOKXY", ""},
        {"BOOK", "BOKXYZ", "O"},
        {"\xC3\x89T\xC3\x89", "\xC3\x89T\xC3\x89X", ""},       // ÉTÉ
        {"\xC3\x89T\xC3\x89", "\xC3\x89TXY", "\xC3\x89"},       // one É short
        {"CAFE\xCC\x81", "CAFE\xCC\x81XY", ""},                    // É as E and its accent
        {"CAFE\xCC\x81", "CAFEXY", "\xC3\x89"},  // a plain E is not it (named as the one letter)
        {"GR\xC3\x9CN", "GRUNXY", "\xC3\x9C"},                     // Ü is not U
    };
    for (const Case& c : cases) {
        engine::Log::SetQuiet(true);
        // A capture for each case keeps a message from an earlier one from satisfying the check
        // below. The log text is also printed on failure, as it tells why a row was refused.
        engine::LogCapture log;
        auto rows = CSVReader::Parse(std::string(kHeader) + "\n1,a.webp,b.webp," + c.answer + "," + c.keys + ",Word\n");
        engine::Log::SetQuiet(false);
        if (*c.lacks == '\0') {
            EXPECT_EQ(rows.size(), 1u) << c.answer << " / " << c.keys << ": " << log.Text();
        } else {
            EXPECT_TRUE(rows.empty()) << c.answer << " / " << c.keys;
            EXPECT_TRUE(log.Contains(std::string("lacks \"") + c.lacks + "\"")) << c.answer << ": " << log.Text();
        }
    }
}

TEST_F(LevelTable, GetDataReadsTheStreamingAssetsTableAndReplacesTheRows) {
    // The last line has no line feed on purpose, so reading from a file must keep the final row
    // just as parsing from memory does.
    ASSERT_TRUE(engine::Files::WriteAtomic(
        streaming / "level.csv",
        std::string(kHeader) + "\n1,a.webp,a.webp,SUN,SUNABC,Sun\n2,b,b,SEA,SEAXY,Sea"));
    EXPECT_EQ(CSVReader::filePath(), (streaming / "level.csv").string());
    ASSERT_TRUE(CSVReader::GetData());
    ASSERT_TRUE(CSVReader::GetData());  // a second read must not double the levels
    EXPECT_EQ(GameData::GetLevelCount(), 2);
    EXPECT_EQ(GameData::levelcount(), 2);
    EXPECT_EQ(CSVReader::LeveldataList[1].realWord, "Sea");
}

TEST_F(LevelTable, MissingEmptyAndOversizedTablesGiveNoLevels) {
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    EXPECT_FALSE(CSVReader::GetData());
    EXPECT_TRUE(log.Contains("cannot read the level table"));

    // An empty file, a header alone and a header with its line end can all be read but give no
    // rows, which is logged differently from a file that cannot be read.
    for (std::string text : {std::string(), std::string(kHeader), std::string(kHeader) + "\n"}) {
        ASSERT_TRUE(engine::Files::WriteAtomic(streaming / "level.csv", text));
        log.Clear();
        CSVReader::GetData();
        EXPECT_EQ(GameData::GetLevelCount(), 0);
        EXPECT_TRUE(log.Contains("holds no levels"));
    }

    // Growing the file that the loop left behind puts it one byte over the limit without building
    // the text in memory. GetData must refuse it by its size.
    std::filesystem::resize_file(streaming / "level.csv", CSVReader::kMaxBytes + 1);
    log.Clear();
    EXPECT_FALSE(CSVReader::GetData());
    EXPECT_EQ(GameData::GetLevelCount(), 0);
    EXPECT_TRUE(log.Contains("larger than 32 MB"));
}

TEST_F(LevelTable, RandomAndDamagedTablesNeverCrash) {
    engine::Log::SetQuiet(true);
    std::string good = std::string(kHeader) + "\n";
    for (int i = 1; i <= 30; i++) good += std::to_string(i) + ",p.webp,p.webp,WORD,WORDXYZ,Word\n";
    // The fixed seed gives the same 400 damaged texts on each run, so a failure can be repeated.
    // Damage works on a copy, so each round starts again from the good table.
    boottest::Junk junk{7};
    for (int round = 0; round < 400; round++) {
        std::string text = junk.Damage(good);
        auto rows = CSVReader::Parse(text);
        for (const auto& r : rows) {
            EXPECT_FALSE(r.logoWord.empty());
            EXPECT_FALSE(r.keylist.empty());
            EXPECT_FALSE(r.realWord.ends_with('\r'));
        }
        // A row needs six fields, so five commas and a line end, or six bytes at least. A text of
        // 300 bytes may therefore give at most 30 + 50 = 80 rows; more would mean that rows are
        // made up or repeated.
        EXPECT_LE(rows.size(), 30u + text.size() / 6);
    }
}

TEST_F(LevelTable, LevelPicturesDecodeOrLogTheLoadError) {
    auto surface =
        engine::AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 42, 42, 32, engine::kSurfaceFormat));
    SDL_FillRect(surface.get(), nullptr, 0xff3366aa);
    auto webp = engine::WebP::Encode(surface.get(), 90);
    ASSERT_TRUE(webp);
    ASSERT_TRUE(engine::Files::WriteAtomic(streaming / "LogoPics" / "cat.webp", *webp));
    // Half of a real picture still begins like a WebP file, so it tests a decode that fails
    // partway, while junk.webp fails from its first bytes.
    ASSERT_TRUE(engine::Files::WriteAtomic(streaming / "LogoPics" / "broken.webp",
                                           webp->substr(0, webp->size() / 2)));
    ASSERT_TRUE(engine::Files::WriteAtomic(streaming / "LogoPics" / "junk.webp", "not a picture"));
    // This is a good picture outside the picture folder. Asking for it by a path with ".." must
    // fail because of where it lies, since its content would decode.
    ASSERT_TRUE(engine::Files::WriteAtomic(root / "secret.webp", *webp));
    // Decoded where it is asked for, or ahead on a worker thread: the same picture, the same errors.
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded in place");
        if (ahead) WebpResources::DecodeAhead("cat.webp");
        auto sprite = WebpResources::GetSprite("cat.webp");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->width(), 42);
        EXPECT_EQ(sprite->height(), 42);

        engine::Log::SetQuiet(true);
        for (const char* name :
             {"missing.webp", "broken.webp", "junk.webp", "", "../../secret.webp", "/etc/passwd"}) {
            // The capture starts before the decode ahead, so the error counts whether it is logged
            // then or when the sprite is asked for. The empty name and the absolute path must fail
            // in the same way as a missing file.
            engine::LogCapture log;
            if (ahead) WebpResources::DecodeAhead(name);
            EXPECT_FALSE(WebpResources::GetSprite(name)) << name;
            EXPECT_TRUE(log.Contains("Webp Load Error : ")) << name;
        }
        engine::Log::SetQuiet(false);
    }
    // A picture decoded ahead serves as many requests as asked it ahead (a level may show one
    // picture twice); the next one reads the file as it is then.
    WebpResources::DecodeAhead("cat.webp");
    WebpResources::DecodeAhead("cat.webp");
    // Two decodes were asked for ahead, so these two requests use them up, each with a sprite of
    // its own. The third request, after the file is replaced, must meet the new content and fail.
    auto first = WebpResources::GetSprite("cat.webp");
    auto second = WebpResources::GetSprite("cat.webp");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->width(), 42);
    ASSERT_TRUE(engine::Files::WriteAtomic(streaming / "LogoPics" / "cat.webp", "replaced"));
    engine::Log::SetQuiet(true);
    engine::LogCapture log;
    EXPECT_FALSE(WebpResources::GetSprite("cat.webp")) << "an old decode served a second time";
    EXPECT_TRUE(log.Contains("is not a usable WebP picture"));
    engine::Log::SetQuiet(false);
}

}  // namespace
