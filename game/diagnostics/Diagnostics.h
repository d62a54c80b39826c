#pragma once
// The diagnostic overlays of test builds (`--test-mode`): a frame-rate line across the top,
// the analytics log in red in the top-left corner, and a log panel that opens from a
// button at the bottom right. They live on one canvas of their own above every scene and
// the curtain, made once and kept across scene loads.
//
// The engine log may be written from other threads (the ad SDK's): the overlays only queue
// what they hear and take it in on the main thread, every frame.
#include "engine/core/RunState.h"
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace emblemix {

namespace diagnostics {

// The analytics reporter's and the social-network reporter's log markers (the start of
// their test-build lines).
inline constexpr std::string_view kAnalyticsMarker = "FlurryMsg";
inline constexpr std::string_view kSocialMarker = "SocialEvent";
inline constexpr std::string_view kDebugMarker = "DebugMessage";

// The type name a log line is shown with: "Log", "Warning", "Error".
std::string_view TypeName(engine::LogLevel level);
// One shown line: type name, " : ", the message and a line break.
std::string Line(engine::LogLevel level, std::string_view message);
// Whether a message carries the analytics reporter's marker.
bool IsAnalytics(std::string_view message);
// Whether the log panel shows a message: the analytics or social marker, or "DebugMessage".
bool IsPanelMessage(std::string_view message);

// Makes the overlays once when the game runs in test mode; nothing otherwise. Answers the
// overlays' root, or null.
engine::GameObject* Ensure();

}  // namespace diagnostics

// Lines the engine log hands over from any thread, taken in on the main thread.
class LogInbox {
public:
    struct Entry {
        engine::LogLevel level;
        std::string message;
    };
    LogInbox();
    ~LogInbox();
    LogInbox(const LogInbox&) = delete;
    LogInbox& operator=(const LogInbox&) = delete;
    std::vector<Entry> Take();

private:
    std::mutex mutex_;
    std::vector<Entry> entries_;
    int listener_ = -1;
};

// A persistent on-screen log of analytics messages.
class ErrorDisplay : public engine::Behaviour {
public:
    std::string m_logs;
    // Draw the overlay (the text and its Clear button).
    bool Log = false;
    engine::Text* text = nullptr;
    engine::Button* clear = nullptr;

    // Takes one log message (the overlay hears every one while enabled).
    void HandleLog(engine::LogLevel level, std::string_view message);
    void Clear();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show();
    std::unique_ptr<LogInbox> inbox_;
};

// The test builds' log panel.
class LogView : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<LogView> instance{};

    engine::Canvas* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    engine::RectTransform* Content = nullptr;
    engine::Text* Message = nullptr;
    engine::Text* button = nullptr;
    bool isShowing = false;
    std::string m_logs;
    int line = 0;

    static constexpr const char* kShownLabel = "收起";
    static constexpr const char* kHiddenLabel = "展开";

    // Takes one log message; the panel's kinds are kept and shown.
    void HandleLog(engine::LogLevel level, std::string_view message);
    // The toggle button: hides a shown panel, shows a hidden one with what was collected.
    void OnButton();
    void Clear();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowState();
    std::unique_ptr<LogInbox> inbox_;
};

// A frame-rate readout.
class FPS : public engine::Behaviour {
public:
    // The smoothed frame time (seconds).
    float deltaTime = 0;
    engine::Text* text = nullptr;

    // "{0:0.0} ms ({1:0.} fps)" for a frame time in seconds.
    static std::string Format(float frameSeconds);
    // One step of the smoothing: a tenth of the way to the latest frame time.
    static float Smooth(float smoothed, float latest);

    void Update() override;
};

}  // namespace emblemix
