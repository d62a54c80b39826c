#include "engine/tween/TweenService.h"

#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"

namespace engine {

TweenService::~TweenService() {
    DOTween::Clear();
}

void TweenService::Update() {
    DOTween::Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

}  // namespace engine
