#pragma once
// Single-instance behaviours reachable through a class-wide pointer. Persistent ones also
// survive scene loads and refuse a second copy: the newcomer destroys its own object.
// Code that uses such a pointer says whether the object must be there (Expected: a missing
// one is logged as the wiring mistake it is) or may be absent (Optional: quiet).
#include <source_location>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RunState.h"

namespace engine {

enum class SingletonRule {
    // The first live instance keeps the slot; a second one destroys its own object.
    FirstStays,
    // FirstStays, and the winner is kept across scene loads.
    Persistent,
    // The newest instance takes the slot (a scene object that wakes again with its scene).
    NewestWins,
};

// Claims `slot` for `self` by `rule`; answers false when `self` was refused (and destroyed).
template <typename T>
bool ClaimSingleton(T*& slot, T* self, SingletonRule rule) {
    if (rule == SingletonRule::NewestWins) {
        slot = self;
        return true;
    }
    if (slot && slot != self && !slot->IsDestroyed()) {
        Log::Infof("second ", self->name().empty() ? self->gameObject()->name() : self->name(),
                   " refused: one already exists");
        Destroy(self->gameObject());
        return false;
    }
    slot = self;
    if (rule == SingletonRule::Persistent) {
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

// The same for a slot kept by the run.
template <typename T, typename U>
bool ClaimSingleton(const RunSlot<T>& slot, U* self, SingletonRule rule) {
    return ClaimSingleton<T>(slot.ref(), self, rule);
}
template <typename T, typename U>
void ReleaseSingleton(const RunSlot<T>& slot, U* self) {
    ReleaseSingleton<T>(slot.ref(), self);
}

namespace detail {

// "Name" of `T` without its namespaces, from the compiler's name of this function.
template <typename T>
constexpr std::string_view ShortTypeName() {
    std::string_view f = std::source_location::current().function_name();
    size_t begin = f.find("T = ");
    if (begin == std::string_view::npos) return "an object";
    begin += 4;
    size_t end = f.find_first_of(";]", begin);
    std::string_view name = f.substr(begin, end - begin);
    size_t colons = name.rfind("::");
    return colons == std::string_view::npos ? name : name.substr(colons + 2);
}

void LogMissing(std::string_view what, const std::source_location& at);

}  // namespace detail

// `slot` where the design expects an object: when it is empty, logs an error naming the
// class and the calling place, then answers nullptr so the caller skips as it would have.
template <typename T>
T* Expected(T* slot, const std::source_location& at = std::source_location::current()) {
    if (!slot) detail::LogMissing(detail::ShortTypeName<T>(), at);
    return slot;
}

template <typename T>
T* Expected(const RunSlot<T>& slot, const std::source_location& at = std::source_location::current()) {
    return Expected<T>(slot.get(), at);
}

// `slot` where absence is normal (a panel that only some scenes have): no log.
template <typename T>
T* Optional(T* slot) {
    return slot;
}
template <typename T>
T* Optional(const RunSlot<T>& slot) {
    return slot.get();
}

}  // namespace engine
