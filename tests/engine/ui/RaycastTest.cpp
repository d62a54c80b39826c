/*
 * Checks which object a touch reaches and which handlers then run. Taps and drags are fed in as
 * pointer input at points given by At, relative to the canvas centre, and the tests observe the
 * outcome through click logs, a drag probe, or direct queries to the EventSystem. The cases cover
 * sibling and canvas order, raycast filters, masks, bubbling to parents, several pointers at once,
 * and rotated or scaled targets.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"

using namespace engine;
using engine::uitest::UiTest;

namespace {

// Two overlapping buttons that record which one clicked.
class RaycastOrder : public UiTest {
protected:
    // The first button spans x -100 to 100 and the second -60 to 140, so x = 20 lies in both and x
    // = 130 only in the second.
    RaycastOrder() {
        first = MakeButton("first", {0, 0});
        second = MakeButton("second", {40, 0});
    }
    Button* MakeButton(const char* name, Vector2 centre) {
        Image* img = ImageBox(name, root, centre, {200, 100});
        auto* b = img->gameObject()->AddComponent<Button>();
        // The callback keeps the name pointer and not a copy of the text, so callers must pass a
        // string that outlives the button, such as a literal.
        b->onClick.Add([this, name] { clicks += std::string(name) + ";"; });
        return b;
    }
    Button* first;
    Button* second;
    std::string clicks;
};

// Hit order follows sibling order: the last sibling is drawn last and is hit first.
TEST_F(RaycastOrder, LaterSiblingIsOnTopUntilReordered) {
    Tap(At(20, 0));
    EXPECT_EQ(clicks, "second;");
    first->transform()->SetAsLastSibling();
    Tap(At(20, 0));
    EXPECT_EQ(clicks, "second;first;");
    // Where only one of them is, that one gets it regardless of order.
    Tap(At(130, 0));
    EXPECT_EQ(clicks, "second;first;second;");
}

TEST_F(RaycastOrder, TapsPassThroughNonTargetsAndNonBlockingGroups) {
    second->GetComponent<Image>()->SetRaycastTarget(false);
    Tap(At(20, 0));
    EXPECT_EQ(clicks, "first;");

    second->GetComponent<Image>()->SetRaycastTarget(true);
    auto* group = second->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on the second button itself, whose image is a raycast target again, so only
    // the group can let this tap through.
    group->SetBlocksRaycasts(false);
    Tap(At(20, 0));
    EXPECT_EQ(clicks, "first;first;");

    // A disabled graphic or an inactive object is not hit either.
    group->SetBlocksRaycasts(true);
    second->GetComponent<Image>()->SetEnabled(false);
    Tap(At(20, 0));
    // Enabled again before the object is deactivated, so that each condition is tested alone.
    second->GetComponent<Image>()->SetEnabled(true);
    second->gameObject()->SetActive(false);
    Tap(At(20, 0));
    EXPECT_EQ(clicks, "first;first;first;first;");
}

TEST_F(RaycastOrder, ChildGraphicBubblesClickToItsButtonAndSitsOverIt) {
    // The icon spans x -95 to -65, inside the first button and left of the second, so exactly two
    // hits are expected below.
    auto* icon = ImageBox("icon", first->transform(), {-80, 0}, {30, 30});
    first->transform()->SetAsLastSibling();
    EventSystem& es = EventSystem::Get();
    EXPECT_EQ(es.TopmostAt(At(-80, 0)), icon->gameObject());
    auto hits = es.RaycastAll(At(-80, 0));
    ASSERT_EQ(hits.size(), 2u);
    // Hits are listed from the top down: the child graphic first, then its parent's.
    EXPECT_EQ(hits[1].gameObject, first->gameObject());
    // The icon has no click handler, so the click goes up to the button that holds it.
    Tap(At(-80, 0));
    EXPECT_EQ(clicks, "first;");
}

TEST_F(RaycastOrder, HigherSortingCanvasWinsEvenWhenCreatedFirst) {
    // The fixture's canvas was created first; give it the higher order.
    auto* other = GameObject::CreateUI("overlay")->AddComponent<Canvas>();
    auto* cover = GameObject::CreateUI("cover", other->transform())->AddComponent<Image>();
    static_cast<RectTransform*>(cover->transform())->StretchToParent();
    // With equal sorting orders the canvas created later is on top, so its full-size cover hides
    // the buttons.
    EXPECT_EQ(EventSystem::Get().TopmostAt(At(0, 0)), cover->gameObject());
    canvas->SetSortingOrder(1);
    EXPECT_EQ(EventSystem::Get().TopmostAt(At(20, 0)), second->gameObject());
}

TEST_F(RaycastOrder, MaskClipsTapsOutsideItsRect) {
    auto* viewport = Box("viewport", root, {0, -400}, {200, 200});
    viewport->gameObject()->AddComponent<RectMask2D>();
    auto* wide = ImageBox("wide", viewport, {0, 0}, {600, 100});
    EventSystem& es = EventSystem::Get();
    // The image spans x -300 to 300 but its viewport only -100 to 100. Both points are on the
    // image, and only the first is inside the mask. The buttons are far above y = -400 and cannot
    // be hit here.
    EXPECT_EQ(es.TopmostAt(At(50, -400)), wide->gameObject());
    EXPECT_EQ(es.TopmostAt(At(250, -400)), nullptr);
}

TEST_F(RaycastOrder, PointerOverUiIsReportedForGameCode) {
    Feed(TouchPhase::Began, At(0, 0));
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // The press is ended before the next one begins, so the second check sees a fresh touch over
    // empty canvas.
    Feed(TouchPhase::Ended, At(0, 0));
    Feed(TouchPhase::Began, At(0, 700));
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    Feed(TouchPhase::Ended, At(0, 700));
}

// A game-side behaviour that follows drags (like a letter tile), logging what it receives.
class DragProbe : public Behaviour,
                  public IPointerDownHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    void OnPointerDown(PointerEventData& d) override { log += "down" + std::to_string(d.pointerId) + ";"; }
    void OnBeginDrag(PointerEventData& d) override {
        log += "begin;";
        pressedAt = d.pressPosition;
    }
    void OnDrag(PointerEventData& d) override {
        log += "drag;";
        // Summing the deltas lets a test check the whole distance, however many moves it was split
        // into.
        moved += d.delta;
    }
    void OnEndDrag(PointerEventData& d) override {
        log += "end;";
        // Records what lay under the pointer at the moment of release, which is how a drop target
        // is found.
        endedOver = d.pointerCurrentRaycast;
    }
    std::string log;
    Vector2 pressedAt, moved;
    GameObject* endedOver = nullptr;
};

using RaycastDispatch = UiTest;

TEST_F(RaycastDispatch, DragEventsGoToTheFirstHandlerUpTheTree) {
    Image* tile = ImageBox("tile", root, {0, 0}, {100, 100});
    auto* probe = tile->gameObject()->AddComponent<DragProbe>();
    Image* face = ImageBox("face", tile->transform(), {0, 0}, {80, 80});  // hit first, handles nothing
    Image* slot = ImageBox("slot", root, {0, 300}, {100, 100});
    slot->transform()->SetAsFirstSibling();

    Drag(At(0, 0), At(0, 300), 4);
    // Four move steps give four drag events, with the begin event sent once before them. The face
    // takes the hit but has no handlers, so everything goes to the tile above it in the tree.
    EXPECT_EQ(probe->log, "down0;begin;drag;drag;drag;drag;end;");
    EXPECT_EQ(probe->pressedAt, At(0, 0));
    EXPECT_NEAR(probe->moved.y, 300, 1e-3f);
    // The probe only logs and never moves the tile, so the slot at y = 300 is uncovered when the
    // pointer is released.
    EXPECT_EQ(probe->endedOver, slot->gameObject());
    EXPECT_EQ(EventSystem::Get().TopmostAt(At(0, 0)), face->gameObject());
}

TEST_F(RaycastDispatch, EachPointerKeepsItsOwnPress) {
    Image* a = ImageBox("a", root, {-300, 0}, {200, 200});
    Image* b = ImageBox("b", root, {300, 0}, {200, 200});
    std::string clicks;
    a->gameObject()->AddComponent<Button>()->onClick.Add([&] { clicks += "a"; });
    b->gameObject()->AddComponent<Button>()->onClick.Add([&] { clicks += "b"; });
    // Both presses arrive within one frame and must be tracked separately by pointer id.
    Input::FeedPointer(1, TouchPhase::Began, At(-300, 0));
    Input::FeedPointer(2, TouchPhase::Began, At(300, 0));
    Step();
    Input::FeedPointer(2, TouchPhase::Ended, At(300, 0));
    Input::FeedPointer(1, TouchPhase::Ended, At(300, 0));  // finger 1 slid onto b: no click
    Step();
    // A click needs press and release on the same button. Finger 2 does that on b; finger 1
    // pressed a and released over b, so neither button gets a click from it.
    EXPECT_EQ(clicks, "b");
}

struct TransformedCase {
    const char* name;
    float rotation;
    Vector2 scale;
    Vector2 point;  // relative to the button's centre
    bool hit;
};

// Each case states whether a point relative to the centre should hit. In the button's own space
// the limits are 100 along and 25 across: at 45 degrees (60, 60) lies 84.9 along the long axis and
// hits, while (60, -60) lies 84.9 across it and misses. At scale 2, (190, 45) maps back to (95,
// 22.5), just inside.
class RaycastTransformed : public UiTest, public ::testing::WithParamInterface<TransformedCase> {};

// A 200x50 button at the canvas centre, rotated and scaled about its centre.
TEST_P(RaycastTransformed, HitTestUsesTheInverseWorldMatrix) {
    const TransformedCase& c = GetParam();
    Image* img = ImageBox("button", root, {0, 0}, {200, 50});
    img->transform()->SetLocalEulerAngles({0, 0, c.rotation});
    img->transform()->SetLocalScale({c.scale.x, c.scale.y, 1});
    int clicks = 0;
    img->gameObject()->AddComponent<Button>()->onClick.Add([&] { clicks++; });
    Tap(At(c.point.x, c.point.y));
    EXPECT_EQ(clicks, c.hit ? 1 : 0);
    // The direct query must agree with the click. At zero scale the matrix has no inverse, and the
    // expected answer is no hit, even at the centre.
    EXPECT_EQ(EventSystem::Get().TopmostAt(At(c.point.x, c.point.y)) != nullptr, c.hit);
}

INSTANTIATE_TEST_SUITE_P(
    RaycastTransformed, RaycastTransformed,
    ::testing::Values(TransformedCase{"plain_inside", 0, {1, 1}, {90, 20}, true},
                      TransformedCase{"plain_outside", 0, {1, 1}, {0, 40}, false},
                      TransformedCase{"rotated_now_tall", 90, {1, 1}, {0, 90}, true},
                      TransformedCase{"rotated_no_longer_wide", 90, {1, 1}, {90, 0}, false},
                      TransformedCase{"rotated_45_on_diagonal", 45, {1, 1}, {60, 60}, true},
                      TransformedCase{"rotated_45_off_diagonal", 45, {1, 1}, {60, -60}, false},
                      TransformedCase{"scaled_up", 0, {2, 2}, {190, 45}, true},
                      TransformedCase{"scaled_down", 0, {0.5f, 0.5f}, {60, 0}, false},
                      TransformedCase{"scaled_to_nothing", 0, {0, 0}, {0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
