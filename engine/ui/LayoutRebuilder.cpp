#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform*) {}
void LayoutRebuilder::RebuildChanged(RectTransform*) {}

}  // namespace engine
