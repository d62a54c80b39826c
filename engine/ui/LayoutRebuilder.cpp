#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Fitters first, children before parents, so a parent sizes itself around fitted children.
void FitSizes(GameObject* go) {
    if (!go->activeSelf()) return;
    for (auto& child : go->children()) FitSizes(child.get());
    for (auto* f : go->GetComponents<ContentSizeFitter>())
        if (f->enabled()) {
            f->Apply(0);
            f->Apply(1);
        }
}

// Then groups, parents before children, so each child is placed before it places its own.
void PlaceChildren(GameObject* go, bool onlyChanged) {
    if (!go->activeSelf()) return;
    for (auto* g : go->GetComponents<LayoutGroup>()) {
        if (!g->enabled()) continue;
        if (onlyChanged) {
            auto sig = g->Signature();
            if (sig == LayoutRebuilder::LastSignature(*g)) continue;
        }
        g->SetLayout(0);
        // A child's height may depend on the width it was just given (wrapped text).
        for (auto* child : g->rectChildren())
            for (auto* f : child->gameObject()->GetComponents<ContentSizeFitter>())
                if (f->enabled()) f->Apply(1);
        g->SetLayout(1);
        LayoutRebuilder::LastSignature(*g) = g->Signature();
    }
    for (auto& child : go->children()) PlaceChildren(child.get(), onlyChanged);
}

}  // namespace

std::vector<float>& LayoutRebuilder::LastSignature(LayoutGroup& g) {
    return g.lastSignature_;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    FitSizes(root->gameObject());
    PlaceChildren(root->gameObject(), false);
    // Sizes fitted around children placed in the first pass settle in a second.
    FitSizes(root->gameObject());
    PlaceChildren(root->gameObject(), true);
}

void LayoutRebuilder::RebuildChanged(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    FitSizes(root->gameObject());
    PlaceChildren(root->gameObject(), true);
}

}  // namespace engine
