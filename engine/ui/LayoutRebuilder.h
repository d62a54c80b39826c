#pragma once
// Lays out a UI subtree: content size fitters resize their objects, layout groups place
// their active children. The UI service does this for every canvas after each LateUpdate,
// touching a group's children only when something that affects them changed (so a tween
// may move a laid-out child until the layout changes); the immediate form always applies.
#include <vector>

namespace engine {

class LayoutGroup;
class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    static void RebuildChanged(RectTransform* root);
    // What a group's children were last placed for (internal).
    static std::vector<float>& LastSignature(LayoutGroup& group);
};

}  // namespace engine
