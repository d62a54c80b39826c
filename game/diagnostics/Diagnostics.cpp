/*
 * Shows log messages and the frame time on one overlay canvas that outlives scene changes and is
 * built only in test mode. Log messages pass through an inbox: a listener stores them under a
 * lock, and the two log displays each drain their own inbox in Update, filter by marker text and
 * append formatted lines. UI changes therefore happen in the frame update and not inside the
 * logging call.
 */
#include "engine/core/RunState.h"
#include "game/diagnostics/Diagnostics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/res/Font.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/profile/GameDataStore.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/TextFont.h"
#include "game/ui/UiLayouts.h"

using namespace engine;

namespace emblemix {

namespace diagnostics {

std::string_view TypeName(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        // Info shares the final return, so it reads "Log" and not "Info".
        case LogLevel::Info:
            break;
    }
    return "Log";
}

// One finished line with its newline, so callers can simply append: a warning "x" becomes "Warning
// : x".
std::string Line(LogLevel level, std::string_view message) {
    std::string out(TypeName(level));
    out += " : ";
    out += message;
    out += '\n';
    return out;
}

bool IsAnalytics(std::string_view message) {
    return message.find(kAnalyticsMarker) != std::string_view::npos;
}

// Wider than the analytics filter: whatever the analytics log accepts, the log panel accepts too.
bool IsPanelMessage(std::string_view message) {
    return IsAnalytics(message) || message.find(kSocialMarker) != std::string_view::npos ||
           message.find(kDebugMarker) != std::string_view::npos;
}

namespace {
// Above every scene's canvas and the curtain's.
constexpr int kSortingOrder = 2000;
WeakRef<GameObject>& Root() {
    static constexpr engine::RunValue<WeakRef<GameObject>> root{};
    return root.value();
}
}  // namespace

// Returns the existing overlay or builds it, so repeated calls do not stack canvases; null outside
// test mode. The root is held weakly, and a destroyed one leads to a fresh build.
GameObject* Ensure() {
    // The data object takes the switch when it wakes, which may be later in this frame.
    if (!GameDataStore::TestMode && !Application::isTestMode()) return nullptr;
    if (GameObject* root = Root().Get(); root && !root->IsDestroyed()) return root;
    auto* root = GameObject::CreateUI("Diagnostics");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    root->AddComponent<CanvasScale>();
    DontDestroyOnLoad(root);
    layout::Built ui(root->transform());
    ui.Add(uilayout::Ui().diagnostics);

    auto* fps = root->AddComponent<FPS>();
    fps->text = ui.Get<Text>("FPS");

    auto* errors = root->AddComponent<ErrorDisplay>();
    errors->text = ui.Get<Text>("ErrorLog");
    errors->text->SetAlignment(TextAnchor::UpperLeft);
    // Logs keep their size (the box shows what fits) rather than shrink.
    errors->text->SetResizeTextForBestFit(false);
    errors->clear = ui.Get<Button>("ErrorClear");
    // The click handlers hold weak references, so a click after the component has gone does
    // nothing.
    WeakRef<ErrorDisplay> e(errors);
    errors->clear->onClick.Add([e] {
        if (ErrorDisplay* d = e.Get()) d->Clear();
    });
    errors->Log = true;

    auto* view = root->AddComponent<LogView>();
    view->canvas = canvas;
    view->panel = ui["LogPanel"];
    view->Content = dynamic_cast<RectTransform*>(ui.At("LogPanel/Viewport/Content"));
    view->Message = ui.Get<Text>("LogPanel/Viewport/Content/Message");
    view->Message->SetAlignment(TextAnchor::UpperLeft);
    view->Message->SetResizeTextForBestFit(false);
    // The content grows downwards from the view's top edge.
    view->Content->SetPivot({0.5f, 1});
    view->Content->SetAnchoredPosition({0, 0});
    view->Message->SetLineSpacing(1.2f);
    view->button = ui.Get<Text>("LogToggle/Label");
    // The toggle's two words are Chinese: the one shipped face that has them.
    view->button->SetFont(TextFont::LoadRole(TextFont::Role::Cjk));
    ui["LogPanel/Viewport"]->AddComponent<RectMask2D>();
    auto* scroll = ui["LogPanel/Viewport"]->AddComponent<ScrollRect>();
    scroll->SetContent(view->Content);
    scroll->movementType = ScrollRect::MovementType::Clamped;
    WeakRef<LogView> v(view);
    ui.Get<Button>("LogToggle")->onClick.Add([v] {
        if (LogView* l = v.Get()) l->OnButton();
    });
    ui.Get<Button>("LogPanel/LogClear")->onClick.Add([v] {
        if (LogView* l = v.Get()) l->Clear();
    });
    Root() = WeakRef<GameObject>(root);
    Log::Info("test mode: diagnostics shown");
    return root;
}

}  // namespace diagnostics

// ---------------------------------------------------------------- inbox

LogInbox::LogInbox() {
    // The listener captures this object, which is why the destructor has to remove it.
    listener_ = engine::Log::AddListener([this](LogLevel level, const std::string& message) {
        std::lock_guard lock(mutex_);
        entries_.push_back({level, message});
    });
}

LogInbox::~LogInbox() {
    engine::Log::RemoveListener(listener_);
}

// Swapping empties the inbox while holding the lock only briefly. A message logged while the
// caller handles the batch goes into the new list and waits for the next call.
std::vector<LogInbox::Entry> LogInbox::Take() {
    std::lock_guard lock(mutex_);
    std::vector<Entry> out;
    out.swap(entries_);
    return out;
}

// ---------------------------------------------------------------- analytics log

void ErrorDisplay::Awake() {
    DontDestroyOnLoad(gameObject());
}

// The inbox lives only while the component is enabled: messages logged while it is disabled are
// not collected, and undrained ones are dropped with it.
void ErrorDisplay::OnEnable() {
    inbox_ = std::make_unique<LogInbox>();
}

void ErrorDisplay::OnDisable() {
    inbox_.reset();
}

void ErrorDisplay::HandleLog(LogLevel level, std::string_view message) {
    if (!diagnostics::IsAnalytics(message)) return;
    m_logs += diagnostics::Line(level, message);
}

void ErrorDisplay::Clear() {
    m_logs.clear();
    Show();
}

// The Log flag shows or hides the text and its clear button together. It does not stop collecting,
// so lines that arrive while hidden appear later.
void ErrorDisplay::Show() {
    if (text) {
        text->gameObject()->SetActive(Log);
        text->SetText(m_logs);
    }
    if (clear) clear->gameObject()->SetActive(Log);
}

void ErrorDisplay::Update() {
    if (inbox_)
        for (auto& e : inbox_->Take()) HandleLog(e.level, e.message);
    Show();
}

// ---------------------------------------------------------------- log panel


void LogView::Awake() {
    // A component that fails the claim gets no inbox, and its Update then has nothing to drain.
    // The holder keeps its inbox until it is destroyed, so it gathers messages while the panel is
    // closed.
    if (!ClaimSingleton(instance, this, SingletonRule::Persistent)) return;
    inbox_ = std::make_unique<LogInbox>();
}

void LogView::OnDestroy() {
    ReleaseSingleton(instance, this);
    inbox_.reset();
}

void LogView::Start() {
    // Deactivates the whole object this view sits on, which in the overlay is the root shared with
    // the frame rate and the analytics log.
    if (!GameDataStore::TestMode) {
        gameObject()->SetActive(false);
        return;
    }
    ShowState();
}

// Each accepted message counts as one line for the content height: the tenth makes it 50 * 10 + 40
// = 540. A message of 60 bytes sets the width to 20 * 60 + 68 = 1268, while one of 45 or fewer
// leaves the width alone.
void LogView::HandleLog(LogLevel level, std::string_view message) {
    if (!diagnostics::IsPanelMessage(message)) return;
    m_logs += diagnostics::Line(level, message);
    line++;
    if (!Content) return;
    Vector2 size = Content->sizeDelta();
    if (message.size() > 45) size.x = 20.0f * static_cast<float>(message.size()) + 68;
    size.y = 50.0f * static_cast<float>(line) + 40;
    Content->SetSizeDelta(size);
    // A closed panel only accumulates text; ShowState puts it on screen at the next opening.
    if (isShowing && Message) Message->SetText(m_logs);
}

void LogView::OnButton() {
    isShowing = !isShowing;
    // Opening resets the width to 956 and gives the height a floor of 390, which is what the line
    // formula yields at seven lines (50 * 7 + 40), so the height does not jump there.
    if (isShowing && Content)
        Content->SetSizeDelta({956, line <= 7 ? 390.0f : 50.0f * static_cast<float>(line) + 40});
    ShowState();
}

// The line count has to be reset with the text, since the next message's height is computed from
// it.
void LogView::Clear() {
    m_logs.clear();
    line = 0;
    if (Message) Message->SetText("");
    if (Content) Content->SetSizeDelta({956, 390});
}

void LogView::ShowState() {
    if (panel) panel->SetActive(isShowing);
    if (isShowing && Message) Message->SetText(m_logs);
    if (button) button->SetText(isShowing ? kShownLabel : kHiddenLabel);
}

void LogView::Update() {
    if (inbox_)
        for (auto& e : inbox_->Take()) HandleLog(e.level, e.message);
}

// ---------------------------------------------------------------- frame rate

std::string FPS::Format(float frameSeconds) {
    // A frame of 0.02 seconds reads "20.0 ms (50 fps)". A zero or negative time gives 0 fps
    // instead of a division by zero.
    float ms = frameSeconds * 1000.0f;
    float fps = frameSeconds > 0 ? 1.0f / frameSeconds : 0.0f;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.1f ms (%.0f fps)", ms, fps);
    return buf;
}

// Moves a tenth of the way to the latest value, so one slow frame barely disturbs the reading:
// from 0.02, a frame of 0.12 gives 0.03.
float FPS::Smooth(float smoothed, float latest) {
    return smoothed + (latest - smoothed) * 0.1f;
}

void FPS::Update() {
    // Unscaled time keeps the reading true when the game's time scale is changed.
    deltaTime = Smooth(deltaTime, Time::unscaledDeltaTime());
    if (text) text->SetText(Format(deltaTime));
}

}  // namespace emblemix
