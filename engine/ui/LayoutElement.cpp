/*
 * Works out an object's size along one axis by asking the ILayoutElement components on it. The
 * size functions hand a getter for the chosen axis to Query, which lets priority decide first and
 * size second. Nothing is cached, so a changed component shows in the next call.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::LayoutUtility {
namespace {

// The highest-priority answer among enabled layout elements; ties take the largest.
// Returns `fallback` when nobody answers (>= 0).
template <typename Getter>
float Query(const RectTransform* rect, Getter get, float fallback) {
    if (!rect) return fallback;
    int bestPriority = INT_MIN;
    float best = fallback;
    for (auto& c : rect->gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || c->IsDestroyed()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
        float v = get(*e);
        // A negative answer is dropped before its priority counts, so a LayoutElement (priority 1)
        // left at -1 does not hide a component answering 80 at priority 0. Set to 50, it wins with
        // 50 although 80 is larger.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

}  // namespace

float GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Query(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : Query(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? Query(
                                 rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                           : Query(
                                 rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // A min of 120 with a preferred of 80 gives 120, so interpolating from min to preferred never
    // runs backwards.
    return std::max(pref, GetMinSize(rect, axis));
}

float GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Query(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : Query(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool HasLayoutElement(const RectTransform* rect) {
    if (!rect) return false;
    for (auto& c : rect->gameObject()->components()) {
        if (!dynamic_cast<ILayoutElement*>(c.get()) || c->IsDestroyed()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->enabled()) continue;
        // Being present and enabled is enough: the sizes are not read, so an element whose answers
        // are all -1 still counts.
        return true;
    }
    return false;
}

bool IgnoresLayout(const RectTransform* rect) {
    // A null rect counts as ignored, which leaves it out of the layout.
    if (!rect) return true;
    auto* le = rect->gameObject()->GetComponent<LayoutElement>();
    return le && le->enabled() && le->ignoreLayout();
}

}  // namespace engine::LayoutUtility
