#pragma once
// A 200x400 screen with a canvas at scale 1 (one canvas unit = one pixel), an offscreen
// renderer, and helpers to build boxes and read pixels with y up, like the canvas.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::rendertest {

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kW = 200, kH = 400;

    RenderTest() {
        Screen::SetSize(kW, kH);
        GameObject* go = GameObject::CreateUI("Canvas");
        canvas = go->AddComponent<Canvas>();
        canvas->SetReferenceResolution({kW, kH});
        root = static_cast<RectTransform*>(go->transform());
        renderer = Renderer::CreateOffscreen(kW, kH);
    }

    // A UI object with its centre at `center`, relative to the parent's centre.
    RectTransform* Box(const char* name, Transform* parent, Vector2 center, Vector2 size) {
        GameObject* go = GameObject::CreateUI(name, parent ? parent : root);
        auto* t = static_cast<RectTransform*>(go->transform());
        t->SetSizeDelta(size);
        t->SetAnchoredPosition(center);
        return t;
    }
    Image* Solid(const char* name, Transform* parent, Vector2 center, Vector2 size, Color color) {
        auto* img = Box(name, parent, center, size)->gameObject()->AddComponent<Image>();
        img->SetColor(color);
        return img;
    }

    void Draw(Color clear = Color::black()) { renderer->DrawFrame(clear); }

    // The pixel at canvas position (x, y) relative to the screen centre, y up.
    Rgba At(float x, float y) {
        SDL_Surface* s = renderer->ReadPixels();
        int px = static_cast<int>(kW / 2 + x), py = static_cast<int>(kH / 2 - y) - 1;
        if (px < 0 || py < 0 || px >= s->w || py >= s->h) return {-1, -1, -1, -1};
        Uint32 v = static_cast<const Uint32*>(s->pixels)[py * (s->pitch / 4) + px];
        Uint8 r, g, b, a;
        SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
        return {r, g, b, a};
    }
    // Every step-th pixel of the whole canvas, row by row: two pictures compare equal when
    // these do.
    std::vector<Rgba> Sample(int step) {
        std::vector<Rgba> px;
        for (int y = -kH / 2 + 1; y < kH / 2; y += step)
            for (int x = -kW / 2 + 1; x < kW / 2; x += step) px.push_back(At(static_cast<float>(x), static_cast<float>(y)));
        return px;
    }
    // Counts pixels inside [x0,x1) x [y0,y1) (centre-relative, y up) that match `pred`.
    template <typename Pred>
    int Count(float x0, float y0, float x1, float y1, Pred pred) {
        int n = 0;
        for (float y = y0; y < y1; y++)
            for (float x = x0; x < x1; x++)
                if (pred(At(x, y))) n++;
        return n;
    }

    Runtime rt;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
    std::unique_ptr<Renderer> renderer;
};

inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};

}  // namespace engine::rendertest
