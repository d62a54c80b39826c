/*
 * Drives one run of the engine from construction to teardown. Behaviours enter a registry, are
 * woken once their object is active, and then receive their frame hooks from Step, which
 * interleaves them with services, routines, drawing, queued destruction and scene loads in a fixed
 * order. Hooks may create, disable or destroy objects while a pass is going, so passes walk by
 * index, removal leaves null slots, and freeing waits for FlushDestroyed. Services sit in creation
 * order for hooks and teardown, and in an atomic table for lookup without a lock.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneState.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Read by worker threads too (the ad SDK reaches settings and the log through it).
std::atomic<Runtime*> gCurrent{nullptr};

// Keeps a throwing hook from ending the frame: the exception is logged under the object's name, or
// "?" without one, and the next behaviour still gets its turn.
template <typename Fn>
void Guarded(Behaviour* b, const char* hook, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Errorf(b->gameObject() ? b->gameObject()->name() : std::string("?"), " ", hook, " failed: ", e.what());
    } catch (...) {
        Log::Errorf(b->gameObject() ? b->gameObject()->name() : std::string("?"), " ", hook, " failed");
    }
}

}  // namespace

Runtime::Runtime() : routines_(std::make_unique<RoutineScheduler>()), scenes_(std::make_unique<SceneState>()) {
    // Runtimes nest like a stack: the newest is current, and its destructor hands the role back to
    // the one before, so they must be destroyed in reverse order.
    previous_ = gCurrent;
    gCurrent = this;
    scenes_->active = std::make_unique<Scene>("Untitled");
}

Runtime::~Runtime() {
    // Objects go first, while routines and services still exist and this run is still current,
    // because OnDisable and OnDestroy may reach for them through Current().
    DestroyAll();
    routines_->Clear();
    DestroyServices();
    gCurrent = previous_;
}

size_t Runtime::NextServiceSlot() {
    static std::atomic<size_t> next{0};
    // Slot numbers are shared by every Runtime in the process and are not reused. Slots 0 to 255
    // are valid, so the 257th service type aborts.
    size_t slot = next++;
    if (slot >= kMaxServices) {
        Log::Error("too many kinds of engine service; raise Runtime::kMaxServices");
        std::abort();
    }
    return slot;
}

Service& Runtime::AddService(size_t slot, std::unique_ptr<engine::Service> (*make)()) {
    std::lock_guard lock(servicesMutex_);
    // Another thread may have created the service between the caller's lock-free look and this
    // lock, so look again before making one.
    if (engine::Service* s = slots_[slot].load(std::memory_order_acquire)) return *s;
    // The mutex is recursive so that a constructor can ask for another service here. That one is
    // appended first, and therefore destroyed after this one.
    auto service = make();  // may create services it needs first
    engine::Service* s = service.get();
    services_.emplace_back(slot, std::move(service));
    // Published only when fully built; the release pairs with the acquire in Service() and
    // FindService(), so a thread that sees the pointer also sees the finished object.
    slots_[slot].store(s, std::memory_order_release);
    return *s;
}

void Runtime::EachService(void (engine::Service::*hook)()) {
    for (size_t i = 0;; i++) {
        engine::Service* s;
        {
            // The lock covers only the pick, not the hook. The size is read anew each round, which
            // is how services added by a hook get their turn.
            std::lock_guard lock(servicesMutex_);
            if (i >= services_.size()) return;
            s = services_[i].second.get();
        }
        (s->*hook)();
    }
}

void Runtime::DestroyServices() {
    // Newest first: a service may use older ones while it goes. It stays findable until
    // its destructor has run, so its own teardown does not bring up a fresh copy.
    for (;;) {
        std::pair<size_t, std::unique_ptr<engine::Service>> last;
        {
            std::lock_guard lock(servicesMutex_);
            if (services_.empty()) return;
            last = std::move(services_.back());
            services_.pop_back();
        }
        last.second.reset();
        slots_[last.first].store(nullptr, std::memory_order_release);
    }
}

Runtime& Runtime::Current() {
    Runtime* current = gCurrent.load();
    if (!current) {
        Log::Error("no engine runtime exists; create an engine::Runtime first");
        std::abort();
    }
    return *current;
}

bool Runtime::HasCurrent() { return gCurrent != nullptr; }

void Runtime::RegisterBehaviour(Behaviour* b) {
    if (b->registryIndex_ != SIZE_MAX) return;
    // The stored index lets UnregisterBehaviour find the slot without a search; SIZE_MAX means not
    // registered.
    b->registryIndex_ = behaviours_.size();
    behaviours_.push_back(b);
}

void Runtime::UnregisterBehaviour(Behaviour* b) {
    // The slot is emptied, not erased, so the indices of other behaviours and any pass under way
    // stay valid.
    if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_] == b)
        behaviours_[b->registryIndex_] = nullptr;
    b->registryIndex_ = SIZE_MAX;
}

std::vector<Behaviour*> Runtime::Behaviours() const {
    std::vector<Behaviour*> out;
    for (auto* b : behaviours_)
        if (b) out.push_back(b);
    return out;
}

void Runtime::Wake(Behaviour* b) {
    if (b->IsDestroyed() || !b->gameObject()->activeInHierarchy()) return;
    if (!b->awoken_) {
        // Set before the call, so a nested Wake cannot deliver Awake twice. Awake does not depend
        // on enabled_; only OnEnable does.
        b->awoken_ = true;
        Guarded(b, "Awake", [b] { b->Awake(); });
    }
    // Awake may have disabled, destroyed or deactivated its own object, so everything is checked
    // again. enabledCalled_ pairs each OnEnable with one OnDisable.
    if (b->enabled_ && !b->enabledCalled_ && !b->IsDestroyed() && b->gameObject()->activeInHierarchy()) {
        b->enabledCalled_ = true;
        Guarded(b, "OnEnable", [b] { b->OnEnable(); });
    }
}

void Runtime::Sleep(Behaviour* b) {
    if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        Guarded(b, "OnDisable", [b] { b->OnDisable(); });
    }
    if (HasCurrent()) Current().routines().StopAll(b);
}

void Runtime::FlushPendingAwake() {
    // Wakes may create more objects; those are delivered in the same flush.
    for (size_t i = 0; i < pendingAwake.size(); i++) {
        Behaviour* b = pendingAwake[i];
        // Entries can die before the flush; a registered behaviour is still alive.
        if (b->registryIndex_ < behaviours_.size() && behaviours_[b->registryIndex_] == b) Wake(b);
    }
    pendingAwake.clear();
}

void Runtime::QueueDestroy(Object* object) {
    // IsDestroyed() is true and WeakRef reads null from here on, though the memory stays until the
    // flush.
    object->destroyRequested_ = true;
    destroyQueue_.push_back(object);
}

namespace {

// OnDisable/OnDestroy for a whole subtree, children first, then expire every token.
void TearDown(GameObject* go) {
    for (auto& child : go->children()) TearDown(child.get());
    for (auto& c : go->components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            Runtime::Sleep(b);
            if (b->awoken()) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        }
    }
}

}  // namespace

void Runtime::FlushDestroyed() {
    // Hooks run below may queue further objects; they form a new batch, and the loop goes on until
    // none are left.
    while (!destroyQueue_.empty()) {
        // Tokens first: an earlier entry may have freed a later one's object.
        std::vector<std::pair<Object*, std::weak_ptr<void>>> batch;
        for (Object* o : destroyQueue_) batch.push_back({o, o->LifeToken()});
        destroyQueue_.clear();
        for (auto& [object, token] : batch) {
            // Also covers an object queued twice: the first entry frees it, and the second finds
            // its token expired.
            if (token.expired()) continue;
            if (auto* go = dynamic_cast<GameObject*>(object)) {
                TearDown(go);
                if (token.expired()) continue;
                // Lives end only after the hooks of the whole subtree have run, so OnDestroy can
                // still follow a WeakRef to a child not itself marked destroyed.
                std::function<void(GameObject*)> expire = [&](GameObject* g) {
                    for (auto& child : g->children_) expire(child.get());
                    for (auto& c : g->components_) c->ExpireLife();
                    g->ExpireLife();
                };
                expire(go);
                auto owned = go->DetachFromOwner();
                owned.reset();
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                GameObject* go = component->gameObject();
                if (auto* b = dynamic_cast<Behaviour*>(component)) {
                    Sleep(b);
                    if (b->awoken()) Guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
                }
                if (token.expired()) continue;
                component->ExpireLife();
                auto& list = go->components_;
                for (auto it = list.begin(); it != list.end(); ++it)
                    if (it->get() == component) {
                        // Taken out of the list before it is freed, so the component's destructor
                        // runs when the list no longer holds it.
                        auto owned = std::move(*it);
                        list.erase(it);
                        break;
                    }
            }
        }
    }
}

void Runtime::DestroyAll() {
    if (scenes_->active) scenes_->DestroyScene(*scenes_->active);
    scenes_->DestroyScene(*scenes_->persistent);
    destroyQueue_.clear();
}

void Runtime::Step(float unscaledDelta) {
    frameWanted_ = std::numeric_limits<double>::infinity();
    backgroundWanted_ = std::numeric_limits<double>::infinity();
    Time::BeginFrame(unscaledDelta);
    FlushPendingAwake();

    // Every behaviour registered when the pass begins, in order. A behaviour destroyed during
    // the pass leaves an empty slot (it unregisters itself); one added during it waits for the
    // next pass. No copy of the list: this runs four times a frame over every behaviour.
    auto each = [this](auto&& fn) {
        const size_t n = behaviours_.size();
        for (size_t i = 0; i < n && i < behaviours_.size(); i++)
            if (Behaviour* b = behaviours_[i]) fn(b);
    };

    // Start: before the first Update of every behaviour that is active and enabled.
    each([](Behaviour* b) {
        // A disabled behaviour keeps started_ false and gets Start in the first frame that finds
        // it enabled. One added after this pass gets no Update until the next frame.
        if (b->awoken_ && !b->started_ && b->isActiveAndEnabled()) {
            b->started_ = true;
            Guarded(b, "Start", [b] { b->Start(); });
        }
    });

    // Fixed steps consume scaled time, and the remainder carries over. With a step of 0.02 s and a
    // delta of 0.05 s, two steps run and 0.01 s is left for the next frame.
    fixedAccumulator_ += Time::deltaTime();
    if (fixedAccumulator_ >= Time::fixedDeltaTime()) {
        while (fixedAccumulator_ >= Time::fixedDeltaTime()) {
            Time::BeginFixedStep();
            each([](Behaviour* b) {
                if (b->started_ && b->isActiveAndEnabled()) Guarded(b, "FixedUpdate", [b] { b->FixedUpdate(); });
            });
            fixedAccumulator_ -= Time::fixedDeltaTime();
        }
        Time::EndFixedSteps();
    }

    EachService(&Service::EarlyUpdate);

    each([](Behaviour* b) {
        if (b->started_ && b->isActiveAndEnabled()) Guarded(b, "Update", [b] { b->Update(); });
    });

    routines_->ResumeFrame();
    EachService(&Service::Update);

    each([](Behaviour* b) {
        if (b->started_ && b->isActiveAndEnabled()) Guarded(b, "LateUpdate", [b] { b->LateUpdate(); });
    });
    EachService(&Service::LateUpdate);

    if (renderHook_) renderHook_();

    // Comes after the render hook, as WaitForEndOfFrame promises, and before the flush, so objects
    // destroyed this frame are still in memory.
    routines_->ResumeEndOfFrame();
    EachService(&Service::EndOfFrame);
    FlushDestroyed();
    scenes_->ProcessLoads();
    Input::EndFrame();
    // Infinity, when no routine runs, leaves earlier asks as they are, since the smallest wins.
    RequestFrameWithin(routines_->SecondsUntilDue());
    // A pending load advances from Step, so the next frame must come at once or a sleeping window
    // would stall it.
    if (!scenes_->loads.empty() || !scenes_->pendingLoad.empty()) RequestFrameWithin(0);

    // Keep the registry dense so long runs don't iterate over holes.
    if (behaviours_.size() > 64) {
        size_t live = std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; });
        // Compacts only when more than half the slots are empty: of 100 slots, 49 live ones
        // trigger it and 50 do not. Order is kept, and each index is rewritten to match its new
        // slot.
        if (live * 2 < behaviours_.size()) {
            std::vector<Behaviour*> dense;
            for (auto* b : behaviours_)
                if (b) {
                    b->registryIndex_ = dense.size();
                    dense.push_back(b);
                }
            behaviours_.swap(dense);
        }
    }
}

void Runtime::StepFrames(int frames, float delta) {
    for (int i = 0; i < frames; i++) Step(delta);
}

void Runtime::OnApplicationFocus(bool focus) {
    for (auto* b : Behaviours())
        if (b->isActiveAndEnabled()) Guarded(b, "OnApplicationFocus", [b, focus] { b->OnApplicationFocus(focus); });
}

}  // namespace engine
