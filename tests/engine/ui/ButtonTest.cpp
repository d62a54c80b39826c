/*
 * Feeds touches to buttons and checks which presses become clicks, how the tint follows the state
 * and how a scroll view takes a press over. Points go through At, measured from the middle of the
 * screen, and the onClick listeners count into a member or local. The first fixture has a lone
 * button with a plain image above it; the second puts a button inside scrollable content.
 */
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using engine::uitest::UiTest;

namespace {

class ButtonClick : public UiTest {
protected:
    ButtonClick() {
        // The button reaches 150 to each side and 60 up and down from the middle, and the other
        // image covers y 340 to 460. Points at y 200 or 300 fall in the gap and hit neither.
        image = ImageBox("ok", root, {0, 0}, {300, 120});
        button = image->gameObject()->AddComponent<Button>();
        button->onClick.Add([this] { clicks++; });
        other = ImageBox("other", root, {0, 400}, {300, 120});
    }
    Image* image;
    Button* button;
    Image* other;
    int clicks = 0;
};

// One press and release, with the number of clicks expected from it. The name becomes part of the
// test name, so it must be unique and use only letters, digits and underscores.
struct PressCase {
    const char* name;
    Vector2 down, up;
    int clicks;
};
class ButtonPress : public ButtonClick, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ButtonPress, ClicksOnlyWhenPressedAndReleasedOnIt) {
    const PressCase& c = GetParam();
    Drag(At(c.down.x, c.down.y), At(c.up.x, c.up.y));
    EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(ButtonPress, ButtonPress,
                         ::testing::Values(PressCase{"same_spot", {0, 0}, {0, 0}, 1},
                                           PressCase{"released_elsewhere_on_it", {-140, -50}, {140, 50}, 1},
                                           PressCase{"released_off_it", {0, 0}, {0, 200}, 0},
                                           PressCase{"released_on_another_graphic", {0, 0}, {0, 400}, 0},
                                           PressCase{"pressed_off_it", {0, 200}, {0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonClick, LeavingAndComingBackStillClicks) {
    Feed(TouchPhase::Began, At(0, 0));
    // The finger goes far above the button's top edge at 60. With no scroll view to claim the
    // drag, only the place of release decides.
    Feed(TouchPhase::Moved, At(0, 300));
    Feed(TouchPhase::Moved, At(10, 10));
    Feed(TouchPhase::Ended, At(10, 10));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, NonInteractableButtonsTakeTheTapButDoNotClick) {
    // A button underneath must not get taps through a disabled one.
    auto* under = ImageBox("under", root, {0, 0}, {300, 120});
    // The new image was added last and would lie on top; as first sibling it lies beneath the
    // button under test.
    under->transform()->SetAsFirstSibling();
    int underClicks = 0;
    under->gameObject()->AddComponent<Button>()->onClick.Add([&] { underClicks++; });

    button->SetInteractable(false);
    Tap(At(0, 0));
    // The button is switched back on first, so the second tap is blocked by the group alone.
    button->SetInteractable(true);
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(underClicks, 0);

    group->SetInteractable(true);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClick, DisabledButtonComponentDoesNotClick) {
    button->SetEnabled(false);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClick, TintFollowsStateWithoutTouchingTheGraphicColour) {
    Color own{0.2f, 0.4f, 0.6f, 0.8f};
    image->SetColor(own);
    Feed(TouchPhase::Began, At(0, 0));
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    EXPECT_EQ(image->tintColor(), button->colors().pressedColor);
    EXPECT_EQ(image->color(), own);
    Feed(TouchPhase::Ended, At(0, 0));
    EXPECT_EQ(image->tintColor(), button->colors().normalColor);
    button->SetInteractable(false);
    EXPECT_EQ(image->tintColor(), button->colors().disabledColor);
    EXPECT_EQ(image->color(), own);
    // The drawn colour is the graphic's own colour times the tint, channel by channel, so the own
    // colour survives each state change.
    Color d = image->DrawColor();
    EXPECT_NEAR(d.r, own.r * button->colors().disabledColor.r, 1e-5f);
    EXPECT_NEAR(d.a, own.a * button->colors().disabledColor.a, 1e-5f);
}

// A vertical list of buttons in a scroll view.
class ButtonInScroll : public UiTest {
protected:
    ButtonInScroll() {
        auto* view = ImageBox("view", root, {0, 0}, {400, 600});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Box("content", view->transform(), {0, 0}, {400, 2000});
        // The content hangs from the view's top edge and stretches to its width, so a size delta
        // of 0 in x means full width. With the pivot at the top, anchoredPosition.y is the
        // distance scrolled.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        // Without inertia the content stays where the drag leaves it, so the offset can be checked
        // right after the release.
        scroll->inertia = false;
        // Item centred 250 below the view's top (the view spans y 660..1260).
        auto* item = ImageBox("item", content, {0, -250}, {300, 80});
        item->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
        item->gameObject()->AddComponent<Button>()->onClick.Add([this] { clicks++; });
        Step();
    }
    ScrollRect* scroll;
    RectTransform* content;
    int clicks = 0;
};

TEST_F(ButtonInScroll, DragScrollsTheListAndCancelsTheClick) {
    // The view's top is 300 above the middle and the item's centre 250 below that, which gives y
    // 50.
    Vector2 start = At(0, 50);  // on the item
    // The item travels with the finger from 50 to 150, so the release still lands on it. The click
    // is lost because of the drag, not because the finger left the button.
    Drag(start, start + Vector2{0, 100});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);
    // The item moved up with the content; a tap where it is now clicks it.
    Tap(At(0, 150));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonInScroll, WiggleBelowTheDragThresholdStillClicks) {
    Vector2 start = At(0, 50);
    // The move is only 5 long, as 3 and 4 are the sides of a 3-4-5 triangle, so no scroll starts
    // and the press survives.
    Drag(start, start + Vector2{3, 4});
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

}  // namespace
