// A widget the renderer has never heard of draws, clips and is skipped like the built-in
// ones: the renderer only asks Drawables, through DrawContext.
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::rendertest;

namespace {

constexpr Rgba kGreen{0, 255, 0, 255};

bool Near(Rgba a, Rgba b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Two solid squares side by side, in its own local units.
class Domino : public Drawable {
public:
    float alpha = 1;
    void Draw(DrawContext& context, const Affine2D& m) const override {
        context.DrawSprite(nullptr, m, {-20, -10, 20, 20}, Color(1, 0, 0, alpha));
        context.DrawSprite(nullptr, m, {0, -10, 20, 20}, Color(0, 0, 1, alpha));
    }
};

// Clips its subtree to `clip` (screen pixels, y up) and then, if told, gives up on it.
class Window : public Drawable {
public:
    Rect clip;
    Rect second;  // a later clip on the same object, which must not count
    bool giveUp = false;
    bool PrepareDraw(DrawContext& context) const override {
        if (!context.ClipTo(clip)) return false;
        if (second.width > 0) context.ClipTo(second);
        return !giveUp;
    }
};

// A tree handed to the renderer by a source of its own, not a canvas: twice the screen's scale.
GameObject* gLooseRoot = nullptr;
void LooseRoots(std::vector<DrawRoot>& out) {
    if (gLooseRoot) out.push_back({gLooseRoot, 2});
}

class RenderDrawable : public RenderTest {
protected:
    // The screen rect (pixels, y up) of a centre-relative box.
    static Rect Screen(float x, float y, float w, float h) {
        return {kW / 2 + x - w / 2, kH / 2 + y - h / 2, w, h};
    }
};

TEST_F(RenderDrawable, AWidgetOfItsOwnDrawsThroughTheContext) {
    auto* domino = Box("domino", nullptr, {0, 0}, {40, 20})->gameObject()->AddComponent<Domino>();
    Draw();
    EXPECT_EQ(At(-10, 0), kRed);
    EXPECT_EQ(At(10, 0), kBlue);
    EXPECT_EQ(At(0, 15), kBlack);
    // It moves with its object, and a disabled one draws nothing.
    domino->transform()->SetLocalPosition({50, 0, 0});
    Draw();
    EXPECT_EQ(At(40, 0), kRed);
    EXPECT_EQ(At(-10, 0), kBlack);
    domino->SetEnabled(false);
    Draw();
    EXPECT_EQ(At(40, 0), kBlack);
}

TEST_F(RenderDrawable, AnyTreeHandedInDrawsOnceAtItsScaleOverTheCanvases) {
    Solid("under", nullptr, {0, 0}, {200, 400}, Color::white());
    GameObject* loose = GameObject::Create("loose");
    loose->transform()->SetLocalPosition({50, 100, 0});  // the screen's centre at scale 2
    loose->AddComponent<Domino>()->alpha = 0.5f;         // drawn twice, it would be darker
    gLooseRoot = loose;
    Runtime::Current().Service<DrawRoots>().AddSource(&LooseRoots);
    Runtime::Current().Service<DrawRoots>().AddSource(&LooseRoots);  // a second time counts once
    Draw();
    gLooseRoot = nullptr;
    // Half red and half blue over the white canvas, each half 40 pixels wide.
    EXPECT_TRUE(Near(At(-30, 0), {255, 128, 128, 255})) << At(-30, 0);
    EXPECT_TRUE(Near(At(30, 15), {128, 128, 255, 255})) << At(30, 15);
    EXPECT_EQ(At(45, 0), kWhite);
    EXPECT_EQ(At(0, 25), kWhite);
}

TEST_F(RenderDrawable, ItsClipHoldsForTheSubtreeAndOnlyTheFirstCounts) {
    RectTransform* frame = Box("frame", nullptr, {0, 0}, {60, 60});
    auto* window = frame->gameObject()->AddComponent<Window>();
    window->clip = Screen(0, 0, 60, 60);
    window->second = Screen(0, 0, 200, 200);
    Solid("inside", frame, {0, 0}, {160, 160}, Color::white());
    Solid("after", nullptr, {0, 100}, {160, 20}, Color::green());
    Draw();
    EXPECT_EQ(At(29, 29), kWhite);
    EXPECT_EQ(At(35, 0), kBlack);
    EXPECT_EQ(At(70, 100), kGreen);  // a later sibling is not clipped
}

TEST_F(RenderDrawable, GivingUpSkipsTheSubtreeAndLeavesNoClipBehind) {
    struct Case {
        const char* what;
        Rect clip;
        bool giveUp;
    };
    const Case cases[] = {
        {"a clip with nothing inside", Screen(0, 0, 0, 0), false},
        {"a clip, then no drawing", Screen(0, 0, 60, 60), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* frame = Box("frame", nullptr, {0, 0}, {60, 60});
        auto* window = frame->gameObject()->AddComponent<Window>();
        window->clip = c.clip;
        window->giveUp = c.giveUp;
        frame->gameObject()->AddComponent<Domino>();  // on the object itself
        Solid("inside", frame, {0, 0}, {160, 160}, Color::white());
        Image* after = Solid("after", nullptr, {0, 100}, {160, 20}, Color::green());
        Draw();
        EXPECT_EQ(At(0, 0), kBlack);
        EXPECT_EQ(At(-10, 0), kBlack);
        EXPECT_EQ(At(70, 100), kGreen);
        frame->gameObject()->SetActive(false);
        after->gameObject()->SetActive(false);
    }
}

TEST_F(RenderDrawable, AnOutlineGoesUnderTheImageAndFollowsItsAlpha) {
    Image* image = Solid("image", nullptr, {0, 0}, {20, 20}, Color::red());
    auto* outline = image->gameObject()->AddComponent<Outline>();
    outline->SetEffectColor(Color(0, 0, 1));
    outline->SetEffectDistance({4, -4});
    Draw();
    EXPECT_EQ(At(0, 0), kRed);    // the image on top
    EXPECT_EQ(At(12, 0), kBlue);  // the copies around it
    EXPECT_EQ(At(-13, 12), kBlue);
    EXPECT_EQ(At(15, 0), kBlack);
    // Half the image's alpha: a corner only one copy covers is half as strong.
    image->SetColor(Color(1, 0, 0, 0.5f));
    Draw();
    Rgba corner = At(12, 12);
    EXPECT_EQ(corner.r, 0);
    EXPECT_NEAR(corner.b, 128, 3);
    outline->SetUseGraphicAlpha(false);
    Draw();
    EXPECT_EQ(At(12, 12), kBlue);
    // A disabled outline draws nothing.
    outline->SetEnabled(false);
    Draw();
    EXPECT_EQ(At(12, 0), kBlack);
}

}  // namespace
