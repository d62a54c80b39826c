#pragma once
// Per-run UI state: the live canvases, and the layout pass at the end of each frame
// (after every LateUpdate), so layout sees the frame's final hierarchy.
#include <vector>

#include "engine/core/Service.h"

namespace engine {

class Canvas;

class UiService : public Service {
public:
    void LateUpdate() override;

    static UiService& Get();

    // Canvas bookkeeping.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }
    long long NextSerial() { return ++serial_; }

private:
    std::vector<Canvas*> canvases_;
    long long serial_ = 0;
};

}  // namespace engine
