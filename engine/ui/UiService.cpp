/*
 * Keeps the run's list of canvases and, once a frame, has the changed layout rebuilt under every
 * canvas that has a rect transform.
 */
#include "engine/ui/UiService.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiService& UiService::Get() {
    return Runtime::Current().Service<UiService>();
}

void UiService::Register(Canvas* canvas) {
    // Registering a canvas twice leaves one entry.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
}

void UiService::Unregister(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

void UiService::LateUpdate() {
    for (Canvas* c : Canvas::All())
        if (auto* rt = c->rectTransform()) LayoutRebuilder::RebuildChanged(rt);
}

}  // namespace engine
