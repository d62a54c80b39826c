/*
 * Keeps the clocks in one state object that the current Runtime holds, so the static getters and
 * setters all meet there. BeginFrame moves the scaled and unscaled clocks on by one frame.
 * BeginFixedStep then lets deltaTime() report the fixed step, and EndFixedSteps puts the frame's
 * own value back.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
struct TimeState : Service {
    float deltaTime = 0, unscaledDeltaTime = 0;
    double time = 0, unscaledTime = 0;  // double: float sums drift within hours
    float timeScale = 1, fixedDeltaTime = 0.02f, fixedTime = 0;
    float savedDelta = 0;
    int frameCount = 0, targetFrameRate = -1;
    bool inFixed = false;
};
TimeState& State() { return Runtime::Current().Service<TimeState>(); }
}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(State().time); }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().unscaledTime); }
double Time::realtimeSinceStartupAsDouble() { return State().unscaledTime; }
double Time::timeAsDouble() { return State().time; }
int Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
// A negative scale becomes 0, which halts scaled time while unscaledTime goes on.
void Time::SetTimeScale(float scale) { State().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
    if (step > 0) State().fixedDeltaTime = step;
}
float Time::fixedTime() { return State().fixedTime; }
int Time::targetFrameRate() { return State().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { State().targetFrameRate = fps; }

void Time::BeginFrame(float unscaledDelta) {
    auto& g = State();
    g.frameCount++;
    g.unscaledDeltaTime = unscaledDelta;
    // With a delta of 0.02 and a scale of 0.5, time gains 0.01 and unscaledTime 0.02.
    g.deltaTime = unscaledDelta * g.timeScale;
    g.unscaledTime += unscaledDelta;
    g.time += g.deltaTime;
}

void Time::BeginFixedStep() {
    auto& g = State();
    // Only the first step of a run saves; a second would save the fixed step and lose the frame's
    // delta.
    if (!g.inFixed) g.savedDelta = g.deltaTime;
    g.inFixed = true;
    g.fixedTime += g.fixedDeltaTime;
    g.deltaTime = g.fixedDeltaTime;
}

void Time::EndFixedSteps() {
    auto& g = State();
    // Without a fixed step this frame, savedDelta is stale and must not be restored.
    if (g.inFixed) g.deltaTime = g.savedDelta;
    g.inFixed = false;
}

bool Time::inFixedStep() { return State().inFixed; }

}  // namespace engine
