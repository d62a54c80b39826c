/*
 * Keeps one persistent panel that Start deactivates while `updatejson` is empty; InitUpdate only
 * logs and calls `showDaily` if it is set.
 */
#include "game/content/UpdatePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

using namespace engine;

namespace emblemix {


UpdatePanel* UpdatePanel::Ensure() {
    if (single && !single->IsDestroyed()) return single;
    // Awake sets `single`, so the return below relies on it having run by the end of AddComponent.
    GameObject::CreateUI("UpdatePanel")->AddComponent<UpdatePanel>();
    return single;
}

void UpdatePanel::Awake() {
    ClaimSingleton(single, this, SingletonRule::Persistent);
}

void UpdatePanel::Start() {
    if (updatejson->empty()) gameObject()->SetActive(false);
}

void UpdatePanel::OnDestroy() {
    ReleaseSingleton(single, this);
}

bool UpdatePanel::isNeedRemind() {
    return single && !single->IsDestroyed();
}

void UpdatePanel::InitUpdate() {
    Log::Info("UpdatePanel: no update to show");
    if (showDaily) showDaily();
}

}  // namespace emblemix
