/*
 * Checks how a canvas derives its scale and design-unit size from the screen, and how points and
 * anchored objects follow from that. Tests resize the fake screen through Screen::SetSize and read
 * the shared fixture's canvas straight afterwards, with no frame step between. The expected
 * numbers rest on a 1080x1920 design size, at which the scale is 1. Later tests build on the same
 * mapping to cover canvas ordering, a match rule that depends on the screen's shape, and an aspect
 * fitter.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"

using namespace engine;
using engine::uitest::UiTest;

namespace {

// One screen in pixels with a match value and the expected result. The size is the screen divided
// by the scale: 1080x2340 at 1.21875 gives 886.154x1920.
struct ScaleCase {
    int w, h;
    float match;
    float scale;
    Vector2 size;  // canvas size in design units
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

// The blend is a weighted geometric mean of w/1080 and h/1920, with match as the weight of the
// height. For 1080x2340 at 0.5 the ratios are 1 and 1.21875, so the scale is sqrt(1.21875) =
// 1.10397; a plain average would give 1.109 and fail the tolerance.
TEST_P(CanvasScale, BlendsWidthAndHeightRatiosLogarithmically) {
    const ScaleCase& c = GetParam();
    Screen::SetSize(c.w, c.h);
    canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas->size().x, c.size.x, 0.01f);
    EXPECT_NEAR(canvas->size().y, c.size.y, 0.01f);
    // The canvas rect covers the screen with its lower-left corner at world (0,0).
    Vector2 corners[4];
    root->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 1e-3f);
    EXPECT_NEAR(corners[0].y, 0, 1e-3f);
    // World units here are design units, so the top-right corner times the scale must give the
    // screen size in pixels.
    EXPECT_NEAR(corners[2].x * c.scale, c.w, 0.01f);
    EXPECT_NEAR(corners[2].y * c.scale, c.h, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(CanvasScale, CanvasScale,
                         ::testing::Values(ScaleCase{1080, 1920, 0.5f, 1, {1080, 1920}},
                                           ScaleCase{540, 960, 0, 0.5f, {1080, 1920}},
                                           ScaleCase{540, 960, 1, 0.5f, {1080, 1920}},
                                           ScaleCase{1080, 2340, 0, 1, {1080, 2340}},
                                           ScaleCase{1080, 2340, 1, 1.21875f, {886.154f, 1920}},
                                           ScaleCase{1080, 2340, 0.5f, 1.10397f, {978.287f, 2119.623f}},
                                           ScaleCase{2048, 1536, 0, 1.896296f, {1080, 810}},
                                           ScaleCase{2048, 1536, 1, 0.8f, {2560, 1920}},
                                           ScaleCase{2048, 1536, 0.5f, 1.231681f, {1662.769f, 1247.077f}}));

using CanvasMapping = UiTest;

TEST_F(CanvasMapping, ScreenAndCanvasPointsRoundTrip) {
    Screen::SetSize(2048, 1536);
    // An uneven match gives a scale of about 1.464, so a conversion that forgot to scale in one
    // direction would not round-trip.
    canvas->SetMatchWidthOrHeight(0.3f);
    for (Vector2 p : {Vector2{0, 0}, Vector2{17.5f, 900}, Vector2{2048, 1536}}) {
        Vector2 back = canvas->CanvasToScreen(canvas->ScreenToCanvas(p));
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
    EXPECT_NEAR(canvas->ScreenToCanvas({1024, 768}).x, canvas->size().x / 2, 1e-3f);
}

TEST_F(CanvasMapping, ObjectCentredInCanvasSitsAtScreenCentreOnEveryScreen) {
    auto* box = Box("box", root, {0, 0}, {200, 80});
    auto* corner = Box("corner", root, {0, 0}, {100, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1600}, std::pair{1536, 2048}}) {
        Screen::SetSize(w, h);
        // The box has centred anchors and no offset, so its centre must land on half the screen
        // whatever the scale is.
        Vector2 c = RectTransformUtility::ScreenCenter(box);
        EXPECT_NEAR(c.x, w / 2.0f, 1e-2f);
        EXPECT_NEAR(c.y, h / 2.0f, 1e-2f);
        // An object anchored to the top-right corner follows the corner.
        Vector2 tr[4];
        corner->GetWorldCorners(tr);
        Vector2 px = RectTransformUtility::WorldToScreenPoint(corner, tr[2]);
        EXPECT_NEAR(px.x, w, 1e-2f);
        EXPECT_NEAR(px.y, h, 1e-2f);
    }
}

TEST_F(CanvasMapping, AllListsActiveRootCanvasesBySortingOrderThenCreation) {
    auto* top = GameObject::CreateUI("top")->AddComponent<Canvas>();
    top->SetSortingOrder(5);
    auto* same = GameObject::CreateUI("same")->AddComponent<Canvas>();
    auto* hidden = GameObject::CreateUI("hidden")->AddComponent<Canvas>();
    hidden->gameObject()->SetActive(false);
    auto* nested = GameObject::CreateUI("nested", root)->AddComponent<Canvas>();
    // The two canvases with equal order keep their creation order, and the one with order 5 comes
    // last. The inactive canvas and the nested one are left out.
    EXPECT_EQ(Canvas::All(), (std::vector<Canvas*>{canvas, same, top}));
    EXPECT_EQ(nested->rootCanvas(), canvas);
    EXPECT_FLOAT_EQ(nested->scaleFactor(), canvas->scaleFactor());
}

}  // namespace

TEST_F(CanvasMapping, AMatchRuleFollowsEveryResize) {
    // Fit the width on portrait screens, the height on landscape ones.
    canvas->SetMatchRule([](int w, int h) { return w > h ? 1.0f : 0.0f; });
    Screen::SetSize(540, 960);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), 0);
    EXPECT_NEAR(canvas->size().x, 1080, 1e-2f);
    // Landscape switches the rule to 1, so the height is now pinned to 1920 where the portrait
    // screen pinned the width to 1080.
    Screen::SetSize(900, 600);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), 1);
    EXPECT_NEAR(canvas->size().y, 1920, 1e-2f);
    canvas->SetMatchRule({});
    canvas->SetMatchWidthOrHeight(0.25f);
    EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), 0.25f);
}

TEST_F(CanvasMapping, AnAspectRatioFitterKeepsItsShapeOnEveryScreen) {
    // Match 0 pins the canvas width to 1080, so only the height varies: 1920, 607.5 and 2340 for
    // the three screens.
    canvas->SetMatchWidthOrHeight(0);
    auto* cover = Box("cover", root, {0, 0}, {10, 10});
    auto* fitter = cover->gameObject()->AddComponent<AspectRatioFitter>();
    fitter->SetAspectRatio(0.5625f);
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{1080, 2340}}) {
        Screen::SetSize(w, h);
        // On 1280x720 the canvas is 1080x607.5, so enveloping gives 1080x1920 and fitting about
        // 341.7x607.5. On 540x960 the shapes agree and both modes fill the canvas.
        for (auto mode : {AspectRatioFitter::AspectMode::EnvelopeParent, AspectRatioFitter::AspectMode::FitInParent}) {
            fitter->SetAspectMode(mode);
            fitter->Apply();
            Vector2 size = cover->rect().size(), room = canvas->size();
            EXPECT_NEAR(size.x / size.y, 0.5625f, 1e-3f) << w << "x" << h;
            // One side matches the canvas exactly in either mode, so the comparison needs a little
            // slack for rounding.
            bool covers = size.x >= room.x - 0.01f && size.y >= room.y - 0.01f;
            bool inside = size.x <= room.x + 0.01f && size.y <= room.y + 0.01f;
            EXPECT_TRUE(mode == AspectRatioFitter::AspectMode::EnvelopeParent ? covers : inside) << w << "x" << h;
        }
    }
}
