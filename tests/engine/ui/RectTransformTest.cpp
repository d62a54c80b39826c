/*
 * Checks how anchors, pivot, size delta and anchored position combine into a rectangle, and how
 * that rectangle reacts to resizing, reparenting and explicit sizing. World coordinates have their
 * origin at the canvas's lower-left corner, with the canvas centre at (540, 960), and the expected
 * values are worked out from there. Tests change an object through its setters and read the result
 * back at once, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"

using namespace engine;
using engine::uitest::UiTest;

namespace {

// Compares within a small tolerance, because the corners come out of floating-point matrix work;
// the label tells which check failed.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}

// Inputs for one child and the world rectangle they should give. For "centred" the anchor is the
// parent's centre (540, 960); adding (10, 20) puts the pivot at (550, 980), and taking off half of
// 100x50 gives a bottom-left of (500, 955).
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Vector2 bottomLeft;  // world
    Vector2 size;
};

// The parent is 400x200, centred in the canvas: it spans x 340..740, y 860..1060.
class RectPlacement : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, AnchorsPivotAndOffsetGiveWorldCorners) {
    const PlacementCase& c = GetParam();
    auto* parent = Box("parent", root, {0, 0}, {400, 200});
    auto* child = Box("child", parent, {0, 0}, {0, 0});
    child->SetAnchors(c.anchorMin, c.anchorMax);
    child->SetPivot(c.pivot);
    child->SetSizeDelta(c.sizeDelta);
    // Set last, once the anchors and pivot that give the offset its meaning are in place.
    child->SetAnchoredPosition(c.anchoredPosition);
    Vector2 w[4];
    child->GetWorldCorners(w);
    // Corners run clockwise from the bottom-left: top-left, top-right, bottom-right.
    ExpectNear(w[0], c.bottomLeft, "bottom-left");
    ExpectNear(w[1], c.bottomLeft + Vector2{0, c.size.y}, "top-left");
    ExpectNear(w[2], c.bottomLeft + c.size, "top-right");
    ExpectNear(w[3], c.bottomLeft + Vector2{c.size.x, 0}, "bottom-right");
    ExpectNear(child->rect().size(), c.size, "size");
}

INSTANTIATE_TEST_SUITE_P(
    RectPlacement, RectPlacement,
    ::testing::Values(
        PlacementCase{
            "centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {500, 955}, {100, 50}},
        PlacementCase{"top_left_corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20}, {350, 990}, {100, 50}},
        PlacementCase{
            "stretched_with_margins", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -40}, {0, 0}, {350, 880}, {380, 160}},
        PlacementCase{"bottom_strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 5}, {340, 865}, {400, 30}},
        PlacementCase{"bottom_right_pivot", {1, 0}, {1, 0}, {1, 0}, {80, 40}, {-5, 5}, {655, 865}, {80, 40}},
        PlacementCase{
            "stretched_off_centre_pivot", {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}, {340, 860}, {400, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

using RectTransformModel = UiTest;

TEST_F(RectTransformModel, NewUiObjectIsCentredHundredSquare) {
    auto* rt = Rt(GameObject::CreateUI("fresh", root));
    EXPECT_EQ(rt->anchorMin(), (Vector2{.5f, .5f}));
    EXPECT_EQ(rt->anchorMax(), (Vector2{.5f, .5f}));
    EXPECT_EQ(rt->pivot(), (Vector2{.5f, .5f}));
    // The rect is relative to the pivot, so a centred pivot puts its lower-left corner at minus
    // half the size.
    EXPECT_EQ(rt->rect(), (Rect{-50, -50, 100, 100}));
}

TEST_F(RectTransformModel, StretchedChildFollowsParentResizeAndCornerChildStaysInCorner) {
    auto* parent = Box("parent", root, {0, 0}, {400, 200});
    auto* fill = Box("fill", parent, {0, 0}, {0, 0});
    fill->StretchToParent();
    fill->SetOffsetMin({10, 10});
    // The offsets are margins from the parent's edges: 10 at left, bottom and right and 30 at the
    // top. That takes 20 off the width and 40 off the height at any parent size.
    fill->SetOffsetMax({-10, -30});
    auto* badge = Box("badge", parent, {-5, -5}, {40, 40});
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});

    ExpectNear(fill->rect().size(), {380, 160}, "before");
    parent->SetSizeDelta({600, 300});
    ExpectNear(fill->rect().size(), {580, 260}, "after");
    Vector2 w[4];
    badge->GetWorldCorners(w);
    // Parent centre plus half of the new 600x300 size, less the badge's inset of 5. The inset
    // given to Box is still in force after the anchors and pivot have changed.
    ExpectNear(w[2], {540 + 300 - 5, 960 + 150 - 5}, "badge top-right");
}

TEST_F(RectTransformModel, LocalPositionIsAnchoredPositionForCentredAnchors) {
    auto* parent = Box("parent", root, {0, 0}, {400, 200});
    auto* child = Box("child", parent, {30, -12}, {50, 50});
    child->SetPivot({0, 1});  // the pivot does not matter, the anchors do
    EXPECT_EQ(child->localPosition(), (Vector3{30, -12, 0}));
    // Writing the local position must update the anchored position as well, as both describe the
    // same placement.
    child->SetLocalPosition({-7, 8, 0});
    EXPECT_EQ(child->anchoredPosition(), (Vector2{-7, 8}));

    // With corner anchors the local position is measured from the parent's pivot.
    child->SetAnchors({0, 0}, {0, 0});
    child->SetAnchoredPosition({10, 20});
    // The parent's pivot is at its centre, so its bottom-left corner is at (-200, -100) and the
    // offset is added to that.
    EXPECT_EQ(child->localPosition(), (Vector3{-200 + 10, -100 + 20, 0}));
}

TEST_F(RectTransformModel, ReparentingKeepsTheWorldRectByDefault) {
    auto* a = Box("a", root, {-200, 300}, {400, 200});
    auto* b = Box("b", root, {150, -250}, {300, 300});
    b->SetPivot({0, 0});
    // The rotation and the corner pivot make the new parent's space differ from the old one by
    // more than a shift, so keeping the world corners takes a full conversion.
    b->SetLocalEulerAngles({0, 0, 90});
    auto* child = Box("child", a, {20, 10}, {60, 40});
    child->SetAnchors({0, 1}, {0, 1});
    Vector2 before[4], after[4];
    child->GetWorldCorners(before);

    child->SetParent(b);
    child->GetWorldCorners(after);
    for (int i = 0; i < 4; i++) ExpectNear(after[i], before[i], "corner");

    // Without keeping the world position, the anchored placement carries over instead.
    Vector2 anchored = child->anchoredPosition();
    child->SetParent(a, false);
    // Only the anchored numbers are kept here; the world position follows from the new parent.
    EXPECT_EQ(child->anchoredPosition(), anchored);
}

TEST_F(RectTransformModel, SetSizeWithCurrentAnchorsAccountsForStretch) {
    auto* parent = Box("parent", root, {0, 0}, {400, 200});
    auto* child = Box("child", parent, {0, 0}, {0, 0});
    child->SetAnchors({0.25f, 0}, {0.75f, 1});
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 50);
    ExpectNear(child->rect().size(), {300, 50}, "size");
    // The size delta is the wanted size minus the span of the anchors. They cover half of 400
    // across and all of 200 down, so 300 - 200 = 100 and 50 - 200 = -150.
    ExpectNear(child->sizeDelta(), {100, -150}, "sizeDelta");
}

}  // namespace
