#pragma once
// Holds the run's tweens and steps them once per frame, after the behaviours' Update and
// the routines. The first tween created under a runtime brings it into being; when the
// runtime goes, so do all tweens.
#include "engine/core/Service.h"
#include "engine/tween/TweenManager.h"

namespace engine {

class TweenService : public Service {
public:
    TweenService() = default;
    ~TweenService() override;
    void Update() override;

    TweenManager manager;
};

}  // namespace engine
