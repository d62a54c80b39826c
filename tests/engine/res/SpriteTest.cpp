#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/res/Files.h"
#include "engine/res/Sprite.h"
#include "tests/engine/res/ResTestUtil.h"

using namespace engine;
using restest::AlphaAt;
using restest::PixelAt;
namespace fs = std::filesystem;

namespace {

// Red on the left half, nothing on the right: edges show whether rendering is crisp.
constexpr const char* kHalfSvg = R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <!-- sprite-border: 10 20 30 40 -->
  <rect x="0" y="0" width="50" height="100" fill="#ff0000"/>
</svg>)";

// Many cases here are refused on purpose, so the log is silenced for the length of a test.
class QuietLog : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
};

using SpriteSvg = QuietLog;

TEST_F(SpriteSvg, NativeSizeComesFromWidthHeightOrViewBox) {
    // Units and gaps follow CSS rules: 1in is 96 pixels, so 0.5in is 48. With a width of 50 and a
    // viewBox of 100 by 200, the height keeps the ratio, 50 * 200 / 100 = 100. Percentages have
    // nothing to refer to here, so the viewBox decides.
    struct Case {
        const char* attrs;
        int w, h;
    } cases[] = {
        {R"(width="64" height="32")", 64, 32},
        {R"(width="64px" height="32px" viewBox="0 0 8 4")", 64, 32},
        {R"(viewBox="0 0 10 20")", 10, 20},
        {R"(viewBox="5,5,30,15")", 30, 15},
        {R"(width="1in" height="0.5in")", 96, 48},
        {R"(width="50" viewBox="0 0 100 200")", 50, 100},
        {R"(width="100%" height="100%" viewBox="0 0 12 34")", 12, 34},
    };
    for (const auto& c : cases) {
        std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" )") + c.attrs +
                          R"(><rect width="1" height="1"/></svg>)";
        auto sprite = Sprite::FromSvgText("s", svg);
        ASSERT_NE(sprite, nullptr) << c.attrs;
        EXPECT_EQ(sprite->width(), c.w) << c.attrs;
        EXPECT_EQ(sprite->height(), c.h) << c.attrs;
        EXPECT_TRUE(sprite->isVector());
    }
}

TEST_F(SpriteSvg, RefusesTextThatIsNotASizedSvg) {
    // The first three are not SVG. The fourth has neither size nor viewBox, the fifth never closes
    // its tag, and the sixth is well formed but asks for a width of 100000.
    const char* cases[] = {
        "",
        "plain text",
        "<html><body/></html>",
        "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>",
        "<svg width=\"10\" height=\"10\"",
        "<svg width=\"100000\" height=\"10\"/>",
    };
    for (const char* svg : cases) EXPECT_EQ(Sprite::FromSvgText("bad", svg), nullptr) << svg;
}

TEST_F(SpriteSvg, RendersCrispAtEachRequestedSize) {
    auto sprite = Sprite::FromSvgText("half", kHalfSvg);
    ASSERT_NE(sprite, nullptr);
    struct Case {
        int w, h;
    } cases[] = {{40, 40}, {400, 400}, {300, 60}, {7, 90}};
    for (const auto& c : cases) {
        auto surface = sprite->Rasterize(c.w, c.h);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->w, c.w);
        ASSERT_EQ(surface->h, c.h);
        EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ARGB8888);
        // The red half ends at the middle of the drawing, so this column is where the edge falls
        // at any width.
        int edge = c.w / 2;
        int y = c.h / 2;
        // Stretched on each axis: the red half stays the left half at any shape.
        EXPECT_EQ(PixelAt(surface.get(), 0, y), 0xFFFF0000u) << c.w << "x" << c.h;
        EXPECT_EQ(AlphaAt(surface.get(), c.w - 1, y), 0) << c.w << "x" << c.h;
        // The edge is tested on the wide cases, 400 and 300, where a scaled-up picture would show
        // a visible blur.
        if (c.w >= 100) {
            // Rendered at that size, not scaled up: the edge stays one pixel wide.
            EXPECT_EQ(AlphaAt(surface.get(), edge - 2, y), 255) << c.w;
            EXPECT_EQ(AlphaAt(surface.get(), edge + 1, y), 0) << c.w;
        }
    }
}

// Gradients in the forms SVG editors write: each must paint red at the top fading to blue
// at the bottom (a vertical linear gradient) or red in the middle (a radial one).
TEST_F(SpriteSvg, GradientsPaintInEveryCommonForm) {
    const std::string stops = R"s(<stop offset="0" stop-color="#ff0000"/><stop offset="1" stop-color="#0000ff"/>)s";
    // Puts one gradient definition and one way of referring to it into the same 100x100 document,
    // so the cases differ in nothing else.
    auto doc = [](const std::string& defs, const std::string& fill) {
        return R"s(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )s"
               R"s(width="100" height="100" viewBox="0 0 100 100"><defs>)s" +
               defs + R"s(</defs><rect width="100" height="100" )s" + fill + "/></svg>";
    };
    // In the xlink:href case g takes both stops and direction from b; in the href case it takes
    // the stops and sets its own direction. The gradient that is referred to stands first in both.
    struct Case {
        const char* what;
        std::string svg;
        bool radial;
    } cases[] = {
        {"box fractions", doc(R"s(<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)s" + stops + "</linearGradient>",
                              R"s(fill="url(#g)")s"), false},
        {"percentages", doc(R"s(<linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">)s" + stops +
                                "</linearGradient>", R"s(fill="url(#g)")s"), false},
        {"user space", doc(R"s(<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="100">)s" +
                               stops + "</linearGradient>", R"s(fill="url(#g)")s"), false},
        {"quoted url", doc(R"s(<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)s" + stops + "</linearGradient>",
                           R"s(fill="url('#g')")s"), false},
        {"url in style", doc(R"s(<linearGradient id="g" x1="0" y1="0" x2="0" y2="1">)s" + stops + "</linearGradient>",
                             R"s(style="fill:url(&quot;#g&quot;)")s"), false},
        {"xlink:href", doc(R"s(<linearGradient id="b" x1="0" y1="0" x2="0" y2="1">)s" + stops +
                               R"s(</linearGradient><linearGradient id="g" xlink:href="#b"/>)s", R"s(fill="url(#g)")s"), false},
        {"href", doc(R"s(<linearGradient id="b">)s" + stops +
                         R"s(</linearGradient><linearGradient id="g" href="#b" x1="0" y1="0" x2="0" y2="1"/>)s",
                     R"s(fill="url(#g)")s"), false},
        {"radial fractions", doc(R"s(<radialGradient id="g" cx="0.5" cy="0.5" r="0.5">)s" + stops + "</radialGradient>",
                                 R"s(fill="url(#g)")s"), true},
    };
    for (const Case& c : cases) {
        auto sprite = Sprite::FromSvgText(c.what, c.svg);
        ASSERT_NE(sprite, nullptr) << c.what;
        auto surface = sprite->Rasterize(100, 100);
        ASSERT_NE(surface, nullptr) << c.what;
        // Pixels are ARGB8888: red is in bits 16 to 23 and blue in the lowest eight.
        auto red = [&](int x, int y) { return (PixelAt(surface.get(), x, y) >> 16) & 0xFF; };
        auto blue = [&](int x, int y) { return PixelAt(surface.get(), x, y) & 0xFF; };
        if (c.radial) {
            EXPECT_GT(red(50, 50), 200) << c.what;
            // Row 2 is about 48 pixels from the centre with a radius of 50, so it is nearly at the
            // blue end.
            EXPECT_GT(blue(50, 2), 150) << c.what;
        } else {
            EXPECT_GT(red(50, 3), 200) << c.what;
            EXPECT_GT(blue(50, 96), 200) << c.what;
            // Halfway down both colours are mixed equally, so red is near 128. A flat fill from a
            // single stop would give 0 or 255.
            EXPECT_NEAR(static_cast<int>(red(50, 50)), 128, 30) << c.what;
        }
        // Both stops are opaque, so a missing fill would show as alpha 0 here.
        EXPECT_EQ(AlphaAt(surface.get(), 50, 50), 255) << c.what;
    }
}

TEST_F(SpriteSvg, ReadsBorderAndKeepsPivotCentredByDefault) {
    auto sprite = Sprite::FromSvgText("half", kHalfSvg);
    ASSERT_NE(sprite, nullptr);
    // The values come from the sprite-border comment inside the SVG text.
    EXPECT_EQ(sprite->border(), (SpriteBorder{10, 20, 30, 40}));
    EXPECT_EQ(sprite->pivot(), Vector2(0.5f, 0.5f));
    auto plain = Sprite::FromSvgText("p", R"(<svg width="4" height="4"><!-- sprite-pivot: 0.25 0 --></svg>)");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->border().IsZero());
    EXPECT_EQ(plain->pivot(), Vector2(0.25f, 0.0f));
    plain->SetBorder({1, 2, 3, 4});
    // The four border numbers end with the top: the 4 just set is the one read back.
    EXPECT_EQ(plain->border().top, 4);
    EXPECT_EQ(plain->rotationalSymmetry(), 0);
    auto rays = Sprite::FromSvgText("r", R"(<svg width="4" height="4"><!-- sprite-symmetry: 30 --></svg>)");
    ASSERT_NE(rays, nullptr);
    EXPECT_EQ(rays->rotationalSymmetry(), 30);
    // A negative value is stored as 0, the same as a sprite without the comment.
    rays->SetRotationalSymmetry(-5);
    EXPECT_EQ(rays->rotationalSymmetry(), 0) << "nonsense turns mean none";
}

TEST_F(SpriteSvg, KeepsTheLastFewSizesMostRecentFirst) {
    auto sprite = Sprite::FromSvgText("half", kHalfSvg);
    ASSERT_NE(sprite, nullptr);
    auto a = sprite->Rasterize(10, 10);
    // The same pointer means the cached surface was returned and nothing was drawn again.
    EXPECT_EQ(sprite->Rasterize(10, 10), a);
    // Holding b keeps its memory in use, so a newly drawn 20x20 surface cannot land on the same
    // address and pass for the old one.
    auto b = sprite->Rasterize(20, 20);
    sprite->Rasterize(30, 30);
    sprite->Rasterize(40, 40);
    // Before this call the order is 40, 30, 20, 10, newest first. Asking for 10 moves it to the
    // front and leaves 20 as the oldest.
    EXPECT_EQ(sprite->Rasterize(10, 10), a) << "touching a size keeps it";
    sprite->Rasterize(50, 50);  // the fifth size pushes out the least recent, 20x20
    EXPECT_EQ(sprite->Rasterize(10, 10), a);
    EXPECT_NE(sprite->Rasterize(20, 20), b);
}

TEST_F(SpriteSvg, RefusesAbsurdRasterSizes) {
    auto sprite = Sprite::FromSvgText("half", kHalfSvg);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Rasterize(Sprite::kMaxSide + 1, 10), nullptr);
    // Zero for both sides asks for the native size, 100x100 for this picture.
    auto native = sprite->Rasterize(0, 0);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->w, 100);
}

using SpriteBitmap = QuietLog;

TEST_F(SpriteBitmap, PngLoadsAtNativeSizeAndScalesSmoothly) {
    restest::ScratchDir dir;
    // Opaque blue left half, transparent black right half.
    SDL_Surface* src =
        restest::MakeSurface(8, 8, [](int x, int) { return x < 4 ? 0xFF0000FFu : 0x00000000u; });
    fs::path file = dir.path() / "half.png";
    // Written as a real PNG, so loading passes through the file decoder and takes the name from
    // the file's stem.
    ASSERT_EQ(IMG_SavePNG(src, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(src);

    auto sprite = Sprite::FromFile(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "half");
    EXPECT_FALSE(sprite->isVector());
    EXPECT_EQ(sprite->width(), 8);

    // At half size each result pixel covers 2x2 source pixels from one side of the edge, so the
    // values are exact with no blending.
    auto small = sprite->Rasterize(4, 4);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->w, 4);
    EXPECT_EQ(PixelAt(small.get(), 0, 0), 0xFF0000FFu);
    EXPECT_EQ(AlphaAt(small.get(), 3, 3), 0);

    auto big = sprite->Rasterize(32, 32);
    ASSERT_NE(big, nullptr);
    // Records that at least one half-transparent pixel was met; without it, the colour check in
    // the loop could pass by never running.
    bool sawEdge = false;
    for (int x = 0; x < 32; ++x) {
        Uint32 p = PixelAt(big.get(), x, 16);
        int a = static_cast<int>(p >> 24);
        if (a > 0 && a < 255) {
            sawEdge = true;
            // The transparent black must not darken the blend.
            EXPECT_EQ(p & 0xFFFFFF, 0x0000FFu) << "x=" << x;
        }
    }
    EXPECT_TRUE(sawEdge) << "upscaling blends across the edge";
}

TEST_F(SpriteBitmap, ShrinkingAveragesEveryPixel) {
    // A one-pixel checkerboard: point sampling gives pure black or white, averaging grey.
    SDL_Surface* src =
        restest::MakeSurface(16, 16, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    auto sprite = Sprite::FromSurface("checker", src);
    SDL_FreeSurface(src);
    ASSERT_NE(sprite, nullptr);
    // 16 divides evenly by neither 5 nor 3, so each result pixel covers parts of source pixels:
    // 3.2 across and 5.33 down.
    auto small = sprite->Rasterize(5, 3);
    ASSERT_NE(small, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            int red = static_cast<int>((PixelAt(small.get(), x, y) >> 16) & 0xFF);
            // An exact average is 127.5. The margin of 20 allows for uneven shares of black and
            // white at the borders of each area.
            EXPECT_NEAR(red, 128, 20) << x << "," << y;
        }
}

TEST_F(SpriteBitmap, FromSurfaceCopiesAndConverts) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(src, nullptr, SDL_MapRGBA(src->format, 10, 20, 30, 255));
    auto sprite = Sprite::FromSurface("copy", src);
    SDL_FreeSurface(src);  // the sprite keeps its own pixels
    ASSERT_NE(sprite, nullptr);
    auto native = sprite->Rasterize(3, 2);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->format->format, SDL_PIXELFORMAT_ARGB8888);
    // 10, 20 and 30 are 0A, 14 and 1E in hex. A missed conversion from ABGR would swap the red and
    // blue bytes.
    EXPECT_EQ(PixelAt(native.get(), 2, 1), 0xFF0A141Eu);
    EXPECT_EQ(Sprite::FromSurface("none", nullptr), nullptr);
}

TEST_F(SpriteBitmap, RefusesDamagedAndOversizedImages) {
    // A PNG header claiming 100000 x 100000 pixels.
    std::string bomb("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29);
    LogCapture log;
    EXPECT_EQ(Sprite::FromMemory("bomb", bomb, ".png"), nullptr);
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_EQ(Sprite::FromMemory("junk", "definitely not a picture", ".png"), nullptr);
    EXPECT_EQ(Sprite::FromMemory("junk", "definitely not a picture", ""), nullptr);
    EXPECT_EQ(Sprite::FromMemory("empty", "", ".jpg"), nullptr);
    // A PNG whose chunks run past its end, or that has no end: refused before the decoder,
    // which trusts a chunk's length (a claim of gigabytes in a short file kept it reading
    // nothing for a minute).
    restest::ScratchDir dir;
    SDL_Surface* src = restest::MakeSurface(4, 4, [](int, int) { return 0xFF00FF00u; });
    fs::path file = dir.path() / "tile.png";
    ASSERT_EQ(IMG_SavePNG(src, file.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(src);
    std::string png = *Files::ReadAll(file);
    ASSERT_NE(Sprite::FromMemory("tile", png, ".png"), nullptr);
    std::string beyond = png;  // a chunk after the header claiming 1 MB of a few bytes
    beyond.insert(33, std::string("\x00\x10\x00\x00tEXtab", 10));
    std::string endless = png.substr(0, png.size() - 12);  // its end chunk cut off
    for (const std::string& damaged : {beyond, endless}) {
        log.Clear();
        EXPECT_EQ(Sprite::FromMemory("tile", damaged, ".png"), nullptr);
        EXPECT_TRUE(log.Contains("damaged PNG")) << log.Text();
    }
    // Bytes that only mention an SVG picture are not one, whatever they are called.
    const char* posing = "not a picture <svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                         "<rect width=\"4\" height=\"4\" fill=\"red\"/></svg>";
    for (const char* ext : {".png", ".jpg", ""}) EXPECT_EQ(Sprite::FromMemory("posing", posing, ext), nullptr) << ext;
}

}  // namespace

TEST_F(SpriteBitmap, ShrinkingWeighsColoursByTheirAlpha) {
    // Opaque red beside clear green, column by column: a shrunk pixel that covers both is
    // half as opaque and pure red, whether the size divides evenly or not.
    SDL_Surface* src =
        restest::MakeSurface(12, 12, [](int x, int) { return x % 2 ? 0x0000FF00u : 0xFFFF0000u; });
    auto sprite = Sprite::FromSurface("stripes", src);
    SDL_FreeSurface(src);
    ASSERT_NE(sprite, nullptr);
    struct Case {
        int w, h;
    } cases[] = {{6, 6}, {3, 4}, {5, 5}, {7, 3}};
    for (const auto& c : cases) {
        auto small = sprite->Rasterize(c.w, c.h);
        ASSERT_NE(small, nullptr);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                Uint32 p = PixelAt(small.get(), x, y);
                // At width 6 each pixel covers one red and one clear column, so alpha is half of
                // 255 to within 1. At width 5 the first pixel covers columns 0 and 1 and 0.4 of
                // column 2: 1.4 of 2.4 is red, which gives about 149, hence the wider margin.
                EXPECT_NEAR(static_cast<int>(p >> 24), 128, c.w == 6 ? 1 : 40) << c.w << "x" << c.h;
                // The colour has no margin: red is the sole colour with any weight, however the
                // columns are shared out.
                EXPECT_EQ(p & 0xFFFFFF, 0xFF0000u) << c.w << "x" << c.h << " at " << x << "," << y;
            }
    }
}

TEST_F(SpriteBitmap, AnOwnedSurfaceInTheRightFormatIsKeptAsItIs) {
    auto argb = AdoptSurface(restest::MakeSurface(4, 4, [](int, int) { return 0xFF102030u; }));
    // Taken before the move, since argb no longer owns the surface afterwards.
    void* pixels = argb->pixels;
    auto kept = Sprite::FromSurface("kept", std::move(argb));
    ASSERT_NE(kept, nullptr);
    // The same pixel address proves that the sprite took over the surface. The plain pointer
    // overload tested above copies instead, because the caller goes on to free its surface.
    EXPECT_EQ(kept->Rasterize(0, 0)->pixels, pixels) << "no copy";

    // Ownership alone is not enough: this one has the wrong channel order and must still be
    // converted.
    auto abgr = AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ABGR8888));
    SDL_FillRect(abgr.get(), nullptr, SDL_MapRGBA(abgr->format, 10, 20, 30, 255));
    auto converted = Sprite::FromSurface("converted", std::move(abgr));
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(PixelAt(converted->Rasterize(0, 0).get(), 1, 1), 0xFF0A141Eu);
}

// A turned copy (the spinning light rays): the picture turns anticlockwise on screen about
// the centre, keeps its size, cuts what falls outside, and turns whole, with no colour
// bleeding in from the transparent surroundings.
TEST_F(SpriteBitmap, TurnedCopiesTurnAnticlockwiseAboutTheCentre) {
    // 20x20, clear, with an opaque green 4x4 block in the upper right quarter (screen y down).
    auto upright = AdoptSurface(restest::MakeSurface(20, 20, [](int x, int y) {
        return x >= 13 && x < 17 && y >= 3 && y < 7 ? 0xFF00FF00u : 0x00FF0000u;
    }));
    struct Case {
        float degrees;
        int x, y;  // the block's middle afterwards
    } cases[] = {{0, 15, 5}, {90, 5, 5}, {180, 5, 15}, {270, 15, 15}, {-90, 15, 15}, {360, 15, 5}};
    for (const auto& c : cases) {
        SurfacePtr turned = Sprite::Turned(upright.get(), c.degrees);
        ASSERT_NE(turned, nullptr);
        ASSERT_EQ(turned->w, 20);
        ASSERT_EQ(turned->h, 20);
        EXPECT_EQ(PixelAt(turned.get(), c.x, c.y), 0xFF00FF00u) << c.degrees;
        int seen = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                Uint32 p = PixelAt(turned.get(), x, y);
                if ((p >> 24) == 0) continue;
                seen++;
                EXPECT_EQ(p & 0xFFFFFF, 0x00FF00u) << c.degrees << " at " << x << "," << y;
            }
        EXPECT_GE(seen, 16) << c.degrees;
    }
    // Half a right angle puts the block's middle on the diagonal up from the centre.
    SurfacePtr half = Sprite::Turned(upright.get(), 45);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(PixelAt(half.get(), 10, 3) >> 24, 0xFFu);
    EXPECT_EQ(PixelAt(half.get(), 15, 5) >> 24, 0u);
    // A corner of an opaque square turned by 45 degrees falls outside and is cut.
    auto square = AdoptSurface(restest::MakeSurface(20, 20, [](int, int) { return 0xFF336699u; }));
    SurfacePtr cut = Sprite::Turned(square.get(), 45);
    EXPECT_EQ(PixelAt(cut.get(), 0, 0) >> 24, 0u);
    EXPECT_EQ(PixelAt(cut.get(), 10, 10), 0xFF336699u);
}
