/*
 * Combines the groups from a transform up to its root: alphas multiply, while interactable and
 * blocksRaycasts need every group to agree. One walk serves all three queries, and no groups means
 * alpha 1 and both flags true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}

namespace {
// Calls fn for each enabled group from `t` upwards, until one ignores its parents.
template <typename Fn>
void ForEachGroup(const Transform* t, Fn&& fn) {
    for (; t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Called before the ignore check, so a group that ignores its parents still counts
            // itself.
            fn(*g);
            if (g->ignoreParentGroups()) return;
        }
    }
}
}  // namespace

float CanvasGroup::AlphaAt(const Transform* t) {
    float a = 1;
    // Two nested groups at 0.5 give 0.25.
    ForEachGroup(t, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::InteractableAt(const Transform* t) {
    bool on = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform* t) {
    bool on = true;
    ForEachGroup(t, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

}  // namespace engine
