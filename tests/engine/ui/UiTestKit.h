#pragma once
// A canvas on a 1080x1920 screen (scale 1, so screen pixels == canvas units) and helpers to
// build boxes and feed taps and drags through the real input path.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::uitest {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Screen::SetSize(1080, 1920);
        GameObject* go = GameObject::CreateUI("Canvas");
        canvas = go->AddComponent<Canvas>();
        root = static_cast<RectTransform*>(go->transform());
    }

    static RectTransform* Rt(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

    // A UI object with its centre at `center` (canvas units, relative to the parent's centre).
    RectTransform* Box(const char* name, Transform* parent, Vector2 center, Vector2 size) {
        GameObject* go = GameObject::CreateUI(name, parent ? parent : root);
        auto* rt = Rt(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        return rt;
    }
    Image* ImageBox(const char* name, Transform* parent, Vector2 center, Vector2 size) {
        return Box(name, parent, center, size)->gameObject()->AddComponent<Image>();
    }
    // Screen point of a canvas position given relative to the canvas centre.
    static Vector2 At(float x, float y) { return {540 + x, 960 + y}; }

    void Step() { rt.Step(1.0f / 60); }
    void Feed(TouchPhase phase, Vector2 p, int id = 0) {
        Input::FeedPointer(id, phase, p);
        Step();
    }
    void Tap(Vector2 p) {
        Feed(TouchPhase::Began, p);
        Feed(TouchPhase::Ended, p);
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        Feed(TouchPhase::Began, from);
        for (int i = 1; i <= steps; i++) Feed(TouchPhase::Moved, Vector2::Lerp(from, to, i / float(steps)));
        Feed(TouchPhase::Ended, to);
    }

    Runtime rt;
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

}  // namespace engine::uitest
