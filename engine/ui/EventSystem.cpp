/*
 * Turns the frame's pointer events into handler calls, keeping one PointerEventData per pointer id
 * between events. Process() updates the position and delta, then hands over to Press, Move or
 * Release, which each raycast for the object hit and update enter and exit. Press picks the click
 * and drag targets that Move and Release later use. Targets are held as weak references because a
 * handler may destroy them between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine {
namespace {

// Reverse drawing order: later children first, then the object itself (drawn under them).
void CollectHits(GameObject* go, const Canvas* canvas, Vector2 p, std::vector<RaycastResult>& out) {
    // Checking activeSelf is enough here: the walk starts at an active canvas and stops at the
    // first inactive object.
    if (!go->activeSelf() || go->IsDestroyed()) return;
    // A mask that excludes the point excludes its whole subtree.
    for (auto* m : go->GetComponents<RectMask2D>())
        if (m->enabled() && !m->ContainsScreenPoint(p)) return;
    auto& kids = go->children();
    for (size_t i = kids.size(); i-- > 0;) CollectHits(kids[i].get(), canvas, p, out);
    for (auto* g : go->GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget() && g->Raycast(p)) {
            out.push_back({go, g, canvas});
            // One result per object, even when several of its graphics contain the point.
            break;
        }
}

}  // namespace

EventSystem& EventSystem::Get() {
    return Runtime::Current().Service<EventSystem>();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    std::vector<RaycastResult> out;
    auto canvases = Canvas::All();
    // Canvas::All() runs bottom to top, so walking it backwards puts the topmost hits first.
    for (size_t i = canvases.size(); i-- > 0;)
        CollectHits(canvases[i]->gameObject(), canvases[i], screenPoint, out);
    return out;
}

GameObject* EventSystem::TopmostAt(Vector2 screenPoint) const {
    // Same walk as RaycastAll; the first hit is the topmost.
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject() {
    if (!Runtime::HasCurrent()) return false;
    // Looks the service up without creating it, so a mere query has no side effects.
    auto* es = Runtime::Current().FindService<EventSystem>();
    if (!es) return false;
    for (auto& [id, d] : es->pointers_)
        if (d.overObject) return true;
    return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.overObject;
}

const PointerEventData* EventSystem::pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Presses are cancelled now because EarlyUpdate drops all events while disabled, including the
    // release that would end them.
    if (!on)
        for (auto& [id, d] : pointers_)
            if (d.pressed) Release(d, true);
}

void EventSystem::EarlyUpdate() {
    if (!enabled_) return;
    // Handlers may feed events; those belong to the next frame, so copy.
    auto events = Input::pointerEvents();
    for (auto& e : events) Process(e.pointerId, e.phase, e.position);
}

void EventSystem::Process(int pointerId, TouchPhase phase, Vector2 position) {
    // Creates the state on a pointer's first event. Map references stay valid when other ids are
    // added, so a handler may feed another pointer meanwhile.
    PointerEventData& d = pointers_[pointerId];
    d.pointerId = pointerId;
    // A new touch may start far from where this id last was, so its delta is zero, not the jump.
    d.delta = (phase == TouchPhase::Began) ? Vector2{} : position - d.position;
    d.position = position;
    switch (phase) {
        case TouchPhase::Began:
            if (d.pressed) Release(d, true);  // a lost release; never leave a press hanging
            Press(d);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(d);
            break;
        case TouchPhase::Ended:
            Release(d, false);
            break;
        case TouchPhase::Canceled:
            Release(d, true);
            break;
    }
}

void EventSystem::Press(PointerEventData& d) {
    GameObject* hit = TopmostAt(d.position);
    d.pointerCurrentRaycast = hit;
    d.overObject = hit != nullptr;
    d.pressed = true;
    d.eligibleForClick = true;
    d.dragging = false;
    d.pressPosition = d.position;
    // Enter handlers run before the down handler.
    UpdateEnterExit(d, hit);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler, the nearest click handler takes the press, so an object that only
    // handles clicks can still be clicked.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    // The drag target is found on its own and may be an ancestor of the pressed object.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Move(PointerEventData& d) {
    GameObject* hit = TopmostAt(d.position);
    d.pointerCurrentRaycast = hit;
    d.overObject = hit != nullptr;
    UpdateEnterExit(d, hit);
    // Without a press, moving only updates enter and exit.
    if (!d.pressed) return;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    // Measured in a straight line from the press position: at the default threshold of 10, an
    // offset of (6, 8) is exactly enough.
    if (!d.dragging && Vector2::Distance(d.pressPosition, d.position) >= pixelDragThreshold) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after the call, so OnBeginDrag still sees dragging as false.
        d.dragging = true;
    }
    if (!d.dragging) return;
    // Dragging something other than what was pressed: the press is over, no click.
    if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read again, since the begin-drag or up handler may have destroyed the object.
    if ((drag = d.pointerDrag.Get()))
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerEventData& d, bool canceled) {
    // A cancelled release hits nothing, so it can never end in a click.
    GameObject* hit = canceled ? nullptr : TopmostAt(d.position);
    d.pointerCurrentRaycast = hit;
    // Stays set until this pointer's next event, so a tap just lifted over the UI still counts as
    // over it.
    d.overObject = hit != nullptr;
    if (GameObject* press = d.pointerPress.Get()) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        // The release may land on another child, as long as its nearest click handler is the
        // object that was pressed.
        if (!canceled && d.eligibleForClick && clickTarget == d.pointerPress.Get())
            ExecuteEvents::Execute<IPointerClickHandler>(
                clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    // OnEndDrag is sent only if a drag really began, and comes after any click.
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared only after the handlers above, which can still read the press and drag state.
    d.pressed = false;
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    // A lifted finger is over nothing.
    UpdateEnterExit(d, nullptr);
}

void EventSystem::UpdateEnterExit(PointerEventData& d, GameObject* hit) {
    GameObject* old = d.pointerEnter.Get();
    if (old == hit) return;
    // Objects that contain both the old and the new one see no change.
    auto contains = [](GameObject* ancestor, GameObject* go) {
        for (; go; go = go->parentObject())
            if (go == ancestor) return true;
        return false;
    };
    // Finds the nearest shared ancestor, an object counting as its own. Moving from a button's
    // label to its icon exits the label and enters the icon, while the button sees nothing. With
    // no hit there is none, so the whole old chain exits.
    GameObject* common = old;
    while (common && !contains(common, hit)) common = common->parentObject();
    for (GameObject* g = old; g && g != common; g = g->parentObject())
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    // Changed between the two passes: exit handlers still see the old object, enter handlers the
    // new one.
    d.pointerEnter = hit;
    std::vector<GameObject*> entered;
    for (GameObject* g = hit; g && g != common; g = g->parentObject()) entered.push_back(g);
    // Exits ran from the innermost object outwards; enters run from the outermost inwards.
    for (size_t i = entered.size(); i-- > 0;)
        ExecuteEvents::Execute<IPointerEnterHandler>(entered[i],
                                                     [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

}  // namespace engine
