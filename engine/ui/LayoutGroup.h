#pragma once
// Layout groups place their active children (those not marked ignoreLayout). Children are
// anchored to the group's upper-left corner and positioned from there, so a laid-out child's
// anchoredPosition reads (x from the left, -y from the top) of its pivot.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutElement.h"
#include "engine/core/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset p) { padding_ = p; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

    RectTransform* rectTransform() const;
    // The children that take part, in sibling order.
    std::vector<RectTransform*> rectChildren() const;

    // Places the children along one axis (0 horizontal, 1 vertical).
    virtual void SetLayout(int axis) = 0;

    float minWidth() const override { return CalcSizes(0).min; }
    float preferredWidth() const override { return CalcSizes(0).preferred; }
    float flexibleWidth() const override { return CalcSizes(0).flexible; }
    float minHeight() const override { return CalcSizes(1).min; }
    float preferredHeight() const override { return CalcSizes(1).preferred; }
    float flexibleHeight() const override { return CalcSizes(1).flexible; }

    // Everything the placement depends on, so the per-frame pass can skip unchanged groups.
    std::vector<float> Signature() const;

protected:
    struct AxisSizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    virtual AxisSizes CalcSizes(int axis) const = 0;
    virtual void AppendSignature(std::vector<float>& sig) const = 0;
    // Whether placement reads the children's layout sizes (not just their rects).
    virtual bool UsesChildLayoutSizes() const { return false; }
    // Puts a child `pos` from the left (axis 0) or top (axis 1) edge; size < 0 keeps its size.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1) const;
    // Where content of the given size starts, from the left/top edge, with padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    friend class LayoutRebuilder;
    std::vector<float> lastSignature_;
};

// Children in a row or a column. Without childControl the children keep their own sizes;
// with it they get their layout sizes (min..preferred, plus a share of the spare room by
// flexible size). childForceExpand counts every child as flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    bool childControlWidth() const { return control_[0]; }
    bool childControlHeight() const { return control_[1]; }
    void SetChildControlWidth(bool on) { control_[0] = on; }
    void SetChildControlHeight(bool on) { control_[1] = on; }
    bool childForceExpandWidth() const { return expand_[0]; }
    bool childForceExpandHeight() const { return expand_[1]; }
    void SetChildForceExpandWidth(bool on) { expand_[0] = on; }
    void SetChildForceExpandHeight(bool on) { expand_[1] = on; }

    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    AxisSizes CalcSizes(int axis) const override;
    void AppendSignature(std::vector<float>& sig) const override;
    bool UsesChildLayoutSizes() const override { return control_[0] || control_[1]; }

private:
    void ChildSizes(const RectTransform* child, int axis, float& min, float& preferred,
                    float& flexible) const;
    bool vertical_;
    float spacing_ = 0;
    bool control_[2] = {false, false};
    bool expand_[2] = {false, false};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Children in a grid of equal cells, filled row by row from the start corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 s) { cellSize_ = s; }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 s) { spacing_ = s; }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { startCorner_ = c; }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { startAxis_ = a; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { constraint_ = c; }
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) { constraintCount_ = n < 1 ? 1 : n; }

    void SetLayout(int axis) override;

protected:
    AxisSizes CalcSizes(int axis) const override;
    void AppendSignature(std::vector<float>& sig) const override;

private:
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// Resizes its own object to its layout size (from a layout group or text on it).
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode m) { fit_[0] = m; }
    void SetVerticalFit(FitMode m) { fit_[1] = m; }

    void Apply(int axis);

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
