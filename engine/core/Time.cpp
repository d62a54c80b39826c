#include "engine/core/Time.h"

namespace engine {
namespace {
struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0;
    double time = 0, unscaledTime = 0;  // double: float sums drift within hours
    float timeScale = 1, fixedDeltaTime = 0.02f, fixedTime = 0;
    float savedDelta = 0;
    int frameCount = 0, targetFrameRate = -1;
    bool inFixed = false;
};
TimeState g;
}  // namespace

float Time::deltaTime() { return g.deltaTime; }
float Time::unscaledDeltaTime() { return g.unscaledDeltaTime; }
float Time::time() { return static_cast<float>(g.time); }
float Time::unscaledTime() { return static_cast<float>(g.unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(g.unscaledTime); }
double Time::realtimeSinceStartupAsDouble() { return g.unscaledTime; }
double Time::timeAsDouble() { return g.time; }
int Time::frameCount() { return g.frameCount; }
float Time::timeScale() { return g.timeScale; }
void Time::SetTimeScale(float scale) { g.timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return g.fixedDeltaTime; }
void Time::SetFixedDeltaTime(float step) {
    if (step > 0) g.fixedDeltaTime = step;
}
float Time::fixedTime() { return g.fixedTime; }
int Time::targetFrameRate() { return g.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { g.targetFrameRate = fps; }

void Time::Reset() { g = TimeState{}; }

void Time::BeginFrame(float unscaledDelta) {
    g.frameCount++;
    g.unscaledDeltaTime = unscaledDelta;
    g.deltaTime = unscaledDelta * g.timeScale;
    g.unscaledTime += unscaledDelta;
    g.time += g.deltaTime;
}

void Time::BeginFixedStep() {
    if (!g.inFixed) g.savedDelta = g.deltaTime;
    g.inFixed = true;
    g.fixedTime += g.fixedDeltaTime;
    g.deltaTime = g.fixedDeltaTime;
}

void Time::EndFixedSteps() {
    if (g.inFixed) g.deltaTime = g.savedDelta;
    g.inFixed = false;
}

bool Time::inFixedStep() { return g.inFixed; }

}  // namespace engine
