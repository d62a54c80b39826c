/*
 * Places one plate of a seven-column grid from its index and the screen's shape at that moment;
 * SetTransform must run again for the plate to follow a later change.
 */
#include "game/play/KeyBack.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"

namespace emblemix {

using namespace engine;

void KeyBack::Initial(int i) {
    index = i;
    gameObject()->SetName("back-" + std::to_string(i));
    SetTransform();
}

void KeyBack::SetTransform() {
    const float ratio = Screen::width() > 0 ? static_cast<float>(Screen::height()) / Screen::width() : 0;
    const bool tall = ratio >= 1.99f;
    const float scale = tall ? 1.077f : 1.045f;
    const float stepX = tall ? 151 : 144, stepY = tall ? 154 : 148;
    const int column = index > 6 ? index % 7 : index;
    // On a 1080 x 2340 screen plate 9 takes column 2: x = 302 - 453 = -151, y = -154.
    transform()->SetLocalPosition({stepX * column - 3 * stepX, index < 7 ? 0 : -stepY, 0});
    transform()->SetLocalScale({scale, scale, 1});
    if (auto* rt = dynamic_cast<RectTransform*>(transform())) rt->SetSizeDelta({kWidth, kHeight});
}

}  // namespace emblemix
