// The fairness checks of the content sweep, each shown catching what it is for on a small
// fixture: a picture drawn twice, a plural twin, a clue that holds its answer, and a
// picture nobody reviewed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>

#include "engine/res/Sprite.h"
#include "tools/contentgen/Checks.h"
#include "tools/contentgen/Keyboard.h"
#include "tools/contentgen/Review.h"
#include "tools/contentgen/Text.h"

using namespace contentgen;
namespace fs = std::filesystem;

namespace {

// A Twemoji picture of the pinned sources, rendered as the levels are.
PictureHash Emoji(const std::string& file) {
    fs::path svg = fs::path(EMBLEMIX_CONTENT_SOURCES) / "@twemoji" / "svg" / (file + ".svg");
    std::ifstream in(svg);
    std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_FALSE(text.empty()) << svg;
    auto sprite = engine::Sprite::FromSvgText(file, text);
    EXPECT_TRUE(sprite) << svg;
    if (!sprite) return {};
    auto surface = sprite->Rasterize(420, 420);
    EXPECT_TRUE(surface) << svg;
    return surface ? HashSurface(surface.get()) : PictureHash{};
}

TEST(ContentChecks, TheSameDrawingTwiceLooksAlike) {
    struct Case {
        const char* a;
        const char* b;
        bool flags, alike;
    };
    const Case cases[] = {
        {"1f426", "1f426-200d-2b1b", false, true},  // a red bird and the same bird in black
        {"2764", "1f9e1", false, true},             // the red heart and the orange one
        {"1f4d7", "1f4d8", false, true},            // a green book and a blue book
        {"1f408", "1f680", false, false},           // a cat and a rocket
        {"1f34e", "1f345", false, false},           // an apple and a tomato: both red, not alike
        {"1f1f9-1f1e9", "1f1f7-1f1f4", true, true}, // Chad and Romania: one flag to a player
        {"1f1ee-1f1f9", "1f1ee-1f1ea", true, false},  // Italy and Ireland: near twins only
    };
    for (const Case& c : cases) {
        PictureHash a = Emoji(c.a), b = Emoji(c.b);
        EXPECT_EQ(Alike(a, b, c.flags), c.alike) << c.a << " / " << c.b << ": " << ShapeDistance(a, b)
                                                 << " shape bits, colours " << LayoutDistance(a, b) << " apart";
    }
}

TEST(ContentChecks, DifferentDrawingsOfOneThingLookAlikeByTheirOutlines) {
    struct Case {
        const char* a;
        const char* b;
        bool alike;
    };
    const Case cases[] = {
        {"1f40f", "1f411", true},   // the ram and the ewe: one sheep, facing the other way
        {"1f408", "1f680", false},  // a cat and a rocket
        {"1f3e0", "1f680", false},  // a house and a rocket
        {"1f34c", "1f4da", false},  // a banana and books
    };
    for (const Case& c : cases) {
        PictureHash a = Emoji(c.a), b = Emoji(c.b);
        EXPECT_EQ(Likeness(a, b) >= kLookAlike, c.alike) << c.a << " / " << c.b << ": likeness " << Likeness(a, b);
    }
    // One house and a row of houses share no outline: the answer check (HOUSE/HOUSES)
    // and the review catch that pair, not the pictures.
    EXPECT_LT(Likeness(Emoji("1f3e0"), Emoji("1f3d8")), kLookAlike);
}

TEST(ContentChecks, NearTwinFlagsAreFoundButDifferentOnesAreNot) {
    EXPECT_TRUE(NearTwins(Emoji("1f1ee-1f1f9"), Emoji("1f1ee-1f1ea")));   // Italy, Ireland
    EXPECT_TRUE(NearTwins(Emoji("1f1ee-1f1f9"), Emoji("1f1f2-1f1fd")));   // Italy, Mexico
    EXPECT_FALSE(NearTwins(Emoji("1f1ee-1f1f9"), Emoji("1f1ef-1f1f5")));  // Italy, Japan
    EXPECT_FALSE(NearTwins(Emoji("1f1e9-1f1ea"), Emoji("1f1fa-1f1e6")));  // Germany, Ukraine
}

TEST(ContentChecks, PluralTwinsAndAnswersHeldInOthersClash) {
    struct Case {
        const char* a;
        const char* b;
        Plurals plurals;
        bool clash;
    };
    const Case cases[] = {
        {"HOUSE", "HOUSES", Plurals::English, true},
        {"NOTE", "NOTES", Plurals::English, true},
        {"BERRY", "BERRIES", Plurals::English, true},
        {"MOUSE", "COMPUTER MOUSE", Plurals::English, true},
        {"SHOE", "BALLET SHOES", Plurals::English, true},
        {"CAT", "CAT", Plurals::English, true},
        {"PATIN", "PATINES", Plurals::Spanish, true},
        {"LAPIZ", "LAPICES", Plurals::Spanish, true},
        {"NIÑO", "NIÑOS", Plurals::Spanish, true},
        {"CORACAO", "CORACOES", Plurals::Portuguese, true},
        {"PAO", "PAES", Plurals::Portuguese, true},
        {"ANIMAL", "ANIMAIS", Plurals::Portuguese, true},
        {"FUNIL", "FUNIS", Plurals::Portuguese, true},
        {"JOVEM", "JOVENS", Plurals::Portuguese, true},
        {"REMO", "REMOS", Plurals::Portuguese, true},
        {"CAO", "CAES", Plurals::English, false},  // a Portuguese rule only
        {"CAR", "CARROT", Plurals::English, false},  // a word inside a word is no clash
        {"ICE CREAM", "ICE CUBE", Plurals::English, false},
        {"SPARKLER", "SPARKLES", Plurals::English, false},
        {"GUIDE DOG", "SERVICE DOG", Plurals::English, false},  // each clashes with DOG
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnswerClash(c.a, c.b, c.plurals).empty(), !c.clash) << c.a << " / " << c.b;

    AllowedPairs allowed;
    allowed.Add("HOT DOG", "DOG");
    auto clashes = AnswerClashes({"DOG", "HOT DOG", "GUIDE DOG", "HOUSE", "HOUSES"}, Plurals::English, allowed);
    EXPECT_EQ(clashes, (std::vector<std::string>{"DOG / GUIDE DOG: one answer holds the other",
                                                 "HOUSE / HOUSES: a plural and its singular"}));
}

TEST(ContentChecks, ACluePointsTheWayWithoutSayingTheAnswer) {
    struct Case {
        const char* clue;
        const char* answer;
        Plurals plurals;
        const char* givesAway;
    };
    const Case cases[] = {
        {"A farm animal that gives wool", "SHEEP", Plurals::English, ""},
        {"A sheep that gives wool", "SHEEP", Plurals::English, "SHEEP"},
        {"Two apples on a tree", "APPLE", Plurals::English, "APPLE"},
        {"The red leaf on Canada's flag", "MAPLE LEAF", Plurals::English, "LEAF"},
        {"A tall yellow sun flower", "SUNFLOWER", Plurals::English, "SUNFLOWER"},
        {"Un cristal de hielo que cae en invierno", "COPO DE NIEVE", Plurals::Spanish, ""},
        {"Blancos copos de invierno", "COPO DE NIEVE", Plurals::Spanish, "COPO"},
    };
    for (const Case& c : cases) EXPECT_EQ(ClueGivesAway(c.clue, c.answer, c.plurals), c.givesAway) << c.clue;
}

TEST(ContentChecks, AnswersPlayInTheLettersOfTheirLanguage) {
    struct Case {
        const char* written;
        bool spanish;
        std::optional<std::string> tiles;
    };
    const Case cases[] = {
        {"NIÑO", true, "NIÑO"},
        {"ARAÑA", true, "ARAÑA"},
        {"NIN\u0303O", true, "NIÑO"},  // N and a combining tilde: the same letter
        {"CAMIÓN", true, "CAMION"},
        {"PINGÜINO", true, "PINGUINO"},
        {"CORAÇÃO", false, "CORACAO"},
        {"SUPER-HERÓI", false, "SUPER HEROI"},
        {"niño", false, "NINO"},  // Ñ is a letter of Spanish only
        {"Straße", false, "STRASSE"},
        {"ROCK'N'ROLL", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(AnswerForm(c.written, c.spanish), c.tiles) << c.written;
    // Tiles count letters as a reader sees them.
    EXPECT_EQ(Graphemes("NIÑO").size(), 4u);
    EXPECT_EQ(Graphemes("NIN\u0303O").size(), 4u);
    EXPECT_EQ(LetterCount("ARAÑA DE MAR"), 10u);
    EXPECT_EQ(Upper("coração"), "CORAÇÃO");
}

TEST(ContentChecks, SpanishKeyboardsHoldTheEnyeAsOneTile) {
    std::string keys = MakeKeys("ARAÑA", kSpanish, false, {});
    std::vector<std::string> tiles = Graphemes(keys);
    EXPECT_EQ(tiles.size(), 12u) << keys;
    EXPECT_NE(std::find(tiles.begin(), tiles.end(), "Ñ"), tiles.end()) << keys;
    EXPECT_TRUE(CanSpell(keys, "ARAÑA")) << keys;
    // The tutorial keeps the answer first.
    EXPECT_TRUE(MakeKeys("NIÑO", kSpanish, true, {}).starts_with("NIÑO"));
}

TEST(ContentChecks, ACompoundReadsAsTheWordsLearnedForItsHalves) {
    struct Case {
        const char* answer;
        const char* left;
        const char* right;
        bool reads;
    };
    const Case cases[] = {
        {"STARFISH", "STAR", "FISH", true},
        {"LIGHTHOUSE", "LIGHT BULB", "HOUSE", true},    // a word of the half
        {"PINBALL", "PUSHPIN", "SOCCER BALL", true},     // a whole part of one
        {"GOOSEBERRY", "GOOSE", "BLUEBERRIES", true},    // singular or plural alike
        {"BONFIRE", "BONE", "FIRE", false},              // BON is no part of BONE
        {"WATERBED", "DROP", "BED", false},              // the drop is not water
        {"SHOEBOX", "SHOE", "PACKAGE", false},
        {"SHOEBOX", "SHOE", "BOX", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompoundReads(c.answer, c.left, c.right, Plurals::English), c.reads)
            << c.answer << " = " << c.left << " + " << c.right;
}

TEST(ContentChecks, OnlyReviewedPicturesBecomeLevels) {
    std::vector<std::string> errors;
    ReviewList list = ParseReview(
        "# fixture\n"
        "category|animal|An animal|Un animal|Um animal\n"
        "category|tool|A tool|Una herramienta|Uma ferramenta\n"
        "1F408|cat|1|animal|CAT|A pet that purrs|GATO|Una mascota que ronronea|GATO|Um bicho que mia\n"
        "1F415|dog|1|animal|DOG|A dog that barks|PERRO|Una mascota que ladra|-|-\n"
        "1F40F|ram|drop|twin of the sheep\n"
        "2B50+1F41F|star + fish|2|animal|STARFISH|A sea animal with five arms|-|-|-|-\n"
        "1F411|ewe|5|animal|EWE|A sheep|-|-|-|-\n"
        "allow|HOT DOG|DOG|a sausage in a bun\n"
        "gi:anvil|anvil|3|tool|ANVIL|The iron block a smith strikes on|YUNQUE|El bloque del herrero|BIGORNA|O bloco do ferreiro\n"
        "distinct|CAT|ANVIL|looked at both\n"
        "gi:Bad Name|bad|2|tool|BAD|A drawing key of the wrong form|-|-|-|-\n"
        "1F577|spider|1|animal|SPIDER|Eight legs|ARAÑA|Ocho patas|ARANHA|Oito patas\n"
        "1F69A|truck|1|vehicle|TRUCK|It carries goods|CAMIÓN|Lleva cargas|CAMINHÃO|Leva cargas\n"
        "2764|red heart|1|animal|HEART|The shape of love|CORAZÓN|La forma del amor|CORAÇÃO|Um coração vermelho\n"
        "twins|ITALY|IRELAND|the same stripes in other colours\n"
        "bridge|WATERBED|the clue says water\n",
        errors);
    // The dog's clue says "dog", the ewe's tier is out of range, the drawing's key is not
    // a drawing's name, the truck's category has no line, the heart's Portuguese clue
    // holds its answer (accents and all): all five are refused.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("line 5"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("line 8"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("line 12"), std::string::npos) << errors[2];
    EXPECT_NE(errors[3].find("line 14"), std::string::npos) << errors[3];
    EXPECT_NE(errors[4].find("line 15"), std::string::npos) << errors[4];
    ASSERT_EQ(list.entries.size(), 5u);
    EXPECT_EQ(list.entries[3].hexcodes, std::vector<std::string>{"gi:anvil"});
    // Answers play in the tile letters of their language: Ñ stays in Spanish, other
    // accents and Ç fold; the category is the question.
    EXPECT_EQ(list.entries[4].answer, (std::array<std::string, kLevelLangs>{"SPIDER", "ARAÑA", "ARANHA"}));
    EXPECT_EQ(list.entries[3].answer[2], "BIGORNA");
    EXPECT_EQ(list.categories.at(list.entries[0].category)[2], "Um animal");
    EXPECT_TRUE(list.entries[2].answer[1].empty());
    EXPECT_TRUE(list.twins.Has("IRELAND", "ITALY"));
    EXPECT_TRUE(list.bridged.count("WATERBED"));
    EXPECT_TRUE(list.distinct.Has("ANVIL", "CAT"));
    EXPECT_FALSE(list.distinct.Has("DOG", "HOT DOG"));
    EXPECT_TRUE(list.entries[1].dropped);
    EXPECT_TRUE(list.entries[2].compound());
    EXPECT_TRUE(list.allowed.Has("DOG", "HOT DOG"));
    // A new emoji (and the refused dog) wait for review; a dropped one counts as reviewed.
    EXPECT_EQ(Unreviewed({"1F408", "1F415", "1F40F", "1FACE"}, list),
              (std::vector<std::string>{"1F415", "1FACE"}));
}

}  // namespace
