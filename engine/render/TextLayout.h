#pragma once
// Text layout: rich-text parsing, word wrap, alignment, best fit and truncation.
//
// Layout runs in on-screen pixels: the font is opened at fontSize * pixelsPerUnit (rounded),
// so line breaks match what is drawn. Positions in the result are pixels from the rect's
// top-left corner, y down; divide by pixelsPerUnit for design units.
//
// Rich text: the tags of engine/render/RichText.h. Best fit changes the text's own size; <size>
// runs keep theirs.
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/RichText.h"

namespace engine {

struct TextStyle {
    bool hasColor = false;  // false: the Text's own colour
    Color color;
    int size = 0;  // design units
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
    std::string text;
    TextStyle style;
    bool operator==(const TextSpan&) const = default;
};

namespace RichText {
// Splits `text` into runs of one style. Without `richText` the whole text is one span.
// Adjacent spans always differ in style; empty spans are left out.
std::vector<TextSpan> Parse(std::string_view text, int baseSize, bool baseBold, bool richText = true);
}  // namespace RichText

struct TextSettings {
    int fontSize = 40;  // design units
    bool bold = false;
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool wrap = true;       // horizontalOverflow Wrap
    bool truncate = false;  // verticalOverflow Truncate
    bool bestFit = false;
    int bestFitMin = 10, bestFitMax = 40;
    Vector2 rectSize;         // design units
    float pixelsPerUnit = 1;  // on-screen pixels per design unit
    bool operator==(const TextSettings&) const = default;
};

// One piece of a line in one style.
struct TextRun {
    std::string text;
    TextStyle style;  // style.size: design units after best fit
    int pixelSize = 0;
    float x = 0;  // from the line's left edge, pixels
    int width = 0;
    int ascent = 0;  // of this run's font
};

struct TextLine {
    std::vector<TextRun> runs;
    float x = 0;    // left edge from the rect's left, pixels (alignment applied)
    float top = 0;  // from the rect's top, pixels (alignment applied)
    int width = 0;
    int ascent = 0;       // the baseline is at top + ascent
    int height = 0;       // ascent + descent of the tallest font
    int lineSkip = 0;     // the font's line advance (before lineSpacing)
    int nominalSize = 0;  // largest pixel size on the line
    // Plain text of the line (tags removed), for tests and tools.
    std::string Plain() const;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    int fontSize = 0;        // design units actually used (best fit may change it)
    float width = 0;         // widest line, pixels
    float height = 0;        // from the first line's top to the last line's bottom, pixels
    bool truncated = false;  // lines were dropped to fit the rect
    bool fits = true;        // everything fits the rect (no forced word break, nothing dropped)
    float pixelsPerUnit = 1;
};

// Opens the font at a pixel size; null when unavailable.
using FontSource = std::function<TTF_Font*(int pixelSize)>;

class TextLayout {
public:
    static void Layout(std::string_view text, const TextSettings& settings, const FontSource& fonts,
                       TextLayoutResult& out);
    static TextLayoutResult Layout(std::string_view text, const TextSettings& settings,
                                   const FontSource& fonts) {
        TextLayoutResult r;
        Layout(text, settings, fonts, r);
        return r;
    }

    // From now on in this run, texts measure their preferred size with this layout and the
    // real font metrics (Text::preferredWidth/Height); until then they estimate it. The
    // renderer does this when created.
    static void InstallMeasurer();
    static bool MeasurerInstalled();

    // Sets bold/italic on a (shared) TTF font, only when it differs: changing the style
    // drops the font's glyph cache.
    static void ApplyStyle(TTF_Font* font, const TextStyle& style);
};

// Decodes one UTF-8 code point at `i` and advances it; malformed bytes give U+FFFD.
char32_t DecodeUtf8(std::string_view s, size_t& i);

}  // namespace engine
