/*
 * Turns an image's settings into draw calls, sized from the sprite and the object's rect. Draw
 * takes the tinted, faded colour, gets the target area from DrawRect, and sends each outline copy
 * and then the image itself through DrawIn, which picks the context call by type. Nothing is
 * cached, so a changed sprite, rect or fill shows at the next draw.
 */
#include "engine/ui/Image.h"

#include "engine/res/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

Vector2 Image::spriteSize() const {
    return sprite_ ? sprite_->size() : Vector2{};
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    Vector2 s = spriteSize();
    // Without a sprite the size is zero, and the rect keeps its size instead of collapsing.
    if (!rt || s.x <= 0 || s.y <= 0) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s.x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s.y);
}

Rect Image::DrawRect() const {
    auto* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    Vector2 s = spriteSize();
    // The positive-size checks also keep the divisions below from dividing by zero.
    if (!preserveAspect_ || type_ == Type::Sliced || s.x <= 0 || s.y <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    // Shrink one side to the sprite's aspect, keeping the pivot's point in place.
    Vector2 pivot = rt->pivot();
    float spriteRatio = s.x / s.y;
    // A 200x100 rect with a square sprite and pivot.x 0.5 becomes 100 wide, and x moves right by
    // 50.
    if (r.width / r.height > spriteRatio) {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    } else {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    }
    return r;
}

void Image::Draw(DrawContext& context, const Affine2D& m) const {
    Color color = DrawColor();
    if (color.a <= 0 || !rectTransform()) return;
    Rect r = DrawRect();
    // Outline copies go first so the image covers their middle.
    if (const OutlineStyle* outline = context.outline()) {
        Color under = outline->ColorUnder(color);
        for (Vector2 off : outline->Offsets())
            DrawIn(context, m, {r.x + off.x, r.y + off.y, r.width, r.height}, under);
    }
    DrawIn(context, m, r, color);
}

void Image::DrawIn(DrawContext& context, const Affine2D& m, const Rect& r, Color color) const {
    // Written as a negated test so that NaN sizes are rejected too.
    if (!(r.width > 0) || !(r.height > 0)) return;
    switch (type_) {
        case Type::Filled:
            context.DrawFilled(sprite_, m, r, color, {fillMethod_, fillOrigin_, fillClockwise_, fillAmount_});
            break;
        case Type::Sliced: context.DrawSliced(sprite_, m, r, color, fillCenter_); break;
        case Type::Simple: context.DrawSprite(sprite_, m, r, color); break;
    }
}

}  // namespace engine
