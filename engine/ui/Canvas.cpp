/*
 * Works out how many screen pixels one design unit takes and keeps the list of canvases that
 * drawing relies on. Enabling a canvas registers it with UiService, and disabling or destroying it
 * takes it out. All() filters and sorts that registry on every call, and DrawRootsOf turns the
 * result into draw roots. Scale and size are computed from the current Screen on each call, so
 * nothing cached can go stale after a resize.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine {

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float lw = std::log2(screen.x / reference.x);
    float lh = std::log2(screen.y / reference.y);
    // Averaging logarithms makes doubling and halving cancel out. With reference 1080x1920, screen
    // 2160x1920 and match 0.5, the logs are 1 and 0, so the factor is exp2(0.5), about 1.41.
    return std::exp2(Mathf::LerpUnclamped(lw, lh, Mathf::Clamp01(match)));
}

void Canvas::SetReferenceResolution(Vector2 r) {
    if (r.x <= 0 || r.y <= 0) {
        Log::Warning("canvas reference resolution must be positive; keeping the old one");
        return;
    }
    referenceResolution_ = r;
}

float Canvas::matchWidthOrHeight() const {
    return matchRule_ ? Mathf::Clamp01(matchRule_(Screen::width(), Screen::height())) : match_;
}

float Canvas::scaleFactor() const {
    // A nested canvas takes its root's factor; its own reference resolution and match have no
    // effect.
    if (!isRootCanvas()) return rootCanvas()->scaleFactor();
    return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                          referenceResolution_, matchWidthOrHeight());
}

Vector2 Canvas::size() const {
    float s = scaleFactor();
    return {Screen::width() / s, Screen::height() / s};
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on past the first canvas found, so the outermost one wins.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->GetComponent<Canvas>()) root = c;
    return root;
}

const Canvas* Canvas::RootOf(const Transform* t) {
    const Canvas* root = nullptr;
    for (; t; t = t->parent())
        if (auto* c = t->GetComponent<Canvas>()) root = c;
    return root;
}

std::vector<Canvas*> Canvas::All() {
    std::vector<Canvas*> out;
    if (!Runtime::HasCurrent()) return out;
    auto* ui = Runtime::Current().FindService<UiService>();
    if (!ui) return out;
    for (Canvas* c : ui->canvases())
        if (c->isActiveAndEnabled() && !c->IsDestroyed() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->serial_ < b->serial_;
    });
    return out;
}

void Canvas::DrawRootsOf(std::vector<DrawRoot>& out) {
    for (Canvas* c : All()) out.push_back({c->gameObject(), c->scaleFactor()});
}

void Canvas::Awake() {
    // Taken once here rather than in OnEnable, so switching a canvas off and on keeps its place
    // among equal sorting orders.
    serial_ = UiService::Get().NextSerial();
    // Pointer dispatch and drawing come with the first canvas, so a UI needs no extra set-up.
    Runtime::Current().Service<EventSystem>();
    Runtime::Current().Service<DrawRoots>().AddSource(&Canvas::DrawRootsOf);
    if (auto* rt = rectTransform())
        rt->drivenBy_ = this;
    else
        Log::Errorf("canvas ", gameObject()->name(),
                    " needs a RectTransform (create it with GameObject::CreateUI)");
}

void Canvas::OnEnable() {
    UiService::Get().Register(this);
}
void Canvas::OnDisable() {
    if (Runtime::HasCurrent()) UiService::Get().Unregister(this);
}
void Canvas::OnDestroy() {
    // Clears the link only while it still points here, so another canvas's claim on the rect
    // survives.
    if (auto* rt = rectTransform(); rt && rt->drivenBy_ == this) rt->drivenBy_ = nullptr;
    if (Runtime::HasCurrent()) UiService::Get().Unregister(this);
}

}  // namespace engine
