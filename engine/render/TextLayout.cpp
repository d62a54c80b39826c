/*
 * Turns a string into lines of styled runs with pixel positions inside a rect. Parse makes spans
 * of one style, and a LayoutPass cuts them into words, spaces and breaks, places these on lines,
 * measures the finished lines and then aligns them. Layout runs the pass once, or repeatedly in a
 * binary search when best fit is on. The steps of a pass depend on their order, since each reads
 * members the one before has set. Fonts are shared and carry their style as state, so the style is
 * applied again before each measurement.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/core/Runtime.h"

namespace engine {

char32_t DecodeUtf8(std::string_view s, size_t& i) {
    return Utf8::Decode(s, i);
}

// Characters collect in `pending` under the style in force, and flush turns them into a span
// before a tag changes that style.
std::vector<TextSpan> RichText::Parse(std::string_view text, int baseSize, bool baseBold, bool richText) {
    std::vector<TextSpan> out;
    TextStyle base;
    base.size = baseSize;
    base.bold = baseBold;
    std::vector<Color> colors;
    std::vector<int> sizes;
    int boldDepth = 0, italicDepth = 0;
    std::string pending;

    // The innermost colour and size win, being the top of their stacks. Bold and italic are only
    // counted, and a base that is bold stays bold whatever tags close.
    auto current = [&] {
        TextStyle s = base;
        if (!colors.empty()) {
            s.hasColor = true;
            s.color = colors.back();
        }
        if (!sizes.empty()) s.size = sizes.back();
        s.bold = baseBold || boldDepth > 0;
        s.italic = italicDepth > 0;
        return s;
    };
    auto flush = [&] {
        if (pending.empty()) return;
        TextStyle s = current();
        // Tags that change nothing, such as bold inside text that is already bold, would otherwise
        // leave two neighbouring spans of equal style.
        if (!out.empty() && out.back().style == s)
            out.back().text += pending;
        else
            out.push_back({pending, s});
        pending.clear();
    };

    auto append = [&](std::string_view chars) {
        // One code point at a time, replacing malformed bytes so SDL_ttf never sees them.
        for (size_t i = 0; i < chars.size();) {
            size_t start = i;
            char32_t cp = DecodeUtf8(chars, i);
            // U+FFFD can also be real text, written as the three bytes EF BF BD. That case is
            // copied through like any other character; any other U+FFFD stands for malformed bytes
            // and is written in their place.
            if (cp == 0xFFFD && !(i - start == 3 && chars.substr(start, 3) == "\xEF\xBF\xBD"))
                Utf8::Append(pending, cp);
            else
                pending.append(chars.substr(start, i - start));
        }
    };

    if (!richText) {
        append(text);
        flush();
        return out;
    }
    for (const RichToken& t : RichText::Tokenize(text)) {
        if (t.kind == RichToken::Kind::Text) {
            append(t.text);
            continue;
        }
        flush();
        bool open = t.kind == RichToken::Kind::Open;
        // The tokenizer only hands out closing tags that have an open one of their kind.
        auto nest = [open](auto& stack, auto value) {
            if (open)
                stack.push_back(value);
            else
                stack.pop_back();
        };
        switch (t.tag) {
            case RichTag::Color: nest(colors, t.color); break;
            case RichTag::Size: nest(sizes, t.size); break;
            // A depth rather than a flag: with two bold tags open, closing the inner one leaves 1
            // and the text stays bold.
            case RichTag::Bold: boldDepth += open ? 1 : -1; break;
            case RichTag::Italic: italicDepth += open ? 1 : -1; break;
        }
    }
    flush();
    return out;
}

std::string TextLine::Plain() const {
    std::string s;
    for (const TextRun& r : runs) s += r.text;
    return s;
}

void TextLayout::ApplyStyle(TTF_Font* font, const TextStyle& style) {
    // The mask is compared and set as a whole, so a style an earlier run left on the shared font
    // is also cleared.
    int want = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
    if (TTF_GetFontStyle(font) != want) TTF_SetFontStyle(font, want);
}

namespace {

enum class PieceKind { Word, Space, Newline };

// `text` is a view into the strings of `spans_`, so pieces are valid only until the next Run
// parses again. A Newline keeps width 0.
struct Piece {
    int span;
    std::string_view text;
    PieceKind kind;
    int width = 0;
};

struct Metrics {
    int ascent, descent, skip;
};

// One object can Run many times, each run overwriting the state of the last. It holds references
// to the settings and the font source, which must outlive it.
class LayoutPass {
public:
    LayoutPass(const TextSettings& s, const FontSource& fonts) : s_(s), fonts_(fonts) {}

    // Lays out at `size`; returns whether it fits the rect.
    bool Run(std::string_view text, int size, TextLayoutResult& out) {
        out = {};
        out.fontSize = size;
        out.pixelsPerUnit = s_.pixelsPerUnit;
        size_ = size;
        spans_ = RichText::Parse(text, size, s_.bold, s_.richText);
        // Without a font for the base style there is nothing to measure with, and `out` is left
        // without lines.
        if (!Split()) return false;
        // The font opens at a whole pixel size, up to half a pixel off size * pixelsPerUnit.
        // The rect is measured in the same rounded scale, so a text that fits at one window
        // size fits at every other and is not broken, or cut, by that half pixel.
        fontScale_ = static_cast<float>(PixelSize(size)) / std::max(1e-6f, size * s_.pixelsPerUnit);
        // For size 15 at 1.1 pixels per unit, 16.5 rounds to a 17 pixel font, so the scale is 17 /
        // 16.5 = 1.03. A rect 100 units wide then allows 110 * 1.03 + 0.5, about 113.8 pixels,
        // instead of 110. Without wrapping no width is too much and only explicit breaks end a
        // line.
        maxWidth_ = s_.wrap ? s_.rectSize.x * s_.pixelsPerUnit * fontScale_ + 0.5f
                            : std::numeric_limits<float>::infinity();
        forcedBreak_ = false;
        lines_ = &out.lines;
        lines_->clear();
        // There is at least one line from here on, which Line() relies on; empty text gives one
        // empty line.
        lines_->emplace_back();
        x_ = 0;
        Place();
        // NewLine finishes each line it leaves, so only the last one is still unmeasured here.
        FinishLine();
        return Finish(out);
    }

private:
    int PixelSize(int designSize) const {
        return std::max(1, static_cast<int>(std::lround(designSize * s_.pixelsPerUnit)));
    }
    // Bold and regular text of one size may get the same TTF_Font, so the result is good only
    // until the next call with another style.
    TTF_Font* FontFor(const TextStyle& style) {
        TTF_Font* f = fonts_(PixelSize(style.size));
        if (f) TextLayout::ApplyStyle(f, style);
        return f;
    }
    int Width(int span, std::string_view text) {
        if (text.empty()) return 0;
        TTF_Font* f = FontFor(spans_[span].style);
        if (!f) return 0;
        // SDL_ttf needs a terminated string, which a view into a span is not.
        std::string tmp(text);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, tmp.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // Cuts the spans into words, spaces and line breaks, each within one span.
    bool Split() {
        pieces_.clear();
        for (int si = 0; si < static_cast<int>(spans_.size()); si++) {
            std::string_view t = spans_[si].text;
            size_t i = 0;
            while (i < t.size()) {
                char c = t[i];
                if (c == '\n') {
                    pieces_.push_back({si, t.substr(i, 1), PieceKind::Newline});
                    i++;
                } else if (c == ' ' || c == '\t') {
                    size_t j = i;
                    while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) j++;
                    pieces_.push_back({si, t.substr(i, j - i), PieceKind::Space});
                    i = j;
                } else if (c == '\r') {
                    // Carriage returns are skipped, so CR LF makes one break. Comparing single
                    // bytes cannot cut a character, as the bytes of a multi-byte UTF-8 sequence
                    // never equal an ASCII one.
                    i++;
                } else {
                    size_t j = i;
                    while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' && t[j] != '\r') j++;
                    pieces_.push_back({si, t.substr(i, j - i), PieceKind::Word});
                    i = j;
                }
            }
        }
        TextStyle base;
        base.size = size_;
        base.bold = s_.bold;
        if (!FontFor(base)) return false;
        for (Piece& p : pieces_)
            if (p.kind != PieceKind::Newline) p.width = Width(p.span, p.text);
        return true;
    }

    TextLine& Line() { return lines_->back(); }

    // Extends the last run when the style matches. `x_` adds up the widths of separate pieces and
    // serves only to decide breaks; FinishLine measures the joined run anew.
    void Append(int span, std::string_view text, int width) {
        auto& runs = Line().runs;
        if (!runs.empty() && runs.back().style == spans_[span].style) {
            runs.back().text.append(text);
        } else {
            TextRun r;
            r.text = std::string(text);
            r.style = spans_[span].style;
            r.pixelSize = PixelSize(r.style.size);
            runs.push_back(std::move(r));
        }
        x_ += width;
    }

    void FinishLine() {
        TextLine& line = Line();
        // Runs are measured whole so kerning inside them counts, then laid side by side.
        float x = 0;
        Metrics m{0, 0, 0};
        int nominal = 0;
        for (TextRun& r : line.runs) {
            TTF_Font* f = FontFor(r.style);
            r.x = x;
            r.width = 0;
            if (f) {
                int w = 0, h = 0;
                if (TTF_SizeUTF8(f, r.text.c_str(), &w, &h) == 0) r.width = w;
                r.ascent = TTF_FontAscent(f);
                m.ascent = std::max(m.ascent, r.ascent);
                // SDL_ttf gives the descent as a negative number, so the deepest one is the
                // minimum, and the height below subtracts it: ascent 30 and descent -8 make 38.
                m.descent = std::min(m.descent, TTF_FontDescent(f));
                m.skip = std::max(m.skip, TTF_FontLineSkip(f));
            }
            nominal = std::max(nominal, r.pixelSize);
            x += r.width;
        }
        if (line.runs.empty()) {
            // An empty line still takes the height of the text's own size.
            TextStyle base;
            base.size = size_;
            base.bold = s_.bold;
            if (TTF_Font* f = FontFor(base)) m = {TTF_FontAscent(f), TTF_FontDescent(f), TTF_FontLineSkip(f)};
            nominal = PixelSize(size_);
        }
        line.width = static_cast<int>(std::lround(x));
        line.ascent = m.ascent;
        line.height = m.ascent - m.descent;
        line.lineSkip = m.skip;
        line.nominalSize = nominal;
    }

    void NewLine() {
        FinishLine();
        lines_->emplace_back();
        x_ = 0;
    }

    // Places a word that is wider than a whole line, cutting it between characters.
    void PlaceLongWord(size_t from, size_t to) {
        // A cut word makes the whole pass count as not fitting, which sends best fit to a smaller
        // size.
        forcedBreak_ = true;
        for (size_t k = from; k < to; k++) {
            const Piece& p = pieces_[k];
            std::string_view rest = p.text;
            while (!rest.empty()) {
                int w = Width(p.span, rest);
                if (x_ + w <= maxWidth_) {
                    Append(p.span, rest, w);
                    break;
                }
                TTF_Font* f = FontFor(spans_[p.span].style);
                int fitChars = 0, extent = 0;
                std::string tmp(rest);
                int room = static_cast<int>(std::max(0.0f, maxWidth_ - x_));
                if (f) TTF_MeasureUTF8(f, tmp.c_str(), room, &extent, &fitChars);
                size_t bytes = 0;
                // SDL_ttf counts characters while the view is cut by bytes, so the count is
                // converted by decoding that many code points.
                for (int c = 0; c < fitChars && bytes < rest.size(); c++) DecodeUtf8(rest, bytes);
                if (bytes == 0) {
                    // Nothing fits behind what is already on this line, so the same text is tried
                    // again on a fresh one. At the start of a line that would repeat forever,
                    // hence the forced character below.
                    if (x_ > 0) {
                        NewLine();
                        continue;
                    }
                    DecodeUtf8(rest, bytes);  // at least one character per line
                }
                Append(p.span, rest.substr(0, bytes), Width(p.span, rest.substr(0, bytes)));
                rest.remove_prefix(bytes);
                // With 100 pixels of room and 10 pixel characters, a word of 25 is laid out as 10,
                // 10 and 5, the last part leaving through the branch that takes the rest whole.
                if (!rest.empty()) NewLine();
            }
        }
    }

    void Place() {
        // Spaces are held back until the next word shows whether they stay on this line or vanish
        // at a wrap.
        std::vector<size_t>& spaces = pendingSpaces_;
        spaces.clear();
        for (size_t i = 0; i < pieces_.size();) {
            const Piece& p = pieces_[i];
            if (p.kind == PieceKind::Newline) {
                // Spaces still held when a break arrives are dropped and add nothing to the line
                // that ends.
                spaces.clear();
                NewLine();
                i++;
                continue;
            }
            if (p.kind == PieceKind::Space) {
                spaces.push_back(i);
                i++;
                continue;
            }
            size_t j = i;
            // Word pieces in a row belong to one word whose style changes inside it. They are
            // summed and moved together, so a colour change in mid-word gives no chance to break.
            int wordWidth = 0;
            while (j < pieces_.size() && pieces_[j].kind == PieceKind::Word) wordWidth += pieces_[j++].width;
            int spaceWidth = 0;
            for (size_t k : spaces) spaceWidth += pieces_[k].width;
            bool lineEmpty = Line().runs.empty();
            // At x_ 80, with a space of 5, a word of 30 and a limit of 100.5, the sum is 115 and
            // the word moves down. An empty line is not left this way, since that would only add a
            // blank one.
            if (!lineEmpty && x_ + spaceWidth + wordWidth > maxWidth_) {
                NewLine();  // the spaces at the break are dropped
            } else {
                for (size_t k : spaces) Append(pieces_[k].span, pieces_[k].text, pieces_[k].width);
            }
            spaces.clear();
            // True only if the word is too wide even after any wrap above, or after the
            // indentation just placed before it.
            if (x_ + wordWidth > maxWidth_) {
                PlaceLongWord(i, j);
            } else {
                for (size_t k = i; k < j; k++) Append(pieces_[k].span, pieces_[k].text, pieces_[k].width);
            }
            i = j;
        }
        // Spaces before an explicit break or at the end still count (typed indentation),
        // unless the line would overflow.
        for (size_t k : spaces)
            if (x_ + pieces_[k].width <= maxWidth_)
                Append(pieces_[k].span, pieces_[k].text, pieces_[k].width);
    }

    bool Finish(TextLayoutResult& out) {
        auto& lines = out.lines;
        // These are plain on-screen pixels for alignment; the tests for fitting multiply them by
        // `fontScale_`.
        float rectW = s_.rectSize.x * s_.pixelsPerUnit;
        float rectH = s_.rectSize.y * s_.pixelsPerUnit;
        float spacing = s_.lineSpacing;
        // Tops before alignment.
        float y = 0;
        for (size_t i = 0; i < lines.size(); i++) {
            lines[i].top = y;
            y += lines[i].lineSkip * spacing;
        }
        bool fits = !forcedBreak_;
        // A line fits when its nominal size (not the font's taller box) is inside the rect,
        // so a 40-unit text fits a 40-unit rect as designers expect. The first line always
        // stays: an empty label helps nobody.
        auto lineFits = [&](const TextLine& l) { return l.top + l.nominalSize <= rectH * fontScale_ + 1.0f; };
        size_t keep = lines.size();
        for (size_t i = 0; i < lines.size(); i++)
            if (!lineFits(lines[i])) {
                // With a 100 pixel rect, nominal size 40, line advance 46 and scale 1, lines end
                // at 40, 86 and 132; the third passes 101, so two are kept.
                keep = std::max<size_t>(i, 1);
                fits = false;
                break;
            }
        if (!lineFits(lines[0])) fits = false;
        // `fits` stays false after the cut, so best fit does not accept a size that only fits by
        // losing lines.
        if (s_.truncate && keep < lines.size()) {
            lines.resize(keep);
            out.truncated = true;
        }
        float widest = 0;
        for (const TextLine& l : lines) widest = std::max(widest, static_cast<float>(l.width));
        // With wrapping the width was already limited during placing; without it, this is the only
        // check of the width.
        if (!s_.wrap && widest > rectW * fontScale_ + 0.5f) fits = false;
        const TextLine& last = lines.back();
        // The last line adds its box height, not its advance, so line spacing does not pad the
        // bottom.
        float height = last.top + last.height;
        out.width = widest;
        out.height = height;
        out.fits = fits;

        float ax = TextAnchorX(s_.alignment);
        float ay = TextAnchorYFromTop(s_.alignment);
        // Negative when the text is taller than the rect: 100 against 120 with an anchor of 0.5
        // moves all lines up by 10, and the overflow is shared by both edges.
        float dy = (rectH - height) * ay;
        for (TextLine& l : lines) {
            l.x = (rectW - l.width) * ax;
            l.top += dy;
        }
        return fits;
    }

    const TextSettings& s_;
    const FontSource& fonts_;
    int size_ = 0;
    std::vector<TextSpan> spans_;
    std::vector<Piece> pieces_;
    std::vector<size_t> pendingSpaces_;
    // Points into the result of the Run in progress.
    std::vector<TextLine>* lines_ = nullptr;
    float maxWidth_ = 0;
    float fontScale_ = 1;
    // Where the next piece would start on the open line, in pixels.
    float x_ = 0;
    bool forcedBreak_ = false;
};

}  // namespace

void TextLayout::Layout(std::string_view text, const TextSettings& settings, const FontSource& fonts,
                        TextLayoutResult& out) {
    LayoutPass pass(settings, fonts);
    if (!settings.bestFit) {
        pass.Run(text, settings.fontSize, out);
        return;
    }
    // The limits may come in either order, and sizes below 1 are raised to 1.
    int lo = std::max(1, std::min(settings.bestFitMin, settings.bestFitMax));
    int hi = std::max(lo, std::max(settings.bestFitMin, settings.bestFitMax));
    // The largest size that fits; the smallest when none does.
    int best = lo;
    while (lo <= hi) {
        // Between 10 and 40, with 22 the largest that fits, the sizes tried are 25, 17, 21, 23 and
        // 22. The search takes it that whatever fits at one size also fits at smaller ones.
        int mid = lo + (hi - lo) / 2;
        if (pass.Run(text, mid, out)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // `out` holds the last size tried, which may be one that failed, so the best is laid out again
    // unless it was the last.
    if (out.fontSize != best) pass.Run(text, best, out);
}

namespace {
// The flag lives in the current Runtime instead of a global, so it belongs to that run alone.
struct LayoutMeasurer : Service {
    bool installed = false;
};
}  // namespace

void TextLayout::InstallMeasurer() {
    Runtime::Current().Service<LayoutMeasurer>().installed = true;
}

bool TextLayout::MeasurerInstalled() {
    // Asking is allowed before any Runtime exists and then answers false.
    if (!Runtime::HasCurrent()) return false;
    auto* m = Runtime::Current().FindService<LayoutMeasurer>();
    return m && m->installed;
}

}  // namespace engine
