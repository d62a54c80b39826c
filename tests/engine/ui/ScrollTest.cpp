/*
 * Drives a ScrollRect with simulated touches and direct calls, and checks where its content ends
 * up. The ScrollView fixture builds a masked view with larger content and records the reported
 * value changes; the tests feed pointer phases, each followed by a frame of 1/60 s, and read the
 * content's anchored position. The expected numbers follow from the hidden part, content size
 * minus view size, and y grows as the content moves up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestKit.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::uitest::UiTest;

namespace {

// A 400x600 view centred in the canvas (y 660..1260) over content 1000 wide and 2000 tall,
// anchored at the view's top-left.
class ScrollView : public UiTest {
protected:
    ScrollView() {
        Image* bg = ImageBox("view", root, {0, 0}, {400, 600});
        view = bg->rectTransform();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Box("content", view, {0, 0}, {1000, 2000});
        // With anchors and pivot all at the top-left, the anchored y reads as the distance
        // scrolled: 0 is unscrolled, and 1400 shows the bottom edge.
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        scroll->horizontal = true;
        scroll->onValueChanged.Add([this](Vector2 p) { changes.push_back(p); });
    }
    RectTransform* view;
    ScrollRect* scroll;
    RectTransform* content;
    std::vector<Vector2> changes;
};

struct NormalizedCase {
    Vector2 normalized;
    Vector2 anchored;  // content position for it
};
class ScrollNormalized : public ScrollView, public ::testing::WithParamInterface<NormalizedCase> {};

TEST_P(ScrollNormalized, SetAndGetMapToTheHiddenPartOfTheContent) {
    const NormalizedCase& c = GetParam();
    // x is -600 times the normalized x, and y is 1400 times (1 - normalized y), so (0.25, 0.9)
    // gives (-150, 140).
    scroll->SetNormalizedPosition(c.normalized);
    EXPECT_NEAR(content->anchoredPosition().x, c.anchored.x, 1e-2f);
    EXPECT_NEAR(content->anchoredPosition().y, c.anchored.y, 1e-2f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalized.x, 1e-4f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized.y, 1e-4f);
}

// Hidden: 600 across, 1400 down. Vertical 1 is the top (content not scrolled).
INSTANTIATE_TEST_SUITE_P(ScrollNormalized, ScrollNormalized,
                         ::testing::Values(NormalizedCase{{0, 1}, {0, 0}},
                                           NormalizedCase{{1, 0}, {-600, 1400}},
                                           NormalizedCase{{0.5f, 0.5f}, {-300, 700}},
                                           NormalizedCase{{0.25f, 0.9f}, {-150, 140}}));

TEST_F(ScrollView, ValueChangedReportsTheNewPosition) {
    Step();
    scroll->SetVerticalNormalizedPosition(0.5f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 0.5f, 1e-4f);
}

TEST_F(ScrollView, DragMovesContentAndInertiaCarriesOnThenStops) {
    scroll->horizontal = false;
    Step();
    Feed(TouchPhase::Began, At(0, 0));
    // Six moves of 40 add up to 240, and the content must cover all of it, with nothing lost to a
    // drag threshold.
    for (int i = 1; i <= 6; i++) Feed(TouchPhase::Moved, At(i * 5.0f, i * 40.0f));
    EXPECT_NEAR(content->anchoredPosition().y, 240, 1e-3f);
    EXPECT_EQ(content->anchoredPosition().x, 0);  // horizontal scrolling is off
    Feed(TouchPhase::Ended, At(30, 240));
    float released = content->anchoredPosition().y;
    EXPECT_GT(scroll->velocity().y, 0);
    for (int i = 0; i < 30; i++) Step();
    float glided = content->anchoredPosition().y;
    EXPECT_GT(glided, released + 50);
    for (int i = 0; i < 600; i++) Step();
    // Compared exactly: the speed has to be cut to zero in the end, not merely shrink towards it.
    EXPECT_EQ(scroll->velocity().y, 0);
    // Gliding slows down: it never reaches the end of a 1400 hidden range from this speed.
    EXPECT_LT(content->anchoredPosition().y, 1400);
    EXPECT_FALSE(changes.empty());
}

TEST_F(ScrollView, StopMovementEndsTheGlide) {
    scroll->horizontal = false;
    Drag(At(0, 0), At(0, 200), 4);
    // Without speed left at release, the check after StopMovement would prove nothing.
    ASSERT_GT(scroll->velocity().y, 0);
    scroll->StopMovement();
    float y = content->anchoredPosition().y;
    Step();
    EXPECT_EQ(content->anchoredPosition().y, y);
}

TEST_F(ScrollView, ElasticPullsBackAndClampedNeverLeaves) {
    scroll->horizontal = false;
    // With inertia off, only the elastic pull can move the content after release.
    scroll->inertia = false;
    // Pull down past the top: the content follows less than the finger, then springs back.
    Drag(At(0, 0), At(0, -300), 3);
    float over = content->anchoredPosition().y;
    EXPECT_LT(over, 0);
    EXPECT_GT(over, -300);
    for (int i = 0; i < 120; i++) Step();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(At(0, 0), At(0, -300), 3);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // Vertical 0 puts the content at its lower end, y 1400, so the upward drag that follows pushes
    // against the other limit.
    scroll->SetVerticalNormalizedPosition(0);
    Drag(At(0, 0), At(0, 300), 3);
    EXPECT_NEAR(content->anchoredPosition().y, 1400, 1e-3f);
}

TEST_F(ScrollView, ShortContentStaysAtTheTop) {
    // 300 tall in a 600 view leaves nothing hidden, so the upward drag has no range to scroll
    // through.
    content->SetSizeDelta({400, 300});
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag(At(0, 0), At(0, 200), 3);
    for (int i = 0; i < 30; i++) Step();
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

}  // namespace
