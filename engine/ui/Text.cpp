/*
 * Builds one set of layout settings from the component's fields and uses it both to draw the
 * string and to measure it for layout. Measuring tries three sources in order: the measurer set
 * for this run, the installed text layout through LayoutSize, then an estimate from the character
 * count. Drawing passes the text, font and settings to the context together with any outline
 * recorded there.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RichText.h"
#include "engine/res/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

struct MeasurerState : Service {
    Text::Measurer measurer;
};
Text::Measurer& GlobalMeasurer() { return Runtime::Current().Service<MeasurerState>().measurer; }

}  // namespace

void Text::SetMeasurer(Measurer measurer) {
    // An empty function removes the custom measurer, and measuring falls back to the layout or the
    // estimate.
    GlobalMeasurer() = std::move(measurer);
}
bool Text::HasMeasurer() {
    return GlobalMeasurer() || TextLayout::MeasurerInstalled();
}

std::string Text::PlainText() const { return supportRichText_ ? RichText::PlainText(text_) : text_; }

TextSettings Text::LayoutSettings(float pixelsPerUnit) const {
    TextSettings s;
    s.fontSize = fontSize_;
    s.bold = fontStyle_ == FontStyle::Bold;
    s.richText = supportRichText_;
    s.alignment = alignment_;
    s.lineSpacing = lineSpacing_;
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    s.bestFit = bestFit_;
    s.bestFitMin = bestFitMin_;
    s.bestFitMax = bestFitMax_;
    if (auto* rt = rectTransform()) s.rectSize = rt->rect().size();
    s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    return s;
}

FontSource Text::LayoutFonts() const {
    Font* font = font_ ? font_.get() : nullptr;
    // The run keeps its default font, so the raw pointer stays valid.
    if (!font) font = Font::Default().get();
    // Without any font the caller still gets a callable source, one that yields null for every
    // size.
    if (!font) return [](int) -> TTF_Font* { return nullptr; };
    // The lambda holds a raw pointer, so the source must not be used after the font is released,
    // for example by SetFont.
    return [font](int px) { return font->AtSize(px); };
}

Vector2 Text::LayoutSize(float wrapWidth) const {
    const Canvas* c = canvas();
    float ppu = c ? c->scaleFactor() : 1.0f;
    TextSettings s = LayoutSettings(ppu);
    // Best fit and truncation would tie the result to the current rect; switching them off
    // measures the whole text at fontSize.
    s.bestFit = false;
    s.truncate = false;
    s.wrap = wrapWidth > 0;
    s.rectSize = {wrapWidth > 0 ? wrapWidth : 0, 0};
    TextLayoutResult r;
    TextLayout::Layout(text_, s, LayoutFonts(), r);
    // An empty string takes no space here, rather than the height of one blank line.
    if (r.lines.size() == 1 && r.lines[0].runs.empty() && text_.empty()) return {0, 0};
    // Layout works in pixels, so the result is scaled back: 300 pixels at a scale factor of 2 is
    // 150 units.
    return {r.width / ppu, r.height / ppu};
}

void Text::Draw(DrawContext& context, const Affine2D& m) const {
    Color color = DrawColor();
    if (color.a <= 0) return;
    auto* rt = rectTransform();
    if (!rt || text_.empty()) return;
    context.DrawText({this, &text_, &font_, LayoutSettings(1), rt->rect()}, m, color, context.outline());
}

bool Outline::PrepareDraw(DrawContext& context) const {
    // Only records the outline; Text::Draw reads it back through context.outline().
    context.SetOutline({effectColor_, effectDistance_, useGraphicAlpha_});
    return true;
}

namespace {
// A rough size for when no renderer is installed (headless tools): average glyph
// width about half the font size.
Vector2 Estimate(const Text& t, float wrapWidth) {
    std::string plain = t.PlainText();
    float charW = t.fontSize() * 0.55f, lineH = t.fontSize() * 1.2f * t.lineSpacing();
    float widest = 0;
    int lines = 0;
    size_t start = 0;
    while (true) {
        size_t nl = plain.find('\n', start);
        std::string_view para =
            std::string_view(plain).substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        float w = Utf8::GraphemeCount(para) * charW;
        int wrapped = (wrapWidth > 0 && w > wrapWidth) ? static_cast<int>(std::ceil(w / wrapWidth)) : 1;
        widest = std::max(widest, wrapWidth > 0 ? std::min(w, wrapWidth) : w);
        lines += wrapped;
        // Tested after counting the paragraph, so an empty string counts as one line and a
        // trailing newline adds another.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return {widest, lines * lineH};
}

Vector2 Measured(const Text& t, float wrapWidth) {
    if (auto& m = GlobalMeasurer()) return m(t, wrapWidth);
    return TextLayout::MeasurerInstalled() ? t.LayoutSize(wrapWidth) : Estimate(t, wrapWidth);
}
}  // namespace

float Text::preferredWidth() const {
    return Measured(*this, 0).x;
}

float Text::preferredHeight() const {
    // Zero means no wrapping to the measurers, so a wrapping text in a collapsed rect is measured
    // at a width of at least 1.
    float wrap = 0;
    if (horizontalOverflow_ == HorizontalWrapMode::Wrap)
        if (auto* rt = rectTransform()) wrap = std::max(1.0f, rt->rect().width);
    return Measured(*this, wrap).y;
}

}  // namespace engine
