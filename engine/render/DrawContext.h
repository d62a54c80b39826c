#pragma once
// The renderer's primitives, as a Drawable sees them while its object is drawn (see
// Drawable.h). Positions are local units under a matrix to output pixels; colours are what
// to draw with (alpha included: a fully transparent draw records nothing).
//
// A context lives for one object: the clip and outline set in PrepareDraw hold for that
// object (the clip also for everything below it).
#include <array>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Font;
class Renderer;
class Sprite;

// Copies of a graphic offset by `distance` in each diagonal, drawn under it in `color`.
struct OutlineStyle {
    Color color;
    Vector2 distance;
    bool useGraphicAlpha = true;  // the outline's alpha follows the graphic's

    Color ColorUnder(Color graphic) const {
        Color c = color;
        if (useGraphicAlpha) c.a *= graphic.a;
        return c;
    }
    std::array<Vector2, 4> Offsets() const {
        Vector2 d = distance;
        return {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}};
    }
};

// Which part of a sprite a fill shows.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
struct FillShape {
    FillMethod method = FillMethod::Radial360;
    int origin = 0;  // per method: Left/Right, Bottom/Top, or the corner or edge it starts at
    bool clockwise = true;
    float amount = 1;  // 0..1
};

// A text to lay out and draw in a rect.
struct TextBlock {
    const void* owner = nullptr;  // the layout is kept per owner between frames
    const std::string* text = nullptr;
    const std::shared_ptr<Font>* font = nullptr;  // null or empty: the default font
    TextSettings settings;                        // pixelsPerUnit is the renderer's (from the matrix)
    Rect rect;                                    // local units
};

class DrawContext {
public:
    // ---- the object's set-up (PrepareDraw) ----

    // Clips the object's draws and everything below it to a screen rect (pixels, y up),
    // inside any clip above. Only the object's first clip counts. False when nothing is left.
    bool ClipTo(const Rect& screenRect);
    // The object's graphics draw this outline under themselves (the last one set counts).
    void SetOutline(const OutlineStyle& outline) {
        outline_ = outline;
        hasOutline_ = true;
    }
    const OutlineStyle* outline() const { return hasOutline_ ? &outline_ : nullptr; }

    // ---- primitives ----

    // The sprite stretched over `r`, or without a sprite a solid rect.
    void DrawSprite(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, const Rect& r, Color color);
    // Nine-slice: the sprite's border keeps its size (both shrink together when the rect is
    // too small for them), the middle stretches; a sprite without a border is drawn whole.
    void DrawSliced(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, const Rect& r, Color color,
                    bool fillCenter);
    // The part of the sprite (or of a solid rect) that `fill` shows.
    void DrawFilled(const std::shared_ptr<Sprite>& sprite, const Affine2D& m, const Rect& r, Color color,
                    const FillShape& fill);
    // Laid out in the block's rect; each run in its rich-text colour or `color`, over the
    // outline when there is one.
    void DrawText(const TextBlock& text, const Affine2D& m, Color color, const OutlineStyle* outline);

    // Turned squares of one sprite (or solid ones without a sprite) in one draw: Begin with
    // the biggest side among them (false: nothing can be drawn), one AddSquare each, End.
    bool BeginSquares(const std::shared_ptr<Sprite>& sprite, float biggestSide, const Affine2D& m);
    void AddSquare(Vector2 centre, float side, float degrees, Color color);
    void EndSquares();

private:
    friend class Renderer;
    explicit DrawContext(Renderer& renderer) : renderer_(renderer) {}

    Renderer& renderer_;
    bool clipped_ = false;
    bool hasOutline_ = false;
    OutlineStyle outline_;
};

}  // namespace engine
