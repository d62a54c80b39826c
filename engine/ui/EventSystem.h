#pragma once
// Pointer dispatch: each frame (EarlyUpdate, before the behaviours' Update) the pointer
// events of the frame are raycast against the canvases and sent to handler components.
//
// Raycasting goes from the top canvas (highest sortingOrder, later created first) down, and
// inside a canvas in reverse drawing order (children over their parent, later siblings over
// earlier ones); the first enabled Graphic with raycastTarget under the point is hit.
// An event goes to the first object, from the hit one upwards, that has an active and
// enabled component implementing the handler (like bubbling).
//
// Press/click: a click is sent to the object that got the press when the pointer is released
// over something whose click handler is that same object. When the pressed object does not
// handle drags but an ancestor does (a button inside a ScrollRect), moving beyond
// pixelDragThreshold starts the ancestor's drag and cancels the press (so no click).
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Service.h"

namespace engine {

class Canvas;
class Graphic;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;       // screen pixels, y up
    Vector2 pressPosition;  // where the current press began
    Vector2 delta;          // since the previous event of this pointer
    // The object under the pointer at this event (the hit graphic's object), or null.
    GameObject* pointerCurrentRaycast = nullptr;
    WeakRef<GameObject> pointerPress;     // the object that took the press (down or click handler)
    WeakRef<GameObject> rawPointerPress;  // the object hit by the press
    WeakRef<GameObject> pointerDrag;      // the object receiving drag events
    WeakRef<GameObject> pointerEnter;     // the object the pointer is over (enter/exit)
    bool dragging = false;
    bool eligibleForClick = false;
    bool pressed = false;
    bool overObject = false;  // the last event of this pointer hit a UI object
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
// Sent at press time to the object that would receive drags (a ScrollRect stops gliding).
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

namespace ExecuteEvents {
// Whether `c` takes events: a component implementing H that is alive (and, for a
// behaviour, active and enabled).
template <typename H>
H* AsHandler(Component* c) {
    if (!c || c->IsDestroyed()) return nullptr;
    auto* h = dynamic_cast<H*>(c);
    if (!h) return nullptr;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) return nullptr;
    return h;
}
template <typename H>
bool CanHandle(GameObject* go) {
    if (!go || go->IsDestroyed()) return false;
    for (auto& c : go->components())
        if (AsHandler<H>(c.get())) return true;
    return false;
}
// The first object from `go` upwards with a handler for H.
template <typename H>
GameObject* GetEventHandler(GameObject* go) {
    for (; go; go = go->parentObject())
        if (CanHandle<H>(go)) return go;
    return nullptr;
}
// Calls fn on every H on `go` itself; false when there was none.
template <typename H, typename Fn>
bool Execute(GameObject* go, Fn&& fn) {
    if (!go || go->IsDestroyed()) return false;
    std::vector<WeakRef<Component>> targets;
    for (auto& c : go->components())
        if (AsHandler<H>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (H* h = AsHandler<H>(ref.Get())) fn(*h);
    return !targets.empty();
}
// Execute on the first handler from `go` upwards; returns the object that handled it.
template <typename H, typename Fn>
GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, fn);
    return target;
}
}  // namespace ExecuteEvents

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
};

class EventSystem : public Service {
public:
    void EarlyUpdate() override;

    // The service of the current run (created on first use).
    static EventSystem& Get();

    // Every raycast target under the screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The object a tap at the point would hit, or null.
    GameObject* TopmostAt(Vector2 screenPoint) const;
    // Whether the last event of any pointer was over a UI object (so game code can
    // ignore taps the UI took).
    static bool IsPointerOverGameObject();
    bool IsPointerOverGameObject(int pointerId) const;

    // When disabled, pointer events are ignored (presses in progress are cancelled).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Distance in screen pixels a press must travel before a drag starts.
    float pixelDragThreshold = 10;

    // Feeds one event directly (EarlyUpdate does this for Input::pointerEvents()).
    void Process(int pointerId, TouchPhase phase, Vector2 screenPosition);

    // State of a pointer (null when it was never seen).
    const PointerEventData* pointer(int pointerId) const;

private:
    void Press(PointerEventData& d);
    void Move(PointerEventData& d);
    void Release(PointerEventData& d, bool canceled);
    void UpdateEnterExit(PointerEventData& d, GameObject* hit);

    std::map<int, PointerEventData> pointers_;
    bool enabled_ = true;
};

}  // namespace engine
