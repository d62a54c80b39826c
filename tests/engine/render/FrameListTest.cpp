// The recorded frame: a window skips frames that look like the one it shows, and draws that
// later opaque ones hide are dropped without changing a pixel.
#include "RenderTestKit.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Mask.h"

using namespace engine;
using namespace engine::rendertest;

namespace {

class FrameListTest : public RenderTest {};

TEST_F(FrameListTest, OnlyAChangedFrameIsDrawnAgain) {
    Image* box = Solid("Box", nullptr, {0, 0}, {50, 50}, Color{1, 0, 0, 1});
    EXPECT_TRUE(renderer->DrawFrameIfChanged());
    EXPECT_FALSE(renderer->DrawFrameIfChanged()) << "nothing moved";

    box->SetColor(Color{0, 0, 1, 1});
    EXPECT_TRUE(renderer->DrawFrameIfChanged());
    EXPECT_EQ(At(0, 0), (Rgba{0, 0, 255, 255}));

    box->rectTransform()->SetAnchoredPosition({10, 0});
    EXPECT_TRUE(renderer->DrawFrameIfChanged());
    EXPECT_FALSE(renderer->DrawFrameIfChanged());

    renderer->Invalidate();
    EXPECT_TRUE(renderer->DrawFrameIfChanged()) << "an exposed window is drawn whatever happened";
    Draw();  // a screenshot's frame is not what the window shows
    EXPECT_TRUE(renderer->DrawFrameIfChanged());
}

// A small change redraws only its part of the screen, and the picture is the one a whole
// redraw makes: under and over the changed draw, inside masks, for moves and recolours.
TEST_F(FrameListTest, ASmallChangeRedrawsOnlyItsPartAndThePictureIsWhole) {
    Solid("Back", nullptr, {0, 0}, {200, 400}, Color{0.2f, 0.3f, 0.4f, 1});
    Image* blink = Solid("Blink", nullptr, {40, 100}, {20, 20}, Color{1, 0, 0, 1});
    Solid("Over", nullptr, {45, 100}, {20, 40}, Color{0, 1, 0, 0.5f});
    Image* turned = Solid("Turned", nullptr, {-50, -100}, {30, 30}, Color{1, 1, 0, 1});
    turned->transform()->SetLocalEulerAngles({0, 0, 30});
    auto snapshot = [&] { return Sample(3); };
    ASSERT_TRUE(renderer->DrawFrameIfChanged());
    EXPECT_EQ(renderer->lastDrawnArea().w, kW);

    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"recolour", [&] { blink->SetColor(Color{0, 0, 1, 1}); }},
        {"move", [&] { blink->rectTransform()->SetAnchoredPosition({30, 90}); }},
        {"turn", [&] { turned->transform()->SetLocalEulerAngles({0, 0, 50}); }},
    };
    for (const Step& step : steps) {
        step.change();
        ASSERT_TRUE(renderer->DrawFrameIfChanged()) << step.what;
        SDL_Rect area = renderer->lastDrawnArea();
        EXPECT_LT(area.w * area.h, kW * kH / 10) << step.what;
        std::vector<Rgba> partial = snapshot();
        Draw();  // the whole frame from nothing
        EXPECT_EQ(partial, snapshot()) << step.what;
        ASSERT_TRUE(renderer->DrawFrameIfChanged()) << "after a screenshot's frame the target is drawn again";
    }
}

// A stretched copy (the middle of a 9-sliced panel) that only just reaches into the changed
// part must still be drawn there as a whole redraw draws it: clipped to a few pixels, the
// software renderer rounds its source to nothing and leaves a dark sliver. Behind an open
// panel a wiggling button makes such a change every frame.
TEST_F(FrameListTest, AStretchedDrawAtTheEdgeOfTheChangedPartIsWhole) {
    auto frame = Sprite::FromSvgText("frame", R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">
        <rect width="30" height="30" fill="#ff0000"/><rect x="10" y="10" width="10" height="10" fill="#ffffff"/></svg>)");
    ASSERT_NE(frame, nullptr);
    frame->SetBorder({10, 10, 10, 10});
    Solid("Back", nullptr, {0, 0}, {200, 400}, Color{0.1f, 0.1f, 0.2f, 1});
    Image* panel = Solid("Panel", nullptr, {0, 0}, {180, 140}, Color::white());
    panel->SetSprite(frame);
    panel->SetType(Image::Type::Sliced);
    // Translucent, so what lies under it shows: its left edge is outside the panel's middle,
    // its right edge a pixel or two into it, on every side in turn.
    Image* wiggle = Solid("Wiggle", nullptr, {-20, 0}, {8, 8}, Color{0, 0, 1, 0.5f});
    ASSERT_TRUE(renderer->DrawFrameIfChanged());
    struct Case {
        Vector2 at;
    } cases[] = {{{-83, 0}}, {{-82, 30}}, {{83, -10}}, {{0, 63}}, {{15, -62}}, {{-83, 63}}, {{-93, 0}}};
    for (const Case& c : cases) {
        wiggle->rectTransform()->SetAnchoredPosition(c.at);
        ASSERT_TRUE(renderer->DrawFrameIfChanged());
        SDL_Rect area = renderer->lastDrawnArea();
        ASSERT_LT(area.w * area.h, kW * kH / 3) << "a partial redraw at " << c.at.x << "," << c.at.y;
        std::vector<Rgba> partial;
        for (float y = c.at.y - 8; y < c.at.y + 8; y++)
            for (float x = c.at.x - 8; x < c.at.x + 8; x++) partial.push_back(At(x, y));
        Draw();
        size_t i = 0;
        for (float y = c.at.y - 8; y < c.at.y + 8; y++)
            for (float x = c.at.x - 8; x < c.at.x + 8; x++, i++)
                ASSERT_EQ(partial[i], At(x, y)) << "at " << x << "," << y << " with the box at " << c.at.x << ","
                                                << c.at.y;
        ASSERT_TRUE(renderer->DrawFrameIfChanged());
    }
}

// Two small things changing far apart redraw two small rects, not the box around both;
// a draw that comes or goes (something drifting off the screen) keeps the redraw partial.
// Either way the picture is the one a whole redraw makes.
TEST_F(FrameListTest, FarApartChangesAndDrawsThatComeOrGoRedrawOnlyTheirPlaces) {
    Solid("Back", nullptr, {0, 0}, {200, 400}, Color{0.2f, 0.3f, 0.4f, 1});
    Image* top = Solid("Top", nullptr, {-80, 180}, {10, 10}, Color{1, 0, 0, 1});
    Image* bottom = Solid("Bottom", nullptr, {80, -180}, {10, 10}, Color{0, 1, 0, 1});
    Image* drifter = Solid("Drifter", nullptr, {0, 0}, {10, 10}, Color{1, 1, 0, 1});
    auto snapshot = [&] { return Sample(2); };
    ASSERT_TRUE(renderer->DrawFrameIfChanged());
    struct Step {
        const char* what;
        std::function<void()> change;
        size_t rects;
    } steps[] = {
        {"two corners", [&] { top->SetColor(Color{0, 0, 1, 1}); bottom->SetColor(Color{1, 0, 1, 1}); }, 2},
        {"off the screen", [&] { drifter->rectTransform()->SetAnchoredPosition({0, 500}); }, 1},
        {"back on", [&] { drifter->rectTransform()->SetAnchoredPosition({5, 0}); }, 1},
    };
    for (const Step& step : steps) {
        step.change();
        ASSERT_TRUE(renderer->DrawFrameIfChanged()) << step.what;
        EXPECT_EQ(renderer->lastDrawnAreas().size(), step.rects) << step.what;
        int64_t drawn = 0;
        for (const SDL_Rect& r : renderer->lastDrawnAreas()) drawn += int64_t{r.w} * r.h;
        EXPECT_LT(drawn, kW * kH / 20) << step.what;
        std::vector<Rgba> partial = snapshot();
        Draw();
        EXPECT_EQ(partial, snapshot()) << step.what;
        ASSERT_TRUE(renderer->DrawFrameIfChanged());
    }
}

// Only changes under an ambient object (background motion) let the window wait for the
// ambient rate; any other change counts as motion at full rate.
TEST_F(FrameListTest, AChangeIsAmbientOnlyWhenAllOfItLiesUnderAmbientObjects) {
    RectTransform* sky = Box("Sky", nullptr, {0, 100}, {200, 200});
    sky->gameObject()->SetAmbient(true);
    Image* star = Solid("Star", sky, {0, 0}, {6, 6}, Color::white());
    Image* button = Solid("Button", nullptr, {0, -100}, {40, 20}, Color{1, 0, 0, 1});
    ASSERT_TRUE(renderer->DrawFrameIfChanged());
    EXPECT_FALSE(renderer->lastChangeWasAmbient()) << "a first frame is no background motion";
    star->rectTransform()->SetAnchoredPosition({3, 0});
    ASSERT_TRUE(renderer->DrawFrameIfChanged());
    EXPECT_TRUE(renderer->lastChangeWasAmbient());
    star->rectTransform()->SetAnchoredPosition({6, 0});
    button->SetColor(Color{0, 1, 0, 1});
    ASSERT_TRUE(renderer->DrawFrameIfChanged());
    EXPECT_FALSE(renderer->lastChangeWasAmbient()) << "the button changed too";
    star->rectTransform()->SetAnchoredPosition({0, 300});  // drifts out of sight
    ASSERT_TRUE(renderer->DrawFrameIfChanged());
    EXPECT_TRUE(renderer->lastChangeWasAmbient());
}

TEST_F(FrameListTest, DrawsUnderAnOpaqueBoxAreDroppedAndThePictureStays) {
    Solid("Under", nullptr, {0, 0}, {40, 40}, Color{0, 1, 0, 1});
    Solid("Mask", nullptr, {0, 0}, {200, 400}, Color{0, 0, 0, 0.5f});
    Image* panel = Solid("Panel", nullptr, {0, 0}, {120, 200}, Color{0.2f, 0.4f, 0.6f, 1});
    Image* glass = Solid("Glass", nullptr, {0, 0}, {20, 20}, Color{1, 1, 1, 0.5f});

    Draw(Color{0.8f, 0.8f, 0.8f, 1});
    EXPECT_GE(renderer->lastCulledCalls(), 1) << "the box under the panel";
    Rgba panelPixel = At(50, 90), masked = At(80, 150), glassPixel = At(0, 0);
    EXPECT_EQ(panelPixel, (Rgba{51, 102, 153, 255}));
    EXPECT_NEAR(glassPixel.r, (51 + 255) / 2, 1) << "a translucent draw on top still blends";

    // The same picture with nothing to drop.
    panel->SetColor(Color{0.2f, 0.4f, 0.6f, 0.99f});
    Draw(Color{0.8f, 0.8f, 0.8f, 1});
    EXPECT_EQ(renderer->lastCulledCalls(), 0);
    EXPECT_EQ(At(80, 150), masked) << "the mask keeps its uncovered parts, blended once";
    EXPECT_EQ(At(-99, -199), masked);
    (void)glass;
}

TEST_F(FrameListTest, AClipLimitsWhatADrawHides) {
    // An opaque box clipped to a strip hides only the strip.
    Solid("Under", nullptr, {0, 0}, {40, 40}, Color{0, 1, 0, 1});
    RectTransform* strip = Box("Strip", nullptr, {0, 50}, {200, 20});
    strip->gameObject()->AddComponent<RectMask2D>();
    Solid("Cover", strip, {0, -50}, {200, 400}, Color{1, 0, 0, 1});
    Draw();
    EXPECT_EQ(renderer->lastCulledCalls(), 0);
    EXPECT_EQ(At(0, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(0, 50), (Rgba{255, 0, 0, 255}));
}

TEST_F(FrameListTest, AReplayDrawsTheSamePicture) {
    Solid("A", nullptr, {-20, 0}, {50, 50}, Color{1, 0, 0, 0.5f});
    Solid("B", nullptr, {20, 0}, {50, 50}, Color{0, 0, 1, 1});
    Draw();
    Rgba a = At(-30, 0), b = At(30, 0);
    renderer->ReplayLastFrame();
    EXPECT_EQ(At(-30, 0), a);
    EXPECT_EQ(At(30, 0), b);
}

}  // namespace

namespace {

TEST(WindowRenderer, OpenGlThatDrawsOnTheCpuIsRecognised) {
    struct Case {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Renderer::IsSoftwareGl(c.name), c.software) << c.name;
}

}  // namespace

namespace {

using TurnedSprite = engine::rendertest::RenderTest;

// A white bar across a round sprite that looks the same every half turn.
constexpr const char* kBarSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <!-- sprite-symmetry: 180 -->
  <rect x="0" y="40" width="100" height="20" fill="#fff"/></svg>)";

TEST_F(TurnedSprite, ASymmetricSpriteTurnsLikeAnyOther) {
    auto bar = Sprite::FromSvgText("bar", kBarSvg);
    ASSERT_NE(bar, nullptr);
    Image* image = Solid("Bar", nullptr, {0, 0}, {100, 100}, Color::white());
    image->SetSprite(bar);
    auto white = [](Rgba c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    struct Case {
        float degrees;
        bool upright;  // the bar stands up
    } cases[] = {{0, false}, {90, true}, {270, true}, {180, false}, {-90, true}, {450, true}};
    for (const auto& c : cases) {
        image->transform()->SetLocalEulerAngles({0, 0, c.degrees});
        Draw();
        EXPECT_EQ(white(At(0, 40)), c.upright) << c.degrees;
        EXPECT_EQ(white(At(40, 0)), !c.upright) << c.degrees;
        EXPECT_TRUE(white(At(0, 0))) << c.degrees;
    }
    // Turned by 45: the bar runs from the lower left to the upper right.
    image->transform()->SetLocalEulerAngles({0, 0, 45});
    Draw();
    EXPECT_TRUE(white(At(25, 25)));
    EXPECT_FALSE(white(At(-25, 25)));
    // The turned copies are kept per step, so turning again costs no new raster.
    size_t textures = renderer->spriteCacheCount();
    Draw();
    EXPECT_EQ(renderer->spriteCacheCount(), textures);
}

}  // namespace

namespace {

using ScaledSprite = engine::rendertest::RenderTest;

TEST_F(ScaledSprite, AScaleTweenDrawsOneRasterScaled) {
    auto bar = Sprite::FromSvgText("bar", kBarSvg);
    ASSERT_NE(bar, nullptr);
    Image* image = Solid("Bar", nullptr, {0, 0}, {100, 100}, Color::white());
    image->SetSprite(bar);
    // A squash and a pop-in, every frame a new size.
    for (int i = 0; i <= 40; i++) {
        float t = i / 40.0f;
        image->transform()->SetLocalScale({0.2f + 0.9f * t, 1.0f - 0.1f * t, 1});
        Draw();
    }
    EXPECT_EQ(renderer->spriteCacheCount(), 1u) << "one raster, at rest size";
    image->transform()->SetLocalScale({1, 1, 1});
    Draw();
    EXPECT_EQ(renderer->spriteCacheCount(), 1u) << "at rest it is the exact one";
    image->transform()->SetLocalScale({2, 2, 1});
    Draw();
    EXPECT_EQ(renderer->spriteCacheCount(), 2u) << "a real zoom stays sharp";
}

}  // namespace

namespace {

using TextureLife = engine::rendertest::RenderTest;

// A tinted, translucent, stretched copy (a plate over the board) is prepared once it stays:
// its picture stays the one SDL's own modulated draw makes, to a few levels of rounding.
// A sprite no longer drawn gives its texture back after a while; one still drawn keeps it.
TEST_F(TextureLife, PreparedCopiesLookTheSameAndUnusedTexturesGo) {
    auto bar = Sprite::FromSvgText("bar", kBarSvg);
    auto square = Sprite::FromSvgText("square", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">
        <rect width="20" height="20" fill="#40c0ff"/></svg>)");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(square, nullptr);
    Solid("Back", nullptr, {0, 0}, {200, 400}, Color{0.6f, 0.2f, 0.1f, 1});
    Image* plate = Solid("Plate", nullptr, {0, 40}, {120, 90}, Color{0.5f, 1, 0.7f, 0.4f});
    plate->SetSprite(bar);
    plate->transform()->SetLocalScale({1.1f, 0.9f, 1});
    Image* gone = Solid("Gone", nullptr, {0, -120}, {60, 60}, Color::white());
    gone->SetSprite(square);
    Draw();
    std::vector<Rgba> first;
    for (float y = -10; y < 90; y += 3)
        for (float x = -66; x < 66; x += 3) first.push_back(At(x, y));
    for (int i = 0; i < 3; i++) Draw();
    size_t k = 0;
    for (float y = -10; y < 90; y += 3)
        for (float x = -66; x < 66; x += 3, k++) {
            Rgba now = At(x, y), was = first[k];
            for (int c = 0; c < 4; c++)
                ASSERT_NEAR((&now.r)[c], (&was.r)[c], 8) << "at " << x << "," << y;
        }
    ASSERT_EQ(renderer->spriteCacheCount(), 2u);
    gone->gameObject()->SetActive(false);
    for (int i = 0; i < 300; i++) Draw();
    EXPECT_EQ(renderer->spriteCacheCount(), 1u) << "the hidden square's texture went, the plate's stayed";
    gone->gameObject()->SetActive(true);
    Draw();
    EXPECT_EQ(At(0, -120), (Rgba{0x40, 0xc0, 0xff, 255})) << "and comes back when drawn again";
}

}  // namespace

namespace {

using Backdrop = engine::rendertest::RenderTest;

// Something moving over a still, layered picture, frame after frame, redraws its places
// from a backdrop of what lies under it; the picture stays the one a whole redraw makes,
// also when a draw under the mover changes (the backdrop is then drawn anew) and when the
// mover goes under something else.
TEST_F(Backdrop, SteadyMotionOverAStillPictureLooksAsAWholeRedraw) {
    Solid("Back", nullptr, {0, 0}, {200, 400}, Color{0.2f, 0.3f, 0.4f, 1});
    Image* far = Solid("Far", nullptr, {-80, -180}, {8, 8}, Color{1, 1, 0, 1});
    Image* plate = Solid("Plate", nullptr, {0, 0}, {100, 120}, Color{1, 1, 1, 0.3f});
    Image* mover = Solid("Mover", nullptr, {-40, 0}, {16, 16}, Color{1, 0.5f, 0, 0.8f});
    Image* over = Solid("Over", nullptr, {40, 60}, {30, 30}, Color{0, 1, 0, 0.5f});
    auto snapshot = [&] { return Sample(2); };
    ASSERT_TRUE(renderer->DrawFrameIfChanged());
    Image* panel = Solid("Panel", nullptr, {0, 0}, {190, 390}, Color{0.9f, 0.9f, 1, 0.6f});
    panel->gameObject()->SetActive(false);
    struct Step {
        const char* what;
        std::function<void(int)> change;
        bool small = true;  // redrawn in part
    } steps[] = {
        {"moving over the plate", [&](int i) { mover->rectTransform()->SetAnchoredPosition({-40.0f + 3 * i, 0}); }},
        {"the plate under it recoloured", [&](int i) {
             mover->rectTransform()->SetAnchoredPosition({-10.0f + 3 * i, 10});
             if (i == 4) plate->SetColor(Color{1, 0.8f, 0.8f, 0.4f});
         }},
        {"a draw far under it coming and going", [&](int i) {
             mover->rectTransform()->SetAnchoredPosition({20.0f + i, 10});
             far->gameObject()->SetActive(i % 3 != 0);
         }},
        {"moving under another draw", [&](int i) { mover->rectTransform()->SetAnchoredPosition({30.0f + i, 50.0f + i}); }},
        {"something over it changing too", [&](int i) {
             mover->rectTransform()->SetAnchoredPosition({10.0f - i, 40});
             over->SetColor(Color{0, 1, static_cast<float>(i) / 10, 0.5f});
         }},
        {"a big panel growing over everything", [&](int i) {
             panel->gameObject()->SetActive(true);
             panel->transform()->SetLocalScale({0.5f + 0.05f * i, 0.5f + 0.05f * i, 1});
         }, false},
    };
    for (const Step& step : steps) {
        for (int i = 0; i < 10; i++) {
            step.change(i + 1);
            ASSERT_TRUE(renderer->DrawFrameIfChanged()) << step.what << " " << i;
            SDL_Rect area = renderer->lastDrawnArea();
            if (step.small) {
                ASSERT_LT(area.w * area.h, kW * kH / 3) << step.what << " " << i;
            }
        }
        std::vector<Rgba> partial = snapshot();
        Draw();
        EXPECT_EQ(partial, snapshot()) << step.what;
        ASSERT_TRUE(renderer->DrawFrameIfChanged());
    }
}

}  // namespace
