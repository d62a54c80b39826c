#pragma once
// Shared bits of the tween tests: a fresh run (so a clean manager) per test and frame stepping.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/DOTween.h"

namespace tweentest {

// Drives the run's manager directly (the runtime is never stepped): game and real time
// advance alike unless told.
class ManagerFixture : public ::testing::Test {
protected:
    engine::Runtime rt;

    static void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; i++) engine::DOTween::Update(dt, dt);
    }

    // A float the tweens work on, with its accessors.
    float value = 0;
    engine::TweenPtr TweenValue(float to, float duration) {
        return engine::DOTween::To<float>([this] { return value; }, [this](float v) { value = v; }, to,
                                          duration);
    }
};

// Counts calls of a callback.
struct Counter {
    int n = 0;
    engine::TweenCallback Fn() {
        return [this] { n++; };
    }
};

}  // namespace tweentest
