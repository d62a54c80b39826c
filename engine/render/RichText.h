#pragma once
// The rich-text tags of Text, read one way everywhere: the layout draws them, PlainText
// and the automation driver's expect-text leave them out.
//
// <color=#rrggbb>, <color=#rrggbbaa>, <color=red> (a few names; quotes allowed),
// <size=N> (1..9999 design units), <b>, <i>, each closed by its </tag>; names in any case;
// nestable, and a closing tag ends the innermost open tag of its own kind. A tag that is
// unknown or malformed, or a closing tag with none of its kind open, is text, shown as
// typed. Tags left open run to the end of the text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class RichTag { Color, Size, Bold, Italic };

struct RichToken {
    enum class Kind { Text, Open, Close };
    Kind kind = Kind::Text;
    std::string_view text;  // the characters of a text token; the tag as typed otherwise
    RichTag tag = RichTag::Bold;
    Color color;   // of an opening colour tag
    int size = 0;  // of an opening size tag
};

namespace RichText {
// Text tokens keep the input's bytes; neighbouring text comes as one token.
std::vector<RichToken> Tokenize(std::string_view text);
// The text without the tags that take effect.
std::string PlainText(std::string_view text);
// Named colours accepted by <color=name>: the name in lower case.
bool NamedColor(std::string_view name, Color& out);
}  // namespace RichText

}  // namespace engine
