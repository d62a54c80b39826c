/*
 * Checks text layout in stages: markup is split into styled runs, runs are broken into lines and
 * placed in a rect, and text components report a preferred size from the result. Expected widths
 * are mostly not hard-coded; the layout fixture measures strings with the font the layout uses, so
 * the limits follow its metrics. Markup and alignment are covered by parameter tables, the rest by
 * single tests. Line positions count from the top left of the rect, with y down.
 */
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/render/TextLayout.h"
#include "engine/res/Font.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::rendertest;

namespace {

// ---- rich text ------------------------------------------------------------------------

struct SpanExpect {
    // The defaults equal the base style the test passes to Parse, so a case spells out only what
    // its tags change: {"a "} is an unstyled run, {"b", false, {}, 20} one with only its size
    // changed.
    SpanExpect(std::string t, bool hc = false, Color c = {}, int sz = 40, bool b = false, bool i = false)
        : text(std::move(t)), hasColor(hc), color(c), size(sz), bold(b), italic(i) {}
    std::string text;
    bool hasColor;
    Color color;
    int size;
    bool bold;
    bool italic;
};
struct RichCase {
    const char* name;
    std::string input;
    std::vector<SpanExpect> spans;
};

class TextLayoutRichText : public ::testing::TestWithParam<RichCase> {};

TEST_P(TextLayoutRichText, SplitsIntoStyledRuns) {
    const RichCase& c = GetParam();
    auto spans = RichText::Parse(c.input, 40, false);
    // Must stop the test on a mismatch, because the loop indexes c.spans by the parser's span
    // count.
    ASSERT_EQ(spans.size(), c.spans.size());
    for (size_t i = 0; i < spans.size(); i++) {
        SCOPED_TRACE(i);
        const SpanExpect& e = c.spans[i];
        EXPECT_EQ(spans[i].text, e.text);
        EXPECT_EQ(spans[i].style.hasColor, e.hasColor);
        // The colour is compared only where a tag set one, and in its HTML form.
        if (e.hasColor) {
            EXPECT_EQ(spans[i].style.color.ToHtml(), e.color.ToHtml());
        }
        EXPECT_EQ(spans[i].style.size, e.size);
        EXPECT_EQ(spans[i].style.bold, e.bold);
        EXPECT_EQ(spans[i].style.italic, e.italic);
    }
}

const Color kRedC = Color::FromBytes(255, 0, 0);
// Alpha 128 is the hex 80 that ends #00ff0080 in the alpha case.
const Color kGreenHalf = Color::FromBytes(0, 255, 0, 128);

// Styles nest, so closing an inner tag brings back the outer value. Markup that cannot be applied
// stays in the text, including its closing tag, and joins the text around it in a single span; a
// size of 0 counts as such. The "a\xFF" and "b" literals are split because a hex escape would
// otherwise take the b as another digit. The case names become test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    TextLayoutCases, TextLayoutRichText,
    ::testing::Values(
        RichCase{"plain", "hello world", {{"hello world"}}},
        RichCase{"colour_run", "a <color=#ff0000>red</color> b", {{"a "}, {"red", true, kRedC}, {" b"}}},
        RichCase{"colour_with_alpha", "<color=#00ff0080>x</color>", {{"x", true, kGreenHalf}}},
        RichCase{"named_colour", "<color=red>x</color>y", {{"x", true, kRedC}, {"y"}}},
        RichCase{"quoted_value", "<color=\"#ff0000\">x</color>", {{"x", true, kRedC}}},
        RichCase{"size_run", "a<size=20>b</size>c", {{"a"}, {"b", false, {}, 20}, {"c"}}},
        RichCase{"bold_and_italic",
                 "<b>B</b><i>I</i>",
                 {{"B", false, {}, 40, true}, {"I", false, {}, 40, false, true}}},
        RichCase{"nested",
                 "<color=red>r<size=10>s</size><b>b</b></color>",
                 {{"r", true, kRedC}, {"s", true, kRedC, 10}, {"b", true, kRedC, 40, true}}},
        RichCase{"nested_colours_restore_outer",
                 "<color=red>a<color=#0000ff>b</color>c</color>",
                 {{"a", true, kRedC}, {"b", true, Color::FromBytes(0, 0, 255)}, {"c", true, kRedC}}},
        RichCase{"unknown_tag_literal", "<blink>x</blink>", {{"<blink>x</blink>"}}},
        RichCase{"bad_colour_literal", "<color=#12>x</color>", {{"<color=#12>x</color>"}}},
        RichCase{"unknown_colour_name_literal", "<color=chartreuse>x", {{"<color=chartreuse>x"}}},
        RichCase{"bad_size_literal", "<size=big>x</size> <size=0>y", {{"<size=big>x</size> <size=0>y"}}},
        RichCase{"stray_closing_literal", "a</b>", {{"a</b>"}}},
        RichCase{"unclosed_runs_to_the_end", "a<b>bc", {{"a"}, {"bc", false, {}, 40, true}}},
        RichCase{"lone_angle_brackets", "1 < 2 > 0 <", {{"1 < 2 > 0 <"}}},
        RichCase{"empty_tag_pair_leaves_no_span", "<b></b>x", {{"x"}}},
        RichCase{"utf8_kept",
                 "caf\xC3\xA9 <b>\xE2\x82\xAC</b>",
                 {{"caf\xC3\xA9 "}, {"\xE2\x82\xAC", false, {}, 40, true}}},
        RichCase{"malformed_utf8_replaced",
                 "a\xFF"
                 "b",
                 {{"a\xEF\xBF\xBD"
                   "b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayoutRichTextOff, TagsAreTextWhenRichTextIsOff) {
    // The third argument is the base bold flag, which applies even though the fourth turns markup
    // off.
    auto spans = RichText::Parse("<b>x</b>", 30, true, false);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, "<b>x</b>");
    EXPECT_TRUE(spans[0].style.bold);
    EXPECT_EQ(spans[0].style.size, 30);
}

// ---- layout ---------------------------------------------------------------------------

class TextLayoutLines : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::Default();
        ASSERT_NE(font, nullptr) << "the DejaVu fonts are a dependency of the build";
        Font* f = font.get();
        // The lambda holds a raw pointer, so the font member has to stay set for as long as fonts
        // is used.
        fonts = [f](int px) { return f->AtSize(px); };
    }
    // Width of `s` at `px`, as the layout measures it.
    int Width(const std::string& s, int px = 20) {
        TTF_Font* f = font->AtSize(px);
        // Style is part of a TTF_Font's state and changes the measured width, so it is reset to
        // plain first; a bold left over from an earlier layout could otherwise give a wrong width.
        TextLayout::ApplyStyle(f, {});
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return w;
    }
    TextSettings Settings(float w, float h) {
        TextSettings s;
        s.fontSize = 20;
        s.rectSize = {w, h};
        return s;
    }
    std::vector<std::string> Lines(const TextLayoutResult& r) {
        std::vector<std::string> out;
        for (const auto& l : r.lines) out.push_back(l.Plain());
        return out;
    }
    // Declared first and therefore destroyed last, so the font reference is released while the
    // runtime still exists.
    Runtime rt;
    std::shared_ptr<Font> font;
    FontSource fonts;
};

using Strings = std::vector<std::string>;

TEST_F(TextLayoutLines, WrapsAtSpacesWithinTheWidth) {
    // Room for "one two" but not "one two three".
    float w = static_cast<float>(Width("one two") + Width(" thr"));
    auto r = TextLayout::Layout("one two three four", Settings(w, 500), fonts);
    // The space at the break belongs to neither line.
    EXPECT_EQ(Lines(r), (Strings{"one two", "three four"}));
    for (const auto& l : r.lines) EXPECT_LE(l.width, w);
    EXPECT_TRUE(r.fits);
}

TEST_F(TextLayoutLines, OverflowKeepsOneLineAndHonoursNewlines) {
    TextSettings s = Settings(30, 500);
    s.wrap = false;
    auto r = TextLayout::Layout("one two three\nfour", s, fonts);
    EXPECT_EQ(Lines(r), (Strings{"one two three", "four"}));
    // With wrapping off, a line wider than the 30-unit rect is kept whole and reported through
    // fits.
    EXPECT_FALSE(r.fits);
}

TEST_F(TextLayoutLines, ExplicitBreaksAndEmptyLines) {
    auto r = TextLayout::Layout("a\n\nb", Settings(500, 500), fonts);
    EXPECT_EQ(Lines(r), (Strings{"a", "", "b"}));
    // The empty line still takes up height, so the tops must strictly increase.
    EXPECT_GT(r.lines[2].top, r.lines[1].top);
    EXPECT_GT(r.lines[1].top, r.lines[0].top);
}

TEST_F(TextLayoutLines, WordLongerThanTheLineIsCutBetweenCharacters) {
    float w = static_cast<float>(Width("abcd"));
    // One spare pixel lets "abcd" fit but not a fifth letter, so ten letters need at least three
    // lines.
    auto r = TextLayout::Layout("abcdefghij", Settings(w + 1, 500), fonts);
    ASSERT_GE(r.lines.size(), 3u);
    EXPECT_EQ(Lines(r)[0], "abcd");
    // Joining the pieces shows that no character is lost or doubled at a cut.
    std::string joined;
    for (auto& l : Lines(r)) joined += l;
    EXPECT_EQ(joined, "abcdefghij");
    // The height of 500 is ample, so it is the cut word that makes fits false.
    EXPECT_FALSE(r.fits);
}

TEST_F(TextLayoutLines, StyledRunsInOneWordStayTogether) {
    // Two pixels too narrow for the whole text. The line has to break at the space, not at a style
    // change inside the word, even though "xx ab" would fit.
    float w = static_cast<float>(Width("xx abcdef") - 2);
    auto r = TextLayout::Layout("xx ab<b>cd</b>ef", Settings(w, 500), fonts);
    EXPECT_EQ(Lines(r), (Strings{"xx", "abcdef"}));
    ASSERT_EQ(r.lines[1].runs.size(), 3u);
    EXPECT_TRUE(r.lines[1].runs[1].style.bold);
    EXPECT_GT(r.lines[1].runs[1].x, 0);
    // Run positions are measured along the line, and each run starts where the one before it ends.
    EXPECT_FLOAT_EQ(r.lines[1].runs[2].x, r.lines[1].runs[1].x + r.lines[1].runs[1].width);
}

struct AlignCase {
    TextAnchor anchor;
    float fx, fy;  // expected fraction of the free space left of / above the text
};
// Takes the font setup from the line fixture and adds the anchor as a parameter.
class TextLayoutAlign : public TextLayoutLines, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextLayoutAlign, PlacesTheBlockByTheAnchor) {
    TextSettings s = Settings(300, 200);
    s.alignment = GetParam().anchor;
    auto r = TextLayout::Layout("ab\nabcdef", s, fonts);
    ASSERT_EQ(r.lines.size(), 2u);
    for (const auto& l : r.lines) EXPECT_NEAR(l.x, (300 - l.width) * GetParam().fx, 0.01f);
    EXPECT_NEAR(r.lines[0].top, (200 - r.height) * GetParam().fy, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    TextLayoutAnchors, TextLayoutAlign,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 0.5f, 0},
                      AlignCase{TextAnchor::UpperRight, 1, 0}, AlignCase{TextAnchor::MiddleLeft, 0, 0.5f},
                      AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                      AlignCase{TextAnchor::MiddleRight, 1, 0.5f}, AlignCase{TextAnchor::LowerLeft, 0, 1},
                      AlignCase{TextAnchor::LowerCenter, 0.5f, 1}, AlignCase{TextAnchor::LowerRight, 1, 1}));

TEST_F(TextLayoutLines, LineSpacingScalesTheAdvance) {
    TextSettings s = Settings(500, 500);
    auto single = TextLayout::Layout("a\nb", s, fonts);
    s.lineSpacing = 2;
    auto twice = TextLayout::Layout("a\nb", s, fonts);
    // Doubling works on the top itself because the first line stays at the top of the rect: a
    // second line at 23 moves to 46.
    EXPECT_NEAR(twice.lines[1].top, 2 * single.lines[1].top, 0.01f);
}

TEST_F(TextLayoutLines, TruncateDropsLinesBelowTheRect) {
    TextSettings s = Settings(500, 50);  // room for two 20-pixel lines, not three
    s.truncate = true;
    auto r = TextLayout::Layout("a\nb\nc\nd", s, fonts);
    EXPECT_EQ(Lines(r), (Strings{"a", "b"}));
    EXPECT_TRUE(r.truncated);
    // Without truncation the same text keeps all four lines, and the overflow shows only in fits.
    s.truncate = false;
    r = TextLayout::Layout("a\nb\nc\nd", s, fonts);
    EXPECT_EQ(r.lines.size(), 4u);
    EXPECT_FALSE(r.fits);
}

TEST_F(TextLayoutLines, BestFitPicksTheLargestSizeThatFits) {
    // One line of 20 fills the width; two lines of a larger size would not fit the height.
    TextSettings s = Settings(float(Width("word word", 20)), 30);
    s.bestFit = true;
    s.bestFitMin = 8;
    s.bestFitMax = 60;
    auto r = TextLayout::Layout("word word", s, fonts);
    EXPECT_EQ(r.lines.size(), 1u);
    // One size either way is accepted, since glyph widths are rounded to pixels and need not grow
    // evenly with the size.
    EXPECT_GE(r.fontSize, 19);
    EXPECT_LE(r.fontSize, 21);
    EXPECT_TRUE(r.fits);
    // Nothing fits: the smallest size is used.
    s.rectSize = {5, 5};
    r = TextLayout::Layout("word word", s, fonts);
    // Falls back to bestFitMin even though the text overflows at that size too.
    EXPECT_EQ(r.fontSize, 8);
}

TEST_F(TextLayoutLines, PixelDensityScalesTheFontButNotTheBreaks) {
    // The 3 spare units are 6 pixels at density 2, which absorbs rounding when "one two" at size
    // 40 is not exactly twice as wide as at size 20.
    TextSettings s = Settings(float(Width("one two") + 3), 500);
    auto base = TextLayout::Layout("one two three", s, fonts);
    s.pixelsPerUnit = 2;
    auto dense = TextLayout::Layout("one two three", s, fonts);
    EXPECT_EQ(Lines(dense), Lines(base));
    // Size 20 times density 2. The result's width is in pixels too, so it roughly doubles, with 4
    // pixels allowed for rounding.
    EXPECT_EQ(dense.lines[0].runs[0].pixelSize, 40);
    EXPECT_NEAR(dense.width, 2 * base.width, 4);
}

// ---- Text components ------------------------------------------------------------------

class TextLayoutMeasure : public RenderTest {};

// Nothing is drawn here: the preferred sizes are available as soon as the text is set.
TEST_F(TextLayoutMeasure, PreferredSizeComesFromTheLayout) {
    ASSERT_TRUE(Text::HasMeasurer());  // the renderer installs it
    auto* text = Box("label", nullptr, {0, 0}, {100, 100})->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("short");
    float oneLine = text->preferredHeight();
    float w = text->preferredWidth();
    EXPECT_GT(w, 20);
    EXPECT_LT(w, 100);
    text->SetText("a much longer text that needs to wrap over several lines here");
    // The height is worked out for text wrapped at the rect's width of 100, so more than 2.5 times
    // one line means at least three lines.
    EXPECT_GT(text->preferredHeight(), 2.5f * oneLine);
    // The preferred width ignores wrapping, so it can exceed the rect's own width.
    EXPECT_GT(text->preferredWidth(), 100);
}

}  // namespace
