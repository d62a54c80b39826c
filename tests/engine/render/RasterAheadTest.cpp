// Sprites rasterized on worker threads: a window's frame never waits for them, draws them
// as soon as they are ready, and draws them exactly as a frame that waited for them.
#include <SDL.h>

#include <vector>

#include "RenderTestKit.h"
#include "engine/res/Sprite.h"

using namespace engine;
using namespace engine::rendertest;

namespace {

// A soft gradient disc, so any difference in rasterizing shows in many pixels.
constexpr const char* kDiscSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80">
  <defs><radialGradient id="g"><stop offset="0" stop-color="#ffd54a"/><stop offset="1" stop-color="#ff3d7f"/>
  </radialGradient></defs><circle cx="40" cy="40" r="38" fill="url(#g)"/></svg>)svg";
// Rays that look the same every 30 degrees, turned in 2-degree steps as they spin.
constexpr const char* kRaysSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120">
  <!-- sprite-symmetry: 30 -->
  <g fill="#fff8c0"><rect x="55" y="0" width="10" height="120"/><rect x="0" y="55" width="120" height="10"/>
  <rect x="55" y="0" width="10" height="120" transform="rotate(30 60 60)"/>
  <rect x="55" y="0" width="10" height="120" transform="rotate(60 60 60)"/></g></svg>)svg";

class RasterAhead : public RenderTest {
protected:
    RasterAhead() {
        renderer->SetAsyncRasters(true);
        Solid("Back", nullptr, {0, 0}, {kW, kH}, Color{0.1f, 0.2f, 0.3f, 1});
    }

    // Frames as a window draws them while rasters are pending (the workers are real
    // threads); true when one of them drew.
    bool DrawWhilePending() {
        bool drew = false;
        for (int i = 0; i < 5000 && renderer->rastersPending(); i++) {
            SDL_Delay(1);
            drew |= renderer->DrawFrameIfChanged();
        }
        EXPECT_FALSE(renderer->rastersPending());
        return drew;
    }

    std::vector<Rgba> Pixels(Renderer& r) {
        SDL_Surface* s = r.ReadPixels();
        std::vector<Rgba> out;
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++) {
                Uint8 cr, cg, cb, ca;
                SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &cr, &cg, &cb,
                            &ca);
                out.push_back({cr, cg, cb, ca});
            }
        return out;
    }

    // The same scene drawn by a renderer that makes every raster in the frame.
    std::vector<Rgba> WaitedFor() {
        auto waited = Renderer::CreateOffscreen(kW, kH);
        waited->DrawFrame();
        return Pixels(*waited);
    }

    Image* Sprited(const char* name, const char* svg, Vector2 at, Vector2 size) {
        Image* image = Solid(name, nullptr, at, size, Color::white());
        image->SetSprite(Sprite::FromSvgText(name, svg));
        return image;
    }
};

TEST_F(RasterAhead, ASpriteIsDrawnOnceReadyAndAsAWaitingFrameDrawsIt) {
    // Upright and zoomed, turned (a symmetric sprite spinning), and the same disc twice: big
    // enough to go to the workers (a window's frame makes small ones itself).
    Sprited("Disc", kDiscSvg, {-20, 110}, {140, 140});
    Image* zoomed = Sprited("Zoomed", kDiscSvg, {30, -20}, {100, 100});
    zoomed->transform()->SetLocalScale({1.6f, 1.6f, 1});
    Image* rays = Sprited("Rays", kRaysSvg, {0, -130}, {120, 120});
    rays->transform()->SetLocalEulerAngles({0, 0, 14});

    // Nothing on screen yet: the first frame shows what it has, without waiting.
    EXPECT_TRUE(renderer->DrawFrameIfChanged());
    EXPECT_EQ(At(-20, 110), (Rgba{26, 51, 77, 255})) << "the disc is not rasterized yet";
    EXPECT_TRUE(renderer->rastersPending());

    EXPECT_TRUE(DrawWhilePending()) << "the frame is drawn again with the finished rasters";
    EXPECT_EQ(Pixels(*renderer), WaitedFor());
    EXPECT_NE(At(-20, 110), (Rgba{26, 51, 77, 255}));

    // Every turn of the rays was made with the first: spinning on wants no new raster.
    for (float degrees : {16.0f, 20.0f, 29.0f, 2.0f}) {
        rays->transform()->SetLocalEulerAngles({0, 0, degrees});
        EXPECT_TRUE(renderer->DrawFrameIfChanged()) << degrees;
        EXPECT_FALSE(renderer->rastersPending()) << degrees;
        EXPECT_EQ(Pixels(*renderer), WaitedFor()) << degrees;
    }
    EXPECT_FALSE(renderer->DrawFrameIfChanged()) << "a still frame stays still once all is made";
}

TEST_F(RasterAhead, AtANewSizeTheRasterBeforeStandsInUntilTheNewOneIsReady) {
    Image* disc = Sprited("Disc", kDiscSvg, {0, 60}, {140, 140});
    renderer->DrawFrameIfChanged();
    DrawWhilePending();
    // The window grows, or a zoom: the disc is wanted bigger.
    disc->rectTransform()->SetSizeDelta({180, 180});
    EXPECT_TRUE(renderer->DrawFrameIfChanged()) << "drawn at once, from the raster at the old size";
    EXPECT_NE(At(0, 140), (Rgba{26, 51, 77, 255})) << "the disc covers its new size";
    EXPECT_TRUE(renderer->rastersPending());
    EXPECT_TRUE(DrawWhilePending());
    EXPECT_EQ(Pixels(*renderer), WaitedFor());

    // Growing a pixel a frame, faster than rasters are made: the size it ends at is the
    // one drawn in the end.
    for (int side = 181; side <= 220; side++) {
        disc->rectTransform()->SetSizeDelta({static_cast<float>(side), static_cast<float>(side)});
        renderer->DrawFrameIfChanged();
    }
    DrawWhilePending();
    EXPECT_EQ(Pixels(*renderer), WaitedFor());
}

TEST_F(RasterAhead, AFrameMissingRastersKeepsTheScreenUntilTheyAreReady) {
    ASSERT_TRUE(renderer->DrawFrameIfChanged());
    // A small sprite (a sparkle, a button) is made in the frame that wants it.
    Sprited("Sparkle", kDiscSvg, {60, 150}, {24, 24});
    EXPECT_TRUE(renderer->DrawFrameIfChanged());
    EXPECT_FALSE(renderer->rastersPending());
    EXPECT_EQ(Pixels(*renderer), WaitedFor());
    std::vector<Rgba> before = Pixels(*renderer);
    // A panel opens over the screen, its dimming drawn at once, its sprite not rasterized yet.
    Solid("Dim", nullptr, {0, 0}, {kW, kH}, Color{0, 0, 0, 0.5f});
    Sprited("Panel", kDiscSvg, {0, 0}, {160, 160});
    EXPECT_FALSE(renderer->DrawFrameIfChanged()) << "no half-drawn frame on screen";
    EXPECT_EQ(Pixels(*renderer), before);
    EXPECT_TRUE(DrawWhilePending());
    EXPECT_EQ(Pixels(*renderer), WaitedFor());
}

}  // namespace
