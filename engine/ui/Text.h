#pragma once
// A string drawn in its rect. The renderer lays it out (wrapping, alignment, rich text:
// engine/render/TextLayout.h) with the settings this class hands it.
//
// Rich text (when supportRichText): the tags of engine/render/RichText.h; unknown tags and
// closing tags with nothing to close are drawn as typed.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/TextAnchor.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Font;

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };
    enum class FontStyle { Normal, Bold };

    Text() { color_ = Color::black(); }

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // Null means the default font.
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }
    // In design units.
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) { fontStyle_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool on) { supportRichText_ = on; }
    // Multiplier of the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { lineSpacing_ = s; }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { horizontalOverflow_ = m; }
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m) { verticalOverflow_ = m; }
    // Shrinks (or grows) the font between min and max size so the text fits the rect.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool on) { bestFit_ = on; }
    int resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int s) { bestFitMin_ = s; }
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int s) { bestFitMax_ = s; }

    // The text without its rich-text tags: what a reader sees.
    std::string PlainText() const;

    // What the layout is asked for, drawn at `pixelsPerUnit` on-screen pixels per unit.
    TextSettings LayoutSettings(float pixelsPerUnit) const;
    // The font the text draws with (its own, or the default).
    FontSource LayoutFonts() const;
    // The laid-out size at fontSize in design units, wrapped at wrapWidth (<= 0: not
    // wrapped), measured at the pixel density of its canvas.
    Vector2 LayoutSize(float wrapWidth) const;

    void Draw(DrawContext& context, const Affine2D& m) const override;

    // Size the text needs at fontSize: unwrapped width, and height when wrapped to the
    // current rect width. Measured with LayoutSize once the renderer's text layout is
    // installed (TextLayout::InstallMeasurer), or by a measurer set here; until then
    // estimated from the character count.
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    float flexibleWidth() const override { return -1; }
    float flexibleHeight() const override { return -1; }

    // A measurer of the run's own, in place of the layout: the size of `text` at its font
    // size, wrapped at `wrapWidth` (<= 0: no wrapping), in design units. Per run.
    using Measurer = std::function<Vector2(const Text& text, float wrapWidth)>;
    static void SetMeasurer(Measurer measurer);
    static bool HasMeasurer();

private:
    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 40;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    float lineSpacing_ = 1;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
};

// Drawn under the Graphic on the same object (a copy offset by effectDistance in each
// diagonal, in effectColor).
class Outline : public Drawable {
public:
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c) { effectColor_ = c; }
    Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 d) { effectDistance_ = d; }
    // Whether the outline's alpha follows the graphic's.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool on) { useGraphicAlpha_ = on; }

    bool PrepareDraw(DrawContext& context) const override;

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
