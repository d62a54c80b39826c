#pragma once
// A sprite (or, without one, a solid rectangle of its colour) drawn in its rect.
#include <memory>

#include "engine/render/DrawContext.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Sprite;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    using FillMethod = engine::FillMethod;
    // fillOrigin values per method; fillOrigin is a plain int so one field serves them all.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum Origin180 { Origin180Bottom = 0, Origin180Left = 1, Origin180Top = 2, Origin180Right = 3 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    // Clamped to 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Sliced: whether the centre of the nine-slice is drawn.
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { fillCenter_ = on; }
    // Simple/Filled: draw the sprite at its aspect ratio, placed in the rect by the pivot.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Sizes the rect to the sprite's size (one sprite pixel = one design unit).
    void SetNativeSize();
    // The sprite's size in design units, zero without a sprite.
    Vector2 spriteSize() const;
    // Where the sprite is drawn inside rect(): the whole rect, or the centred aspect-fit part.
    Rect DrawRect() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override { return spriteSize().x; }
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override { return spriteSize().y; }
    float flexibleHeight() const override { return -1; }

    // The sprite by type (a solid rect of the colour without one), over the object's outline.
    void Draw(DrawContext& context, const Affine2D& m) const override;

private:
    void DrawIn(DrawContext& context, const Affine2D& m, const Rect& r, Color color) const;

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
