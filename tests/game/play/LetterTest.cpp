// The plain letter tiles, the letter fonts, and how keyboard and answer look together.
#include <SDL.h>

#include "engine/render/Renderer.h"
#include "engine/res/Font.h"
#include "game/i18n/multiLangConst.h"
#include "game/play/Letter.h"
#include "game/ui/TextFont.h"
#include "tests/game/play/KeyTestKit.h"

namespace keytest {
namespace {

struct FontCase {
    std::string language;
    std::string_view font;
};

class LetterFontByLanguage : public ::testing::TestWithParam<FontCase> {};

TEST_P(LetterFontByLanguage, PicksTheLanguagesFont) {
    EXPECT_EQ(TextFont::NameFor(GetParam().language), GetParam().font);
}

// The empty language name gets the same font as English and Spanish. The other rows sample
// languages for the three remaining fonts.
INSTANTIATE_TEST_SUITE_P(LetterFonts, LetterFontByLanguage,
                         ::testing::Values(FontCase{"English", TextFont::ARLRDBD},
                                           FontCase{"Spanish", TextFont::ARLRDBD},
                                           FontCase{"", TextFont::ARLRDBD},
                                           FontCase{"Russian", TextFont::GenJyuuGothic_Bold},
                                           FontCase{"Japanese", TextFont::GenJyuuGothic_Bold},
                                           FontCase{"Polish", TextFont::GenJyuuGothic_Bold},
                                           FontCase{"Czech", TextFont::AvenirNextLTPro_Bold},
                                           FontCase{"Hungarian", TextFont::AvenirNextLTPro_Bold},
                                           FontCase{"Swedish", TextFont::AvenirNextLTPro_Bold},
                                           FontCase{"Korean", TextFont::Arial_Unicode_Bold},
                                           FontCase{"Thai", TextFont::Arial_Unicode_Bold}));

// The code points of UTF-8 text (the texts here are valid).
std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Removes the length marker from the lead byte, which leaves 5, 4 or 3 bits for two, three
        // or four bytes. "Ü" is C3 9C: n is 2, C3 & 1F is 3, and 3 * 64 + 1C (28) gives 220, that
        // is U+00DC.
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (int k = 1; k < n && i + k < s.size(); k++)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}

TEST_F(KeyWorld, EveryFontRoleCoversEveryLanguageOfTheLanguageTable) {
    // Every letter of every language table text, and the letters the level content adds.
    std::string letters = "ÁÉÍÓÚÑÜÀÂÇÈÊËÎÏÔÙÛŸÆŒÄÖßÃÕĄĆĘŁŃŚŹŻÅЁЙЫЭЮЯ";
    for (auto& [language, texts] : multiLangConst::LangMap())
        for (auto& [key, text] : texts) letters += text;
    for (auto name : {TextFont::ARLRDBD, TextFont::GenJyuuGothic_Bold, TextFont::Arial_Unicode_Bold,
                      TextFont::AvenirNextLTPro_Bold}) {
        auto font = TextFont::Load(name);
        ASSERT_NE(font, nullptr) << name;
        // Each role has a face of its own, not the default font.
        EXPECT_EQ("Fonts/" + font->name(), TextFont::ResourcePath(name)) << name;
        TTF_Font* f = font->AtSize(40);
        ASSERT_NE(f, nullptr) << name;
        for (char32_t cp : CodePoints(letters))
            EXPECT_TRUE(TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp)))
                << name << " lacks U+" << std::hex << static_cast<unsigned>(cp);
    }
    auto cjk = TextFont::LoadRole(TextFont::Role::Cjk);
    ASSERT_NE(cjk, nullptr);
    for (char32_t cp : CodePoints(std::string("收起展开")))
        EXPECT_TRUE(TTF_GlyphIsProvided32(cjk->AtSize(40), static_cast<Uint32>(cp)))
            << std::hex << static_cast<unsigned>(cp);
    MPrefs::SetLanguage("Russian");
    Start("CAT", "CATXYZ");
    EXPECT_EQ(Tile(0)->keyText->font(), Tile(0)->GenJyuuGothic_Bold);
    EXPECT_EQ(Slot(0)->keyText->font(), Slot(0)->GenJyuuGothic_Bold);
    EXPECT_NE(Tile(0)->GenJyuuGothic_Bold, Tile(0)->ARLRDBD);
    // A keyboard reads only the face its language draws with (each file is a few hundred
    // kilobytes, read in the frame the level is laid out).
    EXPECT_EQ(Tile(0)->AvenirNextLTPro_Bold, nullptr);
    EXPECT_EQ(Tile(0)->Arial_Unicode_Bold, nullptr);
    EXPECT_EQ(Slot(0)->AvenirNextLTPro_Bold, nullptr);
}

class LetterWorld : public KeyWorld {
protected:
    // valuenum is the letter's place in the answer counted without spaces, and the layout calls
    // below depend on it. It is set after the prefab is built and before any of them runs.
    Letter* Make(int valuenum) {
        auto* go = engine::Instantiate(&Letter::CreatePrefab, canvas->transform());
        auto* l = go->GetComponent<Letter>();
        l->valuenum = valuenum;
        return l;
    }
};

TEST_F(LetterWorld, TakesTheFirstCharacterAsItsValue) {
    Letter* l = Make(0);
    EXPECT_EQ(l->valuenum, 0);
    l->InitLetter("Ünited");
    // The first character, not the first byte: "Ü" takes two bytes in UTF-8, and both have to
    // arrive in value.
    EXPECT_EQ(l->value, "Ü");
    EXPECT_EQ(l->keyText->text(), "Ünited");
    l->InitLetter("");
    EXPECT_EQ(l->value, "");
}

TEST_F(LetterWorld, OlderSaveFormFallsBackToTheCharacter) {
    Letter* l = Make(0);
    engine::LogCapture log;
    // With a second argument the text is the whole word and the number picks the letter, so index
    // 1 of "CAT" is "A". The log capture has to exist before this call to catch its message.
    l->InitLetter("CAT", 1);
    EXPECT_EQ(l->value, "A");
    EXPECT_EQ(l->keyText->text(), "A") << "no sprite Keys/65 ships, so the letter shows as text";
    EXPECT_TRUE(log.Contains("Letter A"));
    l->InitLetter("CAT", 7);  // out of range: nothing changes
    EXPECT_EQ(l->value, "A");
}

TEST_F(LetterWorld, LaysOutLikeTheAnswerWithItsOwnSteps) {
    Letter* a = Make(3);
    a->SetTransform(Letter::kStepX, Letter::kStepY, 7, {"CAT", "DOGS"}, 9);
    // Index 3 is the D of DOGS, and 0.16 of an 85-unit step puts it 13.6 units right of the
    // centre. Seven letters fit on one line, so y stays 0.
    EXPECT_NEAR(a->transform()->localPosition().x, 0.16f * 85, 1e-3);
    EXPECT_NEAR(a->transform()->localPosition().y, 0, 1e-3);
    EXPECT_NEAR(a->rectTransform()->sizeDelta().x, 88.2f, 1e-3);
    Letter* b = Make(5);
    b->SetTransform(Letter::kStepX, Letter::kStepY, 13, {"APPLE", "TREEHOUS"}, 9);
    // Index 5 is the T that opens the second line. Eight letters centred on zero begin 3.5 steps
    // to the left, so x is -297.5; the line sits half a step, 42.5, below the middle.
    EXPECT_NEAR(b->transform()->localPosition().x, 85 * (5 - 5 - 3.5f), 1e-3);
    EXPECT_NEAR(b->transform()->localPosition().y, -42.5f, 1e-3);
    Letter* c = Make(0);
    c->SetSTransform(100, 0, 4, 9);
    // Four letters in steps of 100 span 300 between the first and last centres, so the first lies
    // at -150.
    EXPECT_NEAR(c->transform()->localPosition().x, -150, 1e-3);
    EXPECT_NEAR(c->rectTransform()->sizeDelta().y, 88.2f, 1e-3);
}

TEST_F(LetterWorld, FindsTheLinesAndTheMiddleWord) {
    Letter* l = Make(9);
    l->GetPosBase({"THE", "BIG", "RED", "BUS"});
    // 3 + .5 + 3 + .5 + 3 = 10 units on the first line, the fourth word below.
    EXPECT_EQ(l->lineCount, (std::array<int, 2>{3, 1}));
    // These are letters without the gaps: 9 on the first line and 3 on the second. Letter 9 is
    // therefore the B of BUS, which is word 3.
    EXPECT_EQ(l->lineLength, (std::array<int, 2>{9, 3}));
    EXPECT_EQ(l->wordIndex, 3);
    // The middle word of each line, counted over the whole phrase: words 0 to 2 give 1, and the
    // second line has just word 3.
    EXPECT_EQ(l->midIndex, (std::array<int, 2>{1, 3}));
}

// The keyboard and the answer as a player sees them, part-way through a level.
TEST_F(KeyWorld, KeyboardAndAnswerDrawAsTiles) {
    auto* bgGo = engine::GameObject::CreateUI("Background", canvas->transform());
    bgGo->transform()->SetAsFirstSibling();
    static_cast<engine::RectTransform*>(bgGo->transform())->StretchToParent();
    bgGo->AddComponent<engine::Image>()->SetColor(engine::Color::FromBytes(38, 70, 140));
    Start("ICE CREAM", "CAEIRMCEXOPS");
    TapTile(3);  // I
    TapTile(0);  // C
    TapTile(8);  // X, wrong
    // Without its space the answer is ICECREAM, so slot 5 is the second E. It stays selected until
    // both hint calls have run; only then does ResetNowbtn() give the selection back.
    values->SetNowbtn(5);
    keys->SearchHint();
    values->GetHint();  // the second E, revealed
    values->ResetNowbtn();
    // Movements and colour changes have to be over before the frame is drawn, because the checks
    // below read single pixels.
    Settle();
    auto renderer = engine::Renderer::CreateOffscreen(540, 960);
    ASSERT_NE(renderer, nullptr);
    renderer->DrawFrame();
    const std::string shot = (root / "keys.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(shot));
    if (const char* keep = std::getenv("EMBLEMIX_KEEP_SHOTS")) renderer->SaveScreenshot(keep);
    SDL_Surface* px = renderer->ReadPixels();
    ASSERT_NE(px, nullptr);
    // Reads one pixel of a drawn graphic. Screen positions grow upward and surface rows grow
    // downward, so y is flipped: in a 960-pixel window a centre at 100 gives row 960 - 1 - 100 -
    // 18 = 841.
    auto at = [&](engine::Graphic* g) {
        engine::Vector2 p = engine::RectTransformUtility::ScreenCenter(g->rectTransform());
        // Above and left of the centre: the tile's face, off the letter's strokes (in any of
        // the letter fonts).
        int x = static_cast<int>(p.x) - 22, y = px->h - 1 - static_cast<int>(p.y) - 18;
        // pitch is in bytes, so dividing by 4 gives the row length in 32-bit pixels, including any
        // padding at the row's end.
        uint32_t v = static_cast<uint32_t*>(px->pixels)[y * px->pitch / 4 + x];
        uint8_t r, gr, b;
        SDL_GetRGB(v, px->format, &r, &gr, &b);
        return engine::Color::FromBytes(r, gr, b);
    };
    // The slot's whole face on average: its top is a light sheen.
    auto average = [&](engine::Graphic* g) {
        engine::Vector2 p = engine::RectTransformUtility::ScreenCenter(g->rectTransform());
        float r = 0, gr = 0, b = 0;
        int n = 0;
        // Seventeen steps each way take 289 samples around the centre, so the slot's letter and
        // sheen weigh little in the mean.
        for (int dy = -16; dy <= 16; dy += 2)
            for (int dx = -16; dx <= 16; dx += 2) {
                int x = static_cast<int>(p.x) + dx, y = px->h - 1 - static_cast<int>(p.y) + dy;
                uint32_t v = static_cast<uint32_t*>(px->pixels)[y * px->pitch / 4 + x];
                uint8_t cr, cg, cb;
                SDL_GetRGB(v, px->format, &cr, &cg, &cb);
                r += cr, gr += cg, b += cb, n++;
            }
        return engine::Color(r / n / 255, gr / n / 255, b / n / 255);
    };
    // A standing tile is light, a taken one shows its darker plate, the revealed slot is green.
    engine::Color standing = at(Tile(1)->colorImg), taken = at(Tile(3)->keybackImg),
                  hint = average(Slot(5)->colorImg);
    // White adds up to 3, so 2.4 asks for an average of 0.8 per channel, while the taken tile has
    // to stay below about 0.53.
    EXPECT_GT(standing.r + standing.g + standing.b, 2.4f);
    EXPECT_LT(taken.r + taken.g + taken.b, 1.6f);
    EXPECT_GT(hint.g, hint.r + 0.15f);
}

}  // namespace
}  // namespace keytest
