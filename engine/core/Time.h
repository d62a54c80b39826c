#pragma once
// Frame time, driven by the main loop. In headless runs every frame advances a fixed
// 1/60 s, so runs are deterministic. Game code reads time only through here and Clock.
namespace engine {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();                  // game time since start (scaled)
    static float unscaledTime();          // real time since start, as the frames saw it
    static float realtimeSinceStartup();  // same clock as unscaledTime, also valid mid-frame
    static double realtimeSinceStartupAsDouble();
    static double timeAsDouble();
    static int frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float fixedTime();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // How often a window draws while only background motion (ambient objects and tweens)
    // changes: slow drifts and fades look the same at this rate, for a third of the work.
    static constexpr int kAmbientFrameRate = 30;
    // The far background (a sky's slow drift and its twinkles, seen through panels): half
    // the ambient rate is as smooth to the eye there.
    static constexpr int kFarAmbientFrameRate = 15;

    // Main loop only.
    static void BeginFrame(float unscaledDelta);
    static void BeginFixedStep();
    static void EndFixedSteps();
    static bool inFixedStep();
};

}  // namespace engine
