#include "engine/tween/TweenService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

bool Hidden(const Object* target) {
    if (!target || target->IsDestroyed()) return false;
    if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject() && !c->gameObject()->activeInHierarchy();
    if (auto* go = dynamic_cast<const GameObject*>(target)) return !go->activeInHierarchy();
    return false;
}

}  // namespace

TweenService::~TweenService() { manager.Clear(); }

void TweenService::Update() {
    DOTween::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    // A playing tween wants frames (delays count: they start moving later), unless what it
    // moves is out of sight: the loops of hidden panels need not keep a window busy.
    // Background motion wants them only at the ambient rate.
    auto& m = TweenManager::Get();
    for (auto* list : {&m.tweens, &m.added})
        for (auto& t : *list)
            if (!t->IsNested() && t->IsPlaying() && !Hidden(t->TargetObject())) {
                if (t->isAmbient()) {
                    Runtime::Current().RequestBackgroundFrameWithin(1.0 / t->ambientFrameRate());
                    continue;
                }
                Runtime::Current().RequestFrameWithin(0);
                return;
            }
}

}  // namespace engine
