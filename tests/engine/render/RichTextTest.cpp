// The one rich-text tokenizer, and the three readers that must agree with it: the layout's
// styled runs, Text::PlainText and (through PlainText) the driver's expect-text.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/TextLayout.h"
#include "engine/render/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// "[text]" for text, "+b" / "-b" for tags; colours as #RRGGBBAA, sizes as numbers.
std::string Describe(const std::vector<RichToken>& tokens) {
    // Stays empty for an empty token list, which is what the "empty" case expects. Otherwise the
    // tokens are joined with single spaces.
    std::string out;
    for (const RichToken& t : tokens) {
        if (!out.empty()) out += ' ';
        // Text tokens end here, so the tag below is read only for opening and closing tokens.
        if (t.kind == RichToken::Kind::Text) {
            // The brackets show where one text token stops: "a</b>b" has to come back as the
            // single token [a</b>b], not as three pieces.
            out += "[" + std::string(t.text) + "]";
            continue;
        }
        out += t.kind == RichToken::Kind::Open ? '+' : '-';
        switch (t.tag) {
            case RichTag::Color:
                out += "color";
                // Only an opening tag prints its value, so <color=red>x</color> reads
                // "+color#FF0000FF [x] -color".
                if (t.kind == RichToken::Kind::Open) out += t.color.ToHtml();
                break;
            case RichTag::Size:
                out += "size";
                if (t.kind == RichToken::Kind::Open) out += std::to_string(t.size);
                // The expected strings need a whole number here, as in "+size10"; a floating-point
                // size would print as 10.000000.
                break;
            case RichTag::Bold: out += "b"; break;
            case RichTag::Italic: out += "i"; break;
        }
    }
    return out;
}

// One row of the table below: an input and what every reader must make of it.
struct TokenCase {
    const char* name;
    std::string input;
    // The expected tokens, in the notation Describe writes.
    std::string tokens;
    // The input without its recognised tags. A refused tag stays in it letter for letter.
    std::string plain;
};

class RichTextTokens : public ::testing::TestWithParam<TokenCase> {};

TEST_P(RichTextTokens, SplitTextAndTagsAndEveryReaderAgrees) {
    const TokenCase& c = GetParam();
    EXPECT_EQ(Describe(RichText::Tokenize(c.input)), c.tokens);
    EXPECT_EQ(RichText::PlainText(c.input), c.plain);

    // The layout draws the same characters...
    std::string drawn;
    // The spans are joined before the comparison, so this checks the characters and their order,
    // but not the styles or where a span begins.
    for (const TextSpan& span : RichText::Parse(c.input, 40, false)) drawn += span.text;
    EXPECT_EQ(drawn, c.plain) << "layout";

    // ...and a Text component reads them as the driver compares them.
    Runtime rt;
    // Created after rt, so a Runtime exists for as long as the component is in use.
    Text* text = GameObject::CreateUI("label")->AddComponent<Text>();
    text->SetText(c.input);
    EXPECT_EQ(text->PlainText(), c.plain) << "Text";
}

// The lambda at the end turns each row's name into part of the test's name, so names must be
// unique and use only letters, digits and underscores. A refused opening tag opens nothing, so its
// closing tag becomes text too: "<color=#12>x</color>" stays whole. For sizes, 20 and 9999 are
// accepted while 0 and 10000 are refused.
INSTANTIATE_TEST_SUITE_P(
    RichTextCases, RichTextTokens,
    ::testing::Values(
        TokenCase{"plain", "hello", "[hello]", "hello"},
        TokenCase{"empty", "", "", ""},
        TokenCase{"bold_italic", "<b>B</b><i>I</i>", "+b [B] -b +i [I] -i", "BI"},
        TokenCase{"names_in_any_case", "<B>x</b><COLOR=RED>y</Color>", "+b [x] -b +color#FF0000FF [y] -color",
                  "xy"},
        TokenCase{"nested",
                  "<color=red>r<size=10>s</size><b>b</b></color>",
                  "+color#FF0000FF [r] +size10 [s] -size +b [b] -b -color", "rsb"},
        TokenCase{"closing_ends_its_own_kind", "<b><i>x</b>y</i>", "+b +i [x] -b [y] -i", "xy"},
        // A closing tag with nothing of its kind open is text, as the renderer always drew it.
        TokenCase{"unmatched_close", "a</b>b", "[a</b>b]", "a</b>b"},
        TokenCase{"close_of_another_kind", "<b>x</i>y</b>", "+b [x</i>y] -b", "x</i>y"},
        TokenCase{"one_close_too_many", "<b>x</b></b>", "+b [x] -b [</b>]", "x</b>"},
        TokenCase{"unmatched_open_runs_to_the_end", "a<b>bc", "[a] +b [bc]", "abc"},
        TokenCase{"unknown_tags", "<blink>x</blink><colour=red>", "[<blink>x</blink><colour=red>]",
                  "<blink>x</blink><colour=red>"},
        TokenCase{"colour_values",
                  "<color=#00ff0080>a</color><color=\"#0000ff\">b</color><color='lime'>c</color>",
                  "+color#00FF0080 [a] -color +color#0000FFFF [b] -color +color#00FF00FF [c] -color", "abc"},
        TokenCase{"bad_colour_values", "<color=#12>x</color><color=chartreuse>", "[<color=#12>x</color><color=chartreuse>]",
                  "<color=#12>x</color><color=chartreuse>"},
        TokenCase{"size_values", "<size=20>a</size><size=9999>b</size>", "+size20 [a] -size +size9999 [b] -size",
                  "ab"},
        TokenCase{"bad_size_values", "<size=0>a<size=big>b<size=10000>c<size=>d",
                  "[<size=0>a<size=big>b<size=10000>c<size=>d]", "<size=0>a<size=big>b<size=10000>c<size=>d"},
        TokenCase{"angle_brackets_that_are_no_tags", "1 < 2 > 0 <", "[1 < 2 > 0 <]", "1 < 2 > 0 <"},
        TokenCase{"a_tag_after_a_lone_bracket", "<<b>x</b>", "[<] +b [x] -b", "<x"},
        TokenCase{"empty_brackets", "<>x</>", "[<>x</>]", "<>x</>"},
        TokenCase{"unclosed_bracket", "a <b", "[a <b]", "a <b"},
        TokenCase{"utf8_around_tags", "caf\xC3\xA9 <b>\xE2\x82\xAC</b>", "[caf\xC3\xA9 ] +b [\xE2\x82\xAC] -b",
                  "caf\xC3\xA9 \xE2\x82\xAC"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
