/*
 * Draws a frame through a renderer bound to an SDL window and checks the pixels read back, then
 * checks that such a renderer refuses to be resized. The fixture opens the window and closes it
 * again, while each test creates the renderer into the fixture's pointer. Teardown then releases
 * the two in a fixed order.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderTestKit.h"

using namespace engine;
using namespace engine::rendertest;

namespace {

// A real window on SDL's dummy video driver (what the tests run with): drawing and reading
// back go through the window renderer's path.
class RenderWindow : public RenderTest {
protected:
    void SetUp() override {
        // SDL picks its video driver during initialisation, so the hint has to come first. A
        // driver named in the environment wins over it.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the window, so it goes first. Teardown also runs after a failed
        // SetUp, hence the null check on the window.
        windowRenderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> windowRenderer;
};

TEST_F(RenderWindow, DrawsAndReadsBackTheWindowFrame) {
    windowRenderer = Renderer::CreateForWindow(window, false);
    ASSERT_NE(windowRenderer, nullptr);
    EXPECT_FALSE(windowRenderer->isOffscreen());
    EXPECT_EQ(windowRenderer->width(), kW);
    EXPECT_EQ(windowRenderer->height(), kH);
    // World y points up while pixel rows count down, so a box at y 100 is found 100 rows above the
    // middle.
    Solid("box", nullptr, {0, 100}, {100, 100}, Color::red());
    windowRenderer->DrawFrame(Color::black());
    // Read before Present, because SDL leaves the back buffer's content undefined once it has been
    // presented.
    SDL_Surface* s = windowRenderer->ReadPixels();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, kW);
    ASSERT_EQ(s->h, kH);
    auto pixel = [&](int x, int y) {
        Uint8 r, g, b, a;
        // The pitch is in bytes and a pixel takes four, so the row step is pitch / 4. The alpha
        // read here is dropped and 255 compared instead.
        SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b, &a);
        return Rgba{r, g, b, 255};
    };
    EXPECT_EQ(pixel(kW / 2, kH / 2 - 100), kRed);
    EXPECT_EQ(pixel(kW / 2, kH / 2 + 100), kBlack);
    windowRenderer->Present();
}

TEST_F(RenderWindow, ResizeIsOnlyForOffscreenRenderers) {
    windowRenderer = Renderer::CreateForWindow(window, false);
    ASSERT_NE(windowRenderer, nullptr);
    Log::SetQuiet(true);
    LogCapture log;
    EXPECT_FALSE(windowRenderer->Resize(10, 10));
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("offscreen"));
}

}  // namespace
