/*
 * Overwrites the rect's anchors, pivot, position and size from the parent's current size each time
 * Apply() runs, so values set elsewhere don't last while a mode is active.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::Apply() {
    if (mode_ == AspectMode::None) return;
    auto* rt = dynamic_cast<RectTransform*>(transform());
    if (!rt) return;
    Vector2 parent = rt->parentRect().size();
    if (parent.x <= 0 || parent.y <= 0) return;
    // The two sizes of this ratio that match the parent's width or its height.
    Vector2 byWidth{parent.x, parent.x / ratio_};
    Vector2 byHeight{parent.y * ratio_, parent.y};
    // With ratio 2 in a 100x100 parent, byWidth is 100x50 and byHeight 200x100; fitting takes the
    // first, covering the second.
    bool widthWins = mode_ == AspectMode::FitInParent ? byWidth.y <= parent.y : byWidth.y >= parent.y;
    Vector2 size = widthWins ? byWidth : byHeight;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta(size);
}

}  // namespace engine
