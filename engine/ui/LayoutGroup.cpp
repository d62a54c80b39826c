/*
 * Computes how much room a group needs and places its children inside its rect, one axis at a
 * time. CalcSizes feeds the group's own ILayoutElement answers, so nested groups and fitters can
 * size around it, while SetLayout reads the current rect and writes child positions through
 * SetChildAlongAxis. Axis 0 has to be laid out before axis 1, because heights can depend on widths
 * already set. Signature condenses the inputs into a list of floats that LayoutRebuilder compares
 * to skip groups that have not changed.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
float Axis2(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* LayoutGroup::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child->IsDestroyed()) continue;
        auto* rt = dynamic_cast<RectTransform*>(child->transform());
        if (rt && !LayoutUtility::IgnoresLayout(rt)) out.push_back(rt);
    }
    return out;
}

// The vertical fraction is measured from the top, to match the Top edge that SetChildAlongAxis
// insets from.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? TextAnchorX(childAlignment_) : TextAnchorYFromTop(childAlignment_);
}

// Adds the aligned share of the leftover room to the leading padding. In a width of 200 with 10 of
// padding on each side, content of 100 leaves 80; at an alignment of 0.5 it starts at 10 + 40 =
// 50. Content that is too large makes the surplus negative, so a nonzero alignment moves the start
// back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    auto* rt = rectTransform();
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = rt ? Axis2(rt->rect().size(), axis) : 0;
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (size < 0) size = Axis2(child->rect().size(), axis);
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

// LayoutRebuilder stores this after placing the children, so the sizes the group itself just set
// do not count as a change on the next pass.
std::vector<float> LayoutGroup::Signature() const {
    std::vector<float> sig;
    if (auto* rt = rectTransform()) {
        Rect r = rt->rect();
        sig.insert(sig.end(), {r.width, r.height});
    }
    sig.insert(sig.end(), {padding_.left, padding_.right, padding_.top, padding_.bottom,
                           static_cast<float>(childAlignment_)});
    AppendSignature(sig);
    for (auto* c : rectChildren()) {
        // The child's identity, so adding, removing or reordering children counts.
        auto id = reinterpret_cast<uintptr_t>(c);
        // A float holds integers exactly only up to 24 bits, so the address is cut into pieces of
        // 24, 24 and 16 bits; converted whole, nearby addresses could round to the same value.
        sig.push_back(static_cast<float>(id & 0xFFFFFF));
        sig.push_back(static_cast<float>((id >> 24) & 0xFFFFFF));
        sig.push_back(static_cast<float>(id >> 48));
        Vector2 pivot = c->pivot();
        Rect r = c->rect();
        // The child's size and pivot are recorded but not its position, so moving a child does not
        // by itself cause a new layout.
        sig.insert(sig.end(), {pivot.x, pivot.y, r.width, r.height});
        // Querying layout sizes walks the child's components and may recurse into nested groups,
        // so it is done only when the placement uses the answers.
        if (!UsesChildLayoutSizes()) continue;
        for (int axis = 0; axis < 2; axis++)
            sig.insert(sig.end(),
                       {LayoutUtility::GetMinSize(c, axis), LayoutUtility::GetPreferredSize(c, axis),
                        LayoutUtility::GetFlexibleSize(c, axis)});
    }
    return sig;
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    // A child the group does not control can neither shrink nor grow, so its current size serves
    // as both min and preferred.
    if (!control_[axis]) {
        min = preferred = Axis2(child->rect().size(), axis);
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Force expand raises flexible to at least 1, giving such children equal shares, while a child
    // that already asks for more keeps its larger weight.
    if (expand_[axis]) flexible = std::max(flexible, 1.0f);
}

LayoutGroup::AxisSizes HorizontalOrVerticalLayoutGroup::CalcSizes(int axis) const {
    RectOffset pad = padding();
    float combinedPadding = axis == 0 ? pad.horizontal() : pad.vertical();
    AxisSizes total{combinedPadding, combinedPadding, 0};
    // True when the axis runs across the stacking direction: the width of a column or the height
    // of a row. Children then overlap in extent, so the largest one decides; along the stacking
    // direction their sizes add up.
    bool alongOtherAxis = vertical_ != (axis == 1);
    auto children = rectChildren();
    for (auto* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            total.min = std::max(min + combinedPadding, total.min);
            total.preferred = std::max(preferred + combinedPadding, total.preferred);
            total.flexible = std::max(flexible, total.flexible);
        } else {
            total.min += min + spacing_;
            total.preferred += preferred + spacing_;
            total.flexible += flexible;
        }
    }
    // The loop adds one gap per child, but there is one fewer between them. Sizes 50 and 30 with
    // spacing 10 and padding 20 give 20 + 60 + 40 - 10 = 110. An empty group has no gap to take
    // back and keeps just its padding.
    if (!alongOtherAxis && !children.empty()) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    auto* rt = rectTransform();
    if (!rt) return;
    float size = Axis2(rt->rect().size(), axis);
    RectOffset pad = padding();
    float combinedPadding = axis == 0 ? pad.horizontal() : pad.vertical();
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = vertical_ != (axis == 1);
    auto children = rectChildren();

    if (alongOtherAxis) {
        float inner = size - combinedPadding;
        for (auto* child : children) {
            float min, preferred, flexible;
            ChildSizes(child, axis, min, preferred, flexible);
            // The child fills the inner room, bounded by its min and preferred size. With an inner
            // room of 180, min 40 and preferred 100 it gets 100, or the full 180 if it is
            // flexible. If the room is below its min it keeps the min and overflows. The inner max
            // keeps the upper bound from dropping below the lower one, which std::clamp does not
            // allow.
            float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its own size and is aligned within the cell: a child of 100 in a
                // cell of 180 moves by 40 at an alignment of 0.5.
                float offsetInCell = (required - Axis2(child->rect().size(), axis)) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }

    AxisSizes total = CalcSizes(axis);
    float pos = axis == 0 ? pad.left : pad.top;
    float flexibleMultiplier = 0;
    float surplus = size - total.preferred;
    // Room beyond the preferred total goes to flexible children, or, if there are none, the whole
    // block is aligned in it. Padding is subtracted there because GetStartOffset adds it again.
    // With a surplus of 100 and flexible weights 1 and 3 the multiplier is 25, so the children
    // gain 25 and 75.
    if (surplus > 0) {
        if (total.flexible == 0)
            pos = GetStartOffset(axis, total.preferred - combinedPadding);
        else
            flexibleMultiplier = surplus / total.flexible;
    }
    float minMaxLerp = 0;
    // Between the two totals the children shrink in step: min 100, preferred 200 and a size of 150
    // give 0.5, halfway for each child. Below the min total the factor stays 0 and the children
    // overflow. Equal totals would divide by zero, and there 0 already gives the right size.
    if (total.min != total.preferred)
        minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    for (auto* child : children) {
        float min, preferred, flexible;
        ChildSizes(child, axis, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control_[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Axis2(child->rect().size(), axis)) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell and not by the child's own size, so an uncontrolled child in an
        // expanded cell still leaves its full share free.
        pos += childSize + spacing_;
    }
}

// A setting that affects placement has to be added here as well, or changing it would not make
// RebuildChanged lay the group out again.
void HorizontalOrVerticalLayoutGroup::AppendSignature(std::vector<float>& sig) const {
    sig.insert(sig.end(), {vertical_ ? 1.0f : 0.0f, spacing_, control_[0] ? 1.0f : 0.0f,
                           control_[1] ? 1.0f : 0.0f, expand_[0] ? 1.0f : 0.0f, expand_[1] ? 1.0f : 0.0f});
}

// ---- grid ----

LayoutGroup::AxisSizes GridLayoutGroup::CalcSizes(int axis) const {
    int count = static_cast<int>(rectChildren().size());
    RectOffset pad = padding();
    if (axis == 0) {
        int minCols = 1, prefCols = 1;
        if (constraint_ == Constraint::FixedColumnCount) {
            minCols = prefCols = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minCols = prefCols = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_)));
        } else {
            // Aims for a roughly square grid: 10 children prefer 4 columns. With no children this
            // is 0, which the max with minCols below lifts to 1.
            prefCols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        float step = cellSize_.x + spacing_.x;
        // The trailing gap is taken off: 3 columns of 100 with spacing 10 need 330 - 10 = 320 plus
        // padding. Flexible is -1, so the grid offers no opinion on it.
        return {pad.horizontal() + step * minCols - spacing_.x,
                pad.horizontal() + step * std::max(prefCols, minCols) - spacing_.x, -1};
    }
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        rows = static_cast<int>(std::ceil(count / static_cast<float>(constraintCount_)));
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
    } else {
        // The row count follows from the current width, so the height is right only once the width
        // has been set.
        float width = rectTransform() ? rectTransform()->rect().width : 0;
        int perRow =
            std::max(1, static_cast<int>(std::floor((width - pad.horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        rows = static_cast<int>(std::ceil(count / static_cast<float>(perRow)));
    }
    float h = pad.vertical() + (cellSize_.y + spacing_.y) * rows - spacing_.y;
    return {h, h, -1};
}

void GridLayoutGroup::SetLayout(int axis) {
    auto* rt = rectTransform();
    if (!rt) return;
    auto children = rectChildren();
    int count = static_cast<int>(children.size());
    // Besides saving work, this keeps count at 1 or more, which the clamps below need as their
    // upper bound.
    if (count == 0) return;
    Rect r = rt->rect();
    RectOffset pad = padding();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        // Integer division rounded up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
        if (count > cellsX) cellsY = (count + cellsX - 1) / cellsX;
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = (count + cellsY - 1) / cellsY;
    } else {
        // One gap is added to the space because the last cell has none after it: 320 with cells of
        // 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from losing a
        // cell that fits exactly, and at least one cell is used however small the space.
        auto fit = [](float space, float cell, float gap) {
            if (cell + gap <= 0) return INT_MAX;
            return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        cellsX = fit(r.width - pad.horizontal(), cellSize_.x, spacing_.x);
        cellsY = fit(r.height - pad.vertical(), cellSize_.y, spacing_.y);
    }
    // Relies on the order of the Corner values: odd ones are on the right, and those from 2 up are
    // at the bottom. Reordering the enum would break this.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Limits the grid to the cells in use, so alignment works on the real content: 2 children
        // where 5 columns fit are aligned as a block of 2.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, (count + perMainAxis - 1) / perMainAxis);
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, (count + perMainAxis - 1) / perMainAxis);
    }
    Vector2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                     actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    float start = GetStartOffset(axis, axis == 0 ? required.x : required.y);
    for (int i = 0; i < count; i++) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors the index for a right-hand start: with 3 columns, column 0 becomes 2 and column
        // 2 becomes 0. The rows below work the same way.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        if (axis == 0)
            SetChildAlongAxis(children[i], 0, start + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        else
            SetChildAlongAxis(children[i], 1, start + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

void GridLayoutGroup::AppendSignature(std::vector<float>& sig) const {
    sig.insert(sig.end(), {cellSize_.x, cellSize_.y, spacing_.x, spacing_.y, static_cast<float>(startCorner_),
                           static_cast<float>(startAxis_), static_cast<float>(constraint_),
                           static_cast<float>(constraintCount_)});
}

// ---- fitter ----

void ContentSizeFitter::Apply(int axis) {
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt || fit_[axis] == FitMode::Unconstrained) return;
    // If no component on the object answers, the size is 0 and the rect collapses to it on this
    // axis.
    float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    auto a = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    // The tolerance avoids writing the size again for mere rounding differences.
    if (std::fabs(Axis2(rt->rect().size(), axis) - size) > 1e-4f) rt->SetSizeWithCurrentAnchors(a, size);
}

}  // namespace engine
