/*
 * Draws small scenes and reads single pixels back to pin down what the renderer paints: order,
 * visibility, blending, transforms, clipping, partial fills, sprites and particles. The scene
 * tests share one pattern: build objects under the fixture's canvas, call Draw, then probe with
 * At, and Draw again after a change, since At shows the last picture drawn. Coordinates have their
 * origin at the screen centre with y pointing up, on a screen of 200x400 pixels. Probes are chosen
 * so that a likely mistake, such as a missing scale or a leaked clip, would give another colour
 * there. The fan and raster size helpers are tested by their return values, without a scene.
 */
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/res/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleSystem.h"

using namespace engine;
using namespace engine::rendertest;

namespace {

// Allows each colour channel to be off by tol, for the rounding that blending and sprite sampling
// bring. Alpha is not compared, so a wrong alpha goes unnoticed here.
bool Near(Rgba a, Rgba b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// ---- order ----------------------------------------------------------------------------

class RenderOrder : public RenderTest {
protected:
    // Red covers x from -70 to 30 and blue from -30 to 70, so they overlap between -30 and 30.
    // Blue is created second and is therefore the later sibling.
    RenderOrder() {
        red = Solid("red", nullptr, {-20, 0}, {100, 100}, Color::red());
        blue = Solid("blue", nullptr, {20, 0}, {100, 100}, Color(0, 0, 1));
    }
    Image* red;
    Image* blue;
};

TEST_F(RenderOrder, LaterSiblingDrawsOnTop) {
    Draw();
    // The probes are the overlap, a part with only red, a part with only blue, and a point above
    // both squares, which reach up to y = 50.
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(-60, 0), kRed);
    EXPECT_EQ(At(60, 0), kBlue);
    EXPECT_EQ(At(0, 80), kBlack);

    blue->transform()->SetAsFirstSibling();
    Draw();
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(60, 0), kBlue);
}

TEST_F(RenderOrder, ChildrenDrawOverTheirParentAndUnderItsLaterSiblings) {
    // The child of red sticks into blue's area but blue comes later, so blue covers it.
    Solid("green child", red->transform(), {40, 0}, {40, 40}, Color::green());
    Draw();
    // The child's position is relative to red's centre at -20, so it covers x from 0 to 40 on
    // screen. This point lies in the child, in red and in blue, and blue wins.
    EXPECT_EQ(At(0, 0), kBlue);
    EXPECT_EQ(At(-40, 0), kRed);
    blue->transform()->SetAsFirstSibling();
    Draw();
    // Now blue comes first, then red, then red's child, so the child shows where all three
    // overlap.
    EXPECT_EQ(At(20, 0), (Rgba{0, 255, 0, 255}));
}

TEST_F(RenderOrder, HigherSortingOrderCanvasDrawsOnTop) {
    GameObject* go = GameObject::CreateUI("Overlay");
    auto* overlay = go->AddComponent<Canvas>();
    // With a reference as large as the screen, one unit on this canvas is one pixel, as in the
    // other probes.
    overlay->SetReferenceResolution({kW, kH});
    Solid("white", go->transform(), {0, 0}, {40, 40}, Color::white());
    Draw();
    EXPECT_EQ(At(0, 0), kWhite);
    // A negative order puts the whole second canvas below the fixture's one, although it was
    // created later.
    overlay->SetSortingOrder(-1);
    Draw();
    EXPECT_EQ(At(0, 0), kBlue);
}

// ---- what is drawn --------------------------------------------------------------------

class RenderVisibility : public RenderTest {};

// (0, 0) lies in the child and (30, 30) only in the parent, so the two probes tell which of them
// was drawn.
TEST_F(RenderVisibility, InactiveObjectsAndTheirChildrenAreNotDrawn) {
    Image* parent = Solid("parent", nullptr, {0, 0}, {100, 100}, Color::red());
    Solid("child", parent->transform(), {0, 0}, {20, 20}, Color::white());
    parent->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_EQ(At(30, 30), kBlack);
    parent->gameObject()->SetActive(true);
    Draw();
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(30, 30), kRed);
}

// Disabling the component hides one graphic only, unlike deactivating the object, which hides
// everything below it as well.
TEST_F(RenderVisibility, DisabledGraphicIsSkippedButItsChildrenDraw) {
    Image* parent = Solid("parent", nullptr, {0, 0}, {100, 100}, Color::red());
    Solid("child", parent->transform(), {0, 0}, {20, 20}, Color::white());
    parent->SetEnabled(false);
    Draw();
    EXPECT_EQ(At(30, 30), kBlack);
    EXPECT_EQ(At(0, 0), kWhite);
}

TEST_F(RenderVisibility, InactiveCanvasDrawsNothing) {
    Solid("box", nullptr, {0, 0}, {100, 100}, Color::red());
    canvas->gameObject()->SetActive(false);
    Draw();
    EXPECT_EQ(At(0, 0), kBlack);
}

// The first group sits on the same object as its image and the second on a parent, so the test
// covers both ways an alpha reaches a graphic.
TEST_F(RenderVisibility, CanvasGroupAlphasMultiplyWithColourAndTint) {
    Solid("white", nullptr, {-50, 0}, {40, 40}, Color::white())
        ->gameObject()
        ->AddComponent<CanvasGroup>()
        ->SetAlpha(0.5f);
    RectTransform* group = Box("group", nullptr, {50, 0}, {100, 100});
    group->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* tinted = Solid("tinted", group, {0, 0}, {40, 40}, Color(1, 1, 1, 0.5f));
    tinted->SetTintColor(Color(1, 0, 0, 1));
    Draw();
    // White at half alpha over black is 255 x 0.5 = 127.5, which rounds to 128.
    EXPECT_TRUE(Near(At(-50, 0), {128, 128, 128, 255})) << At(-50, 0);
    // White x red tint, alpha 0.5 x group 0.5 over black.
    EXPECT_TRUE(Near(At(50, 0), {64, 0, 0, 255})) << At(50, 0);
}

TEST_F(RenderVisibility, TransparentOverOpaqueBlends) {
    Solid("red", nullptr, {0, 0}, {100, 100}, Color::red());
    Solid("blue", nullptr, {0, 0}, {50, 50}, Color(0, 0, 1, 0.25f));
    Draw();
    // A quarter of blue over red keeps 255 x 0.75 = 191 of the red and adds 255 x 0.25 = 64 of
    // blue.
    EXPECT_TRUE(Near(At(0, 0), {191, 0, 64, 255})) << At(0, 0);
}

// ---- geometry -------------------------------------------------------------------------

class RenderTransform : public RenderTest {};

TEST_F(RenderTransform, RectCoversItsPixelsExactly) {
    // 40x20 centred at (10, 30): x in [-10, 30), y in [20, 40).
    Solid("box", nullptr, {10, 30}, {40, 20}, Color::white());
    Draw();
    // The low edges belong to the box and the high edges do not. (-10, 20) and (29, 39) are its
    // outermost corner pixels, and the black probes lie just beyond each side, so an error of one
    // pixel shows.
    EXPECT_EQ(At(-10, 20), kWhite);
    EXPECT_EQ(At(29, 39), kWhite);
    EXPECT_EQ(At(-11, 30), kBlack);
    EXPECT_EQ(At(30, 30), kBlack);
    EXPECT_EQ(At(10, 19), kBlack);
    EXPECT_EQ(At(10, 40), kBlack);
}

TEST_F(RenderTransform, RotatedImageCoversTheRotatedRect) {
    Image* bar = Solid("bar", nullptr, {0, 0}, {120, 20}, Color::white());
    bar->transform()->SetLocalEulerAngles({0, 0, 90});
    Draw();
    EXPECT_EQ(At(0, 50), kWhite);
    EXPECT_EQ(At(0, -50), kWhite);
    EXPECT_EQ(At(50, 0), kBlack);
    EXPECT_EQ(At(-50, 0), kBlack);
    // After the quarter turn the bar reaches 10 to each side and 60 up and down. This point is
    // just past its new thickness, but inside the bar as it was before turning.
    EXPECT_EQ(At(15, 0), kBlack);
}

TEST_F(RenderTransform, RotationAndScaleOfParentsApply) {
    RectTransform* parent = Box("parent", nullptr, {0, 0}, {10, 10});
    // The scale makes the child 80x80 on screen. Without it the diamond's half-diagonal would be
    // about 28, and the probes at 50 would be black.
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalEulerAngles({0, 0, 45});
    Solid("child", parent, {0, 0}, {40, 40}, Color::white());
    Draw();
    // A diamond of half-diagonal 40 * sqrt(2) ~ 56: the axes reach far, the square's corners don't.
    EXPECT_EQ(At(0, 50), kWhite);
    EXPECT_EQ(At(50, 0), kWhite);
    // A point is inside the diamond while |x| + |y| stays below about 56. Here the sum is 70, yet
    // the unturned square, reaching 40 each way, would contain it.
    EXPECT_EQ(At(35, 35), kBlack);
    EXPECT_EQ(At(-35, -35), kBlack);
}

TEST_F(RenderTransform, CanvasScaleMapsDesignUnitsToPixels) {
    // A 100x200 reference on a 200x400 screen: one unit = two pixels.
    canvas->SetReferenceResolution({100, 200});
    Solid("box", nullptr, {10, 0}, {10, 10}, Color::white());
    Draw();
    // In units the box covers x from 5 to 15 and y from -5 to 5, so in pixels x from 10 to 30 and
    // y from -10 to 10. Both the position and the size are doubled.
    EXPECT_EQ(At(15, 0), kWhite);
    EXPECT_EQ(At(29, 9), kWhite);
    EXPECT_EQ(At(9, 0), kBlack);
    EXPECT_EQ(At(31, 0), kBlack);
}

TEST_F(RenderTransform, RectMask2DClipsChildren) {
    RectTransform* viewport = Box("viewport", nullptr, {0, 0}, {60, 60});
    viewport->gameObject()->AddComponent<RectMask2D>();
    Solid("content", viewport, {0, 0}, {160, 160}, Color::white());
    Draw();
    EXPECT_EQ(At(0, 0), kWhite);
    // The mask reaches from -30 up to 30, so this is its last pixel on both axes, and the probes
    // at 31 and -31 are outside.
    EXPECT_EQ(At(29, 29), kWhite);
    EXPECT_EQ(At(31, 0), kBlack);
    EXPECT_EQ(At(0, -31), kBlack);
    // A sibling after the mask is not clipped.
    Solid("after", nullptr, {0, 100}, {160, 20}, Color::red());
    Draw();
    // x = 70 lies far outside the mask's width, so the pixel would stay black if the clip were
    // still in force for the next sibling.
    EXPECT_EQ(At(70, 100), kRed);
}

TEST_F(RenderTransform, TranslucentFillsBlendAndStayInsideMasks) {
    // Larger than the screen and translucent: the dimming overlay case.
    Solid("dim", nullptr, {0, 0}, {1000, 1000}, Color(1, 1, 1, 0.5f));
    RectTransform* viewport = Box("viewport", nullptr, {0, 0}, {60, 60});
    viewport->gameObject()->AddComponent<RectMask2D>();
    Solid("content", viewport, {0, 0}, {160, 160}, Color(1, 0, 0, 0.5f));
    Draw();
    // White at half alpha over black gives 128. The two probes are in opposite corners of the
    // screen, because a fill cut to the screen must still reach its edges and be blended once.
    EXPECT_TRUE(Near(At(-99, 199), {128, 128, 128, 255})) << At(-99, 199);
    EXPECT_TRUE(Near(At(99, -200), {128, 128, 128, 255})) << At(99, -200);
    // Half red over the 128 grey gives 128 + 64 = about 191 in red and 64 in the other two
    // channels. The next probe, at the mask's corner, must match, and the two after it, just
    // outside, keep the plain grey.
    EXPECT_TRUE(Near(At(0, 0), {191, 64, 64, 255})) << At(0, 0);
    EXPECT_TRUE(Near(At(-30, 29), {191, 64, 64, 255})) << At(-30, 29);
    EXPECT_TRUE(Near(At(31, 0), {128, 128, 128, 255})) << At(31, 0);
    EXPECT_TRUE(Near(At(0, -31), {128, 128, 128, 255})) << At(0, -31);
}

TEST_F(RenderTransform, NestedMasksClipToTheirOverlap) {
    RectTransform* outer = Box("outer", nullptr, {0, 0}, {60, 60});
    outer->gameObject()->AddComponent<RectMask2D>();
    RectTransform* inner = Box("inner", outer, {30, 0}, {60, 20});
    inner->gameObject()->AddComponent<RectMask2D>();
    Solid("content", inner, {0, 0}, {200, 200}, Color::white());
    Draw();
    // The outer mask covers -30 to 30 on both axes, the inner one x from 0 to 60 and y from -10 to
    // 10. Only x from 0 to 30 and y from -10 to 10 is left, and each black probe fails one of the
    // two masks.
    EXPECT_EQ(At(10, 0), kWhite);
    EXPECT_EQ(At(40, 0), kBlack);   // outside the outer mask
    EXPECT_EQ(At(10, 15), kBlack);  // outside the inner mask
    EXPECT_EQ(At(-10, 0), kBlack);
}

// ---- filled images --------------------------------------------------------------------

struct FillCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores only.
    const char* name;
    Image::FillMethod method;
    // What the number means depends on the method. In the cases below, 0 is left and 1 is right
    // for Horizontal, 1 is top for Vertical, and for Radial360 0 is bottom and 2 is top.
    int origin;
    bool clockwise;
    // The part that is filled, from 0 for nothing to 1 for the whole image.
    float amount;
    // Probes relative to the image's centre (a 100x100 square) and whether each is coloured.
    std::vector<std::pair<Vector2, bool>> probes;
};

class RenderFill : public RenderTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(RenderFill, ColoursOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    Image* img = Solid("fill", nullptr, {0, 0}, {100, 100}, Color::white());
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    Draw();
    // The comparison is exact, so probes need to keep a few pixels away from the edge of the fill,
    // where a slanted edge may be blended.
    for (auto [p, filled] : c.probes)
        EXPECT_EQ(At(p.x, p.y), filled ? kWhite : kBlack) << "at " << p.x << "," << p.y;
}

using FM = Image::FillMethod;
// Each case becomes a test of its own, named by the function at the end. To work out probes for a
// new case, follow the fill from its origin: three quarters clockwise from the bottom passes left,
// top and right in that order and leaves the bottom right quadrant black. A quarter from the right
// fills x from 25 to 50, so 30 is coloured and 20 is not.
INSTANTIATE_TEST_SUITE_P(
    RenderCases, RenderFill,
    ::testing::Values(
        FillCase{"horizontal_left_half",
                 FM::Horizontal,
                 0,
                 true,
                 0.5f,
                 {{{-45, 40}, true}, {{-5, -40}, true}, {{5, 0}, false}, {{45, 40}, false}}},
        FillCase{"horizontal_from_right",
                 FM::Horizontal,
                 1,
                 true,
                 0.25f,
                 {{{30, 0}, true}, {{20, 0}, false}, {{-40, 0}, false}}},
        FillCase{"vertical_from_top",
                 FM::Vertical,
                 1,
                 true,
                 0.5f,
                 {{{0, 40}, true}, {{0, 5}, true}, {{0, -5}, false}}},
        FillCase{"radial360_top_clockwise_quarter",
                 FM::Radial360,
                 2,
                 true,
                 0.25f,
                 {{{20, 40}, true},
                  {{40, 20}, true},
                  {{40, 3}, true},
                  {{-20, 40}, false},
                  {{40, -20}, false},
                  {{-40, -40}, false}}},
        FillCase{"radial360_top_anticlockwise_quarter",
                 FM::Radial360,
                 2,
                 false,
                 0.25f,
                 {{{-20, 40}, true}, {{20, 40}, false}, {{-40, -20}, false}}},
        FillCase{"radial360_bottom_clockwise_three_quarters",
                 FM::Radial360,
                 0,
                 true,
                 0.75f,
                 {{{-40, -20}, true},
                  {{-20, 40}, true},
                  {{20, 40}, true},
                  {{40, -20}, false},
                  {{20, -40}, false}}},
        FillCase{"radial360_full",
                 FM::Radial360,
                 0,
                 true,
                 1.0f,
                 {{{40, 40}, true}, {{-40, -40}, true}, {{3, -45}, true}}},
        FillCase{"radial360_empty", FM::Radial360, 0, true, 0.0f, {{{0, 20}, false}, {{20, 0}, false}}},
        FillCase{"radial180_bottom_clockwise_half",
                 FM::Radial180,
                 0,
                 true,
                 0.5f,
                 {{{-40, 0}, true}, {{-10, 40}, true}, {{10, 40}, false}, {{40, 0}, false}}},
        FillCase{"radial90_bottom_left_clockwise_half",
                 FM::Radial90,
                 0,
                 true,
                 0.5f,
                 {{{-40, 40}, true}, {{-20, 0}, true}, {{20, -20}, false}, {{40, -45}, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fan is given in parts of the rectangle, from 0 to 1 with y up: the centre, the middle of the
// top edge, the top right corner, and the middle of the right edge. The corner needs its own
// point, because a straight line between the two edge points would cut half of the quadrant off.
TEST(RenderRadialFan, QuarterFromTopIsTheTopRightQuadrant) {
    std::vector<Vector2> fan;
    RadialFan(static_cast<int>(Image::FillMethod::Radial360), Image::Origin360Top, true, 0.25f, fan);
    // Stops the test on a wrong count, as the checks below index up to fan[3].
    ASSERT_EQ(fan.size(), 4u);
    EXPECT_EQ(fan[0], (Vector2{0.5f, 0.5f}));
    EXPECT_NEAR(fan[1].x, 0.5f, 1e-5f);
    EXPECT_NEAR(fan[1].y, 1.0f, 1e-5f);
    EXPECT_NEAR(fan[2].x, 1.0f, 1e-5f);
    EXPECT_NEAR(fan[2].y, 1.0f, 1e-5f);
    EXPECT_NEAR(fan[3].x, 1.0f, 1e-5f);
    EXPECT_NEAR(fan[3].y, 0.5f, 1e-5f);
}

// ---- sprites --------------------------------------------------------------------------

std::shared_ptr<Sprite> TwoToneSprite() {
    // Left half red, right half blue.
    return Sprite::FromSvgText("two-tone", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
        <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
        <rect x="20" y="0" width="20" height="20" fill="#0000ff"/></svg>)");
}

class RenderSprite : public RenderTest {};

TEST_F(RenderSprite, SpriteIsStretchedOverTheRectAndTinted) {
    auto sprite = TwoToneSprite();
    ASSERT_NE(sprite, nullptr);
    Image* img = Solid("img", nullptr, {0, 0}, {100, 50}, Color::white());
    img->SetSprite(sprite);
    Draw();
    // The 40x20 sprite is stretched to 100x50, so the change from red to blue lies at x = 0 and
    // the picture ends at y = 25, below the black probe at 30.
    EXPECT_TRUE(Near(At(-40, 0), kRed)) << At(-40, 0);
    EXPECT_TRUE(Near(At(40, 20), kBlue)) << At(40, 20);
    EXPECT_EQ(At(0, 30), kBlack);
    // The image's colour multiplies the sprite's pixels, alpha included, so red over black drops
    // to half, 128.
    img->SetColor(Color(1, 1, 1, 0.5f));
    Draw();
    EXPECT_TRUE(Near(At(-40, 0), {128, 0, 0, 255})) << At(-40, 0);
}

TEST_F(RenderSprite, MirroredSpriteIsFlipped) {
    Image* img = Solid("img", nullptr, {0, 0}, {100, 50}, Color::white());
    img->SetSprite(TwoToneSprite());
    // A negative x scale mirrors the image about its centre, so the rect covers the same pixels
    // while red and blue change sides.
    img->transform()->SetLocalScale({-1, 1, 1});
    Draw();
    EXPECT_TRUE(Near(At(-40, 0), kBlue)) << At(-40, 0);
    EXPECT_TRUE(Near(At(40, 0), kRed)) << At(40, 0);
}

// A turned sprite far bigger than the screen, most of it outside (a curtain drape swinging
// in): what shows must be the sprite's own pixels where the turned rect covers the screen.
TEST_F(RenderSprite, AHugeTurnedSpriteReachingFarOffScreenDrawsWhereItCovers) {
    Image* img = Solid("drape", nullptr, {-750, 0}, {1600, 2600}, Color::white());
    img->SetSprite(TwoToneSprite());
    img->transform()->SetLocalEulerAngles({0, 0, 20});
    Draw();
    // In the rect's frame x' = cos20 (x + 750) + sin20 y; the screen sees its blue right
    // half up to the edge x' = 800, which crosses the screen's top right (x = 28 at y = 200,
    // x = 101 at y = 0).
    int blue = Count(-100, -200, 100, 200, [](Rgba c) { return Near(c, kBlue); });
    int black = Count(-100, -200, 100, 200, [](Rgba c) { return c == kBlack; });
    // The screen has 80000 pixels, and whatever is neither blue nor black is either a blended edge
    // or a fault in the picture.
    int other = 200 * 400 - blue - black;
    // The background is the triangle right of the slanted edge, about 72 wide and 196 high, so
    // near 7000 pixels, which leaves about 73000 for blue. The limits are looser than that. The
    // edge is about 209 pixels long, so 800 other pixels allow a seam nearly four pixels wide.
    EXPECT_GT(blue, 60000);
    EXPECT_GT(black, 4000);
    EXPECT_LT(other, 800) << "pixels that are neither the sprite nor the background";
    EXPECT_TRUE(Near(At(0, 0), kBlue)) << At(0, 0);
    EXPECT_TRUE(Near(At(-90, -190), kBlue)) << At(-90, -190);
    EXPECT_EQ(At(90, 190), kBlack);
}

TEST_F(RenderSprite, SlicedKeepsBordersAtTheirSize) {
    // A 30x30 frame: 10-unit red border, white centre.
    auto frame =
        Sprite::FromSvgText("frame", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">
        <rect width="30" height="30" fill="#ff0000"/><rect x="10" y="10" width="10" height="10" fill="#ffffff"/></svg>)");
    ASSERT_NE(frame, nullptr);
    // The borders are in the sprite's own units and mark the strips that keep their size when the
    // image is sliced.
    frame->SetBorder({10, 10, 10, 10});
    Image* img = Solid("panel", nullptr, {0, 0}, {120, 80}, Color::white());
    img->SetSprite(frame);
    img->SetType(Image::Type::Sliced);
    Draw();
    // Border 10 wide on every side of the 120x80 rect (x in [-60, 60), y in [-40, 40)).
    EXPECT_TRUE(Near(At(-55, 0), kRed)) << At(-55, 0);
    EXPECT_TRUE(Near(At(55, 30), kRed)) << At(55, 30);
    EXPECT_TRUE(Near(At(0, 35), kRed)) << At(0, 35);
    // Plain stretching from 30 to 120 would make the side borders 40 wide and turn this point red.
    // It is white only because the border stays 10 wide.
    EXPECT_TRUE(Near(At(-45, 0), kWhite)) << At(-45, 0);
    EXPECT_TRUE(Near(At(45, -25), kWhite)) << At(45, -25);
    EXPECT_TRUE(Near(At(0, 0), kWhite)) << At(0, 0);
    // Without its centre, the sliced image must leave the background visible in the middle and
    // still draw the frame around it.
    img->SetFillCenter(false);
    Draw();
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_TRUE(Near(At(-55, 0), kRed));
}

TEST_F(RenderSprite, PreserveAspectLeavesTheRestOfTheRectEmpty) {
    Image* img = Solid("img", nullptr, {0, 0}, {100, 100}, Color::white());
    img->SetSprite(TwoToneSprite());  // 2:1, so 100x50 centred
    img->SetPreserveAspect(true);
    Draw();
    // The picture covers y from -25 to 25, so 20 is inside. Stretched over the whole rect it would
    // also colour the probes at 35 and -35.
    EXPECT_TRUE(Near(At(-40, 20), kRed)) << At(-40, 20);
    EXPECT_EQ(At(0, 35), kBlack);
    EXPECT_EQ(At(0, -35), kBlack);
}

TEST_F(RenderSprite, RepeatedFramesReuseTexturesAndScaleTweensUseFewSizes) {
    Image* img = Solid("img", nullptr, {0, 0}, {100, 50}, Color::white());
    img->SetSprite(TwoToneSprite());
    Draw();
    Draw();
    // The second Draw shows the same sprite at the same size, so it must not add a texture.
    EXPECT_EQ(renderer->spriteCacheCount(), 1u);
    for (int i = 0; i <= 60; i++) {
        float s = 1.0f + 0.5f * i / 60.0f;  // a scale tween over a second
        img->transform()->SetLocalScale({s, s, 1});
        Draw();
    }
    // The tween goes through 61 scales, from 100 to 150 pixels wide. At most ten textures means
    // that neighbouring frames share a raster and do not each make their own.
    EXPECT_LE(renderer->spriteCacheCount(), 10u);
    // At the final scale of 1.5 the image reaches x = -75. Unscaled it would end at -50, so this
    // also shows that the shared rasters are drawn at the right size.
    EXPECT_TRUE(Near(At(-60, 0), kRed)) << At(-60, 0);
}

TEST_F(RenderSprite, CacheStaysWithinItsBudget) {
    auto sprite = TwoToneSprite();
    Image* img = Solid("img", nullptr, {0, 0}, {10, 10}, Color::white());
    img->SetSprite(sprite);
    renderer->SetSpriteCacheBudget(200 * 1024);
    // The 29 sizes, at four bytes a pixel, would add up to about 945000 bytes, several times the
    // budget, so older rasters have to be dropped on the way. The limit is checked after each
    // frame and not just at the end. Only the last size, 150, reaches the probe at -70 below.
    for (int size = 10; size <= 150; size += 5) {
        img->rectTransform()->SetSizeDelta({static_cast<float>(size), static_cast<float>(size)});
        Draw();
        EXPECT_LE(renderer->spriteCacheBytes(), 200u * 1024);
    }
    // The last one is still there and still draws.
    EXPECT_TRUE(Near(At(-70, 0), kRed)) << At(-70, 0);
}

struct QuantizeCase {
    float in;
    int out;
};
class RenderQuantize : public ::testing::TestWithParam<QuantizeCase> {};
// Sizes are rounded up so that nearby ones share a raster. A size already on a step stays, as 8
// and 64 do, and 65 goes to 72. Larger sizes use wider steps: 100 becomes 112 and not 104. Zero
// gives 1, so a raster is never empty.
TEST_P(RenderQuantize, RoundsUpToCoarseSteps) {
    EXPECT_EQ(QuantizeRasterSize(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(RenderCases, RenderQuantize,
                         ::testing::Values(QuantizeCase{0, 1}, QuantizeCase{1, 8}, QuantizeCase{8, 8},
                                           QuantizeCase{8.5f, 16}, QuantizeCase{64, 64}, QuantizeCase{65, 72},
                                           QuantizeCase{100, 112}, QuantizeCase{1000, 1024}));

TEST(RenderQuantizeRange, NeverSmallerAndAtMostAboutTenPercentLarger) {
    // Growing by a factor spreads the samples evenly over small and large sizes, where a fixed
    // step would hardly test the small ones.
    for (float px = 1; px < 4000; px *= 1.013f) {
        int q = QuantizeRasterSize(px);
        // A raster smaller than its target would have to be enlarged when drawn, and would look
        // blurred.
        EXPECT_GE(q, px);
        // The fixed 8 covers the smallest step, which is far more than ten percent of a tiny size:
        // 1 becomes 8. For 100 the limit is 118 and the result 112.
        EXPECT_LE(q, std::max(px * 1.1f + 8, 8.0f)) << px;
    }
}

// ---- particles ------------------------------------------------------------------------

TEST_F(RenderSprite, ParticlesDrawAsSquaresOfTheirColour) {
    RectTransform* at = Box("sparks", nullptr, {0, 0}, {10, 10});
    auto* ps = at->gameObject()->AddComponent<ParticleSystem>();
    // With no speed the particle stays at the centre, and with equal values in each pair and equal
    // start and end colours, neither chance nor age changes what is drawn.
    ps->startSpeed = {0, 0};
    ps->startSize = {20, 20};
    ps->startColor = ps->endColor = Color(0, 1, 0, 1);
    ps->startLifetime = {10, 10};
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    Draw();
    EXPECT_EQ(At(0, 0), (Rgba{0, 255, 0, 255}));
    // The square reaches 10 each way. This point is about 11.3 from the centre, so a round
    // particle of the same size would miss it.
    EXPECT_EQ(At(8, -8), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(15, 0), kBlack);
}

}  // namespace
