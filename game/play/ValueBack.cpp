/*
 * Names, sizes and places one back plate through PhraseLayout, shrinking it when a single long
 * word would overrun the row.
 */
#include "game/play/ValueBack.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/play/ValueLayout.h"

namespace emblemix {

using namespace engine;

void ValueBack::Initial(int i, int length, const std::vector<std::string>& split) {
    (void)length;
    index = i;
    gameObject()->SetName("back-" + std::to_string(i));
    std::vector<int> lengths = PhraseLayout::WordLengths(split);
    // A single word of 12 letters gives s = 0.75, so its row spans 12 x 86.25 = 1035 units, the
    // same as nine full steps.
    const float s = lengths.size() == 1 && lengths[0] >= 10 ? 9.0f / lengths[0] : 1.0f;
    Vector2 p = PhraseLayout::Position(i, lengths, 115 * s, 120 * s, 9);
    transform()->SetLocalPosition({p.x, p.y, 0});
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) rt->SetSizeDelta({97 * s, 100 * s});
    if (light) light->SetSizeDelta({104 * s, 104 * s});
}

}  // namespace emblemix
