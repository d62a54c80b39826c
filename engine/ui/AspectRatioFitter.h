#pragma once
// Keeps a rect at one aspect ratio inside its parent: fitted inside it, or covering it
// (the rest is cut by the parent's edges). A picture such as a background then never
// stretches out of shape, whatever the window's shape; the rect follows every resize.
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

class AspectRatioFitter : public Behaviour {
public:
    enum class AspectMode { None, FitInParent, EnvelopeParent };

    AspectMode aspectMode() const { return mode_; }
    void SetAspectMode(AspectMode m) { mode_ = m; }
    // Width / height.
    float aspectRatio() const { return ratio_; }
    void SetAspectRatio(float r) { ratio_ = r > 0 ? r : 1; }

    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
    // Sizes and centres the rect in its parent now.
    void Apply();

private:
    AspectMode mode_ = AspectMode::EnvelopeParent;
    float ratio_ = 1;
};

}  // namespace engine
