#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Above every scene and the curtain, under the test build's diagnostics.
constexpr int kRingSortingOrder = 1900;
constexpr float kRingThickness = 5;  // screen pixels
constexpr float kRingGap = 4;
const Color kRingColor{1.0f, 0.82f, 0.2f, 1.0f};

// The pointer a focus press uses: the mouse's, so the game sees it as any tap.
constexpr int kPressPointer = 0;

FocusNavigator* Current() {
    return Runtime::HasCurrent() ? &Runtime::Current().Service<FocusNavigator>() : nullptr;
}

bool TakesTaps(Behaviour* b) {
    if (!b || b->IsDestroyed() || !b->isActiveAndEnabled()) return false;
    if (auto* s = dynamic_cast<Selectable*>(b)) return s->IsInteractable();
    return dynamic_cast<IPointerClickHandler*>(b) || dynamic_cast<IPointerDownHandler*>(b);
}

// The object a tap at `p` would press: the hit one or the first above it that handles taps.
GameObject* PressedAt(Vector2 p) {
    GameObject* hit = EventSystem::Get().TopmostAt(p);
    if (!hit) return nullptr;
    GameObject* down = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    // The nearer of the two to the hit object.
    for (GameObject* g = hit; g; g = g->parentObject())
        if (g == down || g == click) return g;
    return nullptr;
}

bool ScreenRectOf(GameObject* go, Rect& out) {
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (!rt || !Canvas::RootOf(rt)) return false;
    Vector2 corners[4];
    rt->GetWorldCorners(corners);
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (Vector2 c : corners) {
        Vector2 s = RectTransformUtility::WorldToScreenPoint(rt, c);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    out = Rect(x0, y0, x1 - x0, y1 - y0);
    return out.width >= 1 && out.height >= 1;
}

}  // namespace

std::vector<FocusNavigator::Target> FocusNavigator::Targets() {
    std::vector<Target> out;
    if (!Runtime::HasCurrent()) return out;
    float screenArea = static_cast<float>(Screen::width()) * static_cast<float>(Screen::height());
    Rect screen(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    for (Behaviour* b : Runtime::Current().Behaviours()) {
        if (!TakesTaps(b)) continue;
        GameObject* go = b->gameObject();
        if (std::any_of(out.begin(), out.end(), [go](const Target& t) { return t.object == go; })) continue;
        Rect r;
        if (!ScreenRectOf(go, r)) continue;
        // A backdrop that closes a panel on a tap anywhere is no button to walk to.
        if (r.width * r.height >= 0.8f * screenArea) continue;
        Vector2 c = r.center();
        if (!screen.Contains(c)) continue;
        if (PressedAt(c) != go) continue;
        out.push_back({go, r});
    }
    // Reading order: rows from the top (a row is centres within half a target's height).
    std::stable_sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
        float ay = a.screen.center().y, by = b.screen.center().y;
        float tolerance = std::min(a.screen.height, b.screen.height) / 2;
        if (std::fabs(ay - by) > tolerance) return ay > by;
        return a.screen.center().x < b.screen.center().x;
    });
    return out;
}

int FocusNavigator::Nearest(const std::vector<Target>& targets, Rect from, Vector2 direction) {
    Vector2 c = from.center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < targets.size(); i++) {
        Vector2 d = targets[i].screen.center() - c;
        float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1) continue;
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Straight ahead beats nearer but far to the side.
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void FocusNavigator::BeforeFrame() {
    if (FocusNavigator* n = Current()) n->Step();
}

GameObject* FocusNavigator::focused() {
    FocusNavigator* n = Current();
    if (!n || !n->shown_) return nullptr;
    GameObject* go = n->focus_.Get();
    return go && !go->IsDestroyed() ? go : nullptr;
}

void FocusNavigator::Step() {
    if (releasePending_) {
        Input::FeedPointer(kPressPointer, TouchPhase::Ended, pressAt_);
        releasePending_ = false;
        return;  // one step at a time: the press ends before the focus moves on
    }
    // A tap of the player's own puts the ring away.
    if (shown_ && !Input::pointerEvents().empty()) {
        shown_ = false;
        HideRing();
    }
    bool tab = Input::GetKeyDown(KeyCode::Tab);
    Vector2 dir{0, 0};
    if (Input::GetKeyDown(KeyCode::LeftArrow)) dir = {-1, 0};
    else if (Input::GetKeyDown(KeyCode::RightArrow)) dir = {1, 0};
    else if (Input::GetKeyDown(KeyCode::UpArrow)) dir = {0, 1};
    else if (Input::GetKeyDown(KeyCode::DownArrow)) dir = {0, -1};
    bool move = tab || dir.x != 0 || dir.y != 0;
    bool press = shown_ && Input::GetKeyDown(KeyCode::Return);
    if (!move && !press) return;

    std::vector<Target> targets = Targets();
    GameObject* current = focus_.Get();
    auto at = std::find_if(targets.begin(), targets.end(), [current](const Target& t) { return t.object == current; });
    int index = at == targets.end() ? -1 : static_cast<int>(at - targets.begin());

    if (move) {
        if (targets.empty()) return;
        if (!shown_ || index < 0) {
            // The first press only shows the ring, on the first target (or the one kept).
            index = index < 0 ? 0 : index;
        } else if (tab) {
            index = (index + 1) % static_cast<int>(targets.size());
        } else if (int next = Nearest(targets, targets[index].screen, dir); next >= 0) {
            index = next;
        }
        focus_ = targets[index].object;
        shown_ = true;
        Input::UseKeyDown(KeyCode::Tab);
        for (KeyCode k : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow})
            Input::UseKeyDown(k);
        PlaceRing();
        return;
    }
    // Enter while the focused one waits (dimmed, or scaled away) presses nothing; on one
    // that left (a panel came over it) it goes to what is there now.
    if (index < 0 && StateOf(current) == State::Waiting) {
        Input::UseKeyDown(KeyCode::Return);
        return;
    }
    if (index < 0) {
        if (!targets.empty()) focus_ = targets.front().object;
        Input::UseKeyDown(KeyCode::Return);
        PlaceRing();
        return;
    }
    Input::UseKeyDown(KeyCode::Return);
    pressAt_ = targets[index].screen.center();
    Input::FeedPointer(kPressPointer, TouchPhase::Began, pressAt_);
    releasePending_ = true;
}

FocusNavigator::State FocusNavigator::StateOf(GameObject* go) {
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return State::Gone;
    Rect r;
    if (!ScreenRectOf(go, r)) return State::Waiting;  // scaled away for a moment
    // Something hit that does not press it (a panel's backdrop, another button) covers it.
    GameObject* hit = EventSystem::Get().TopmostAt(r.center());
    GameObject* pressed = PressedAt(r.center());
    if (hit && pressed != go) return State::Covered;
    // A dimmed button (a panel over the screen greys what is under it) is left too.
    if (auto* s = go->GetComponent<Selectable>(); s && !s->IsInteractable()) return State::Covered;
    return pressed == go ? State::Ready : State::Waiting;
}

void FocusNavigator::LateUpdate() {
    if (!shown_) return;
    switch (StateOf(focus_.Get())) {
        case State::Ready: PlaceRing(); return;
        // Between two questions, say: the focus stays and the ring comes back with it.
        case State::Waiting: HideRing(); return;
        case State::Gone:
        case State::Covered: {
            // Its panel closed or another came over it: the ring moves to the first of what
            // can be pressed now (nothing while a curtain covers everything).
            std::vector<Target> targets = Targets();
            if (targets.empty()) {
                HideRing();
                return;
            }
            focus_ = targets.front().object;
            PlaceRing();
            return;
        }
    }
}

void FocusNavigator::PlaceRing() {
    GameObject* go = focus_.Get();
    Rect r;
    if (!shown_ || !go || !ScreenRectOf(go, r)) {
        HideRing();
        return;
    }
    GameObject* ring = ring_.Get();
    if (!ring || ring->IsDestroyed()) {
        ring = GameObject::CreateUI("FocusRing");
        auto* canvas = ring->AddComponent<Canvas>();
        canvas->SetSortingOrder(kRingSortingOrder);
        DontDestroyOnLoad(ring);
        for (const char* side : {"top", "bottom", "left", "right"}) {
            GameObject* bar = GameObject::CreateUI(side, ring->transform());
            auto* image = bar->AddComponent<Image>();
            image->SetColor(kRingColor);
            image->SetRaycastTarget(false);
            auto* rt = static_cast<RectTransform*>(bar->transform());
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetPivot({0, 0});
        }
        ring_ = ring;
    }
    ring->SetActive(true);
    auto* canvas = ring->GetComponent<Canvas>();
    float scale = canvas ? std::max(0.01f, canvas->scaleFactor()) : 1.0f;
    float g = kRingGap, t = kRingThickness;
    Rect outer(r.x - g - t, r.y - g - t, r.width + 2 * (g + t), r.height + 2 * (g + t));
    Rect bars[4] = {
        Rect(outer.x, outer.yMax() - t, outer.width, t),  // top
        Rect(outer.x, outer.y, outer.width, t),           // bottom
        Rect(outer.x, outer.y, t, outer.height),          // left
        Rect(outer.xMax() - t, outer.y, t, outer.height),  // right
    };
    auto& children = ring->children();
    for (size_t i = 0; i < 4 && i < children.size(); i++) {
        auto* rt = static_cast<RectTransform*>(children[i]->transform());
        rt->SetAnchoredPosition({bars[i].x / scale, bars[i].y / scale});
        rt->SetSizeDelta({bars[i].width / scale, bars[i].height / scale});
    }
}

void FocusNavigator::HideRing() {
    if (GameObject* ring = ring_.Get(); ring && !ring->IsDestroyed() && ring->activeSelf()) ring->SetActive(false);
}

}  // namespace engine
