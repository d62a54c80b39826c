#pragma once
// Single-instance behaviours reachable through a class-wide pointer. Persistent ones also
// survive scene loads and refuse a second copy: the newcomer destroys its own object.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// Claims `slot` for `self` when it is empty (or holds a destroyed object). When another live
// instance holds it, destroys `self`'s game object and answers false. With `persistent`, the
// winner is kept across scene loads.
template <typename T>
bool ClaimSingleton(T*& slot, T* self, bool persistent) {
    if (slot && slot != self && !slot->IsDestroyed()) {
        Log::Infof("second ", self->name().empty() ? self->gameObject()->name() : self->name(),
                   " refused: one already exists");
        Destroy(self->gameObject());
        return false;
    }
    slot = self;
    if (persistent) {
        Transform* t = self->transform();
        while (t->parent()) t = t->parent();
        DontDestroyOnLoad(t->gameObject());
    }
    return true;
}

// Clears `slot` when it still points at `self` (call from OnDestroy).
template <typename T>
void ReleaseSingleton(T*& slot, T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace engine
