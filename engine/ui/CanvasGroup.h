#pragma once
// Fades, disables or makes tap-through a whole subtree at once.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Behaviour {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    // When false, selectables below are not interactable (they still block taps).
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // When false, taps pass through every graphic below.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // Stops the effect of groups further up.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Combined state of the groups above (and on) a transform.
    static float AlphaAt(const Transform* t);
    static bool InteractableAt(const Transform* t);
    static bool BlocksRaycastsAt(const Transform* t);

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
