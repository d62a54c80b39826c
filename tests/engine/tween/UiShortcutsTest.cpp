/*
 * Runs the component shortcuts inside a stepped Runtime, checking the values they reach, what they
 * leave alone and how they stop. SetUp creates the runtime first and then one panel that carries
 * all the components, so several tweens can work on the same object. Frames steps the whole
 * runtime by 0.125 s at a time instead of calling the tween manager directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TweenTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using tweentest::Counter;

namespace {

class TweenUi : public ::testing::Test {
protected:
    void SetUp() override {
        rt = std::make_unique<Runtime>();
        go = GameObject::CreateUI("panel");
        image = go->AddComponent<Image>();
        group = go->AddComponent<CanvasGroup>();
        // The cast gives null if the panel's transform is of another type; the first test asserts
        // that it is not.
        rect = dynamic_cast<RectTransform*>(go->transform());
    }
    void Frames(int n) {
        for (int i = 0; i < n; i++) rt->Step(0.125f);
    }

    std::unique_ptr<Runtime> rt;
    GameObject* go = nullptr;
    Image* image = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* rect = nullptr;
};

}  // namespace

TEST_F(TweenUi, EachShortcutReachesItsEndValue) {
    ASSERT_NE(rect, nullptr);
    image->SetColor(Color(1, 1, 1, 1));
    image->SetFillAmount(0);
    group->SetAlpha(1);
    DOColor(image, Color(0, 0.5f, 1, 1), 0.5f)->SetEase(Ease::Linear);
    DOFillAmount(image, 0.75f, 0.5f);
    DOFade(group, 0, 0.5f);
    DOAnchorPos(rect, {40, -20}, 0.5f);
    DOSizeDelta(rect, {300, 120}, 0.5f);
    Frames(2);
    // Half-way, green has gone from 1 to 0.75 on its way to 0.5.
    EXPECT_NEAR(image->color().g, 0.75f, 1e-5f);
    Frames(2);
    EXPECT_EQ(image->color(), Color(0, 0.5f, 1, 1));
    EXPECT_EQ(image->fillAmount(), 0.75f);
    EXPECT_EQ(group->alpha(), 0);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{40, -20}));
    EXPECT_EQ(rect->sizeDelta(), (Vector2{300, 120}));
}

TEST_F(TweenUi, FadeTouchesOnlyTheAlpha) {
    image->SetColor(Color(0.2f, 0.4f, 0.6f, 1));
    DOFade(image, 0, 0.5f);
    Frames(1);
    // This zeroes green and keeps the alpha reached so far. A fade that wrote back a whole colour
    // remembered from its start would bring the 0.4 green back.
    image->SetColor(image->color() * Color(1, 0, 1, 1));  // a colour change mid-fade
    Frames(4);
    EXPECT_EQ(image->color(), Color(0.2f, 0, 0.6f, 0));
}

TEST_F(TweenUi, AnchorAxesSeparately) {
    rect->SetAnchoredPosition({5, 5});
    DOAnchorPosX(rect, 50, 0.5f);
    // Y finishes after two frames while X runs for four, so each tween must leave the other axis
    // as it finds it.
    DOAnchorPosY(rect, -50, 0.25f);
    Frames(4);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{50, -50}));
}

TEST_F(TweenUi, DestroyedComponentStopsItsTweenAtOnce) {
    Counter updates, done;
    DOFade(image, 0, 1)->OnUpdate(updates.Fn())->OnComplete(done.Fn());
    Frames(2);
    Destroy(image);  // a component is marked destroyed at once, freed at the end of the frame
    // Twelve frames exceed the 1 s fade, so a surviving tween would have completed by now.
    Frames(10);
    EXPECT_EQ(updates.n, 2);
    EXPECT_EQ(done.n, 0);
}

TEST_F(TweenUi, KillByComponentAndByRectTransform) {
    DOFade(group, 0, 1);
    DOAnchorPos(rect, {1, 1}, 1);
    DOScale(rect, 2, 1);
    Frames(1);
    EXPECT_EQ(DOKill(group), 1);
    EXPECT_EQ(DOKill(rect), 2);  // the transform shortcuts and the rect ones share the target
    EXPECT_EQ(DOTween::TotalActiveTweens(), 0);
}
