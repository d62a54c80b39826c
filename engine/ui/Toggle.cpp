/*
 * Keeps a toggle's on state, its graphic and its group in agreement. Toggles are in their group's
 * list while active and leave it when disabled or destroyed, so the group's rules look at those
 * alone. Set applies a change: it lets the group switch the others off, then updates the graphic,
 * and raises the toggle's own onValueChanged last.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->Unregister(this);
    group_ = group;
    // An inactive toggle just remembers the group; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->Register(this);
        if (isOn_) group->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    bool was = isOn_;
    isOn_ = on;
    ToggleGroup* g = group_.Get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last toggle on in a group that needs one stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    // Compared with the state before the call: switching off the last toggle of a group that needs
    // one puts it back on, so no event is raised.
    if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->Register(this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void ToggleGroup::Register(Toggle* t) {
    // SetGroup and OnEnable may both add the same toggle; it is listed once.
    for (auto& ref : toggles_)
        if (ref.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    // Also sweeps out references to destroyed toggles.
    std::erase_if(toggles_, [t](const WeakRef<Toggle>& r) { return !r.Get() || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Walks a copy, because a handler of onValueChanged may register or unregister toggles.
    for (auto& ref : std::vector<WeakRef<Toggle>>(toggles_)) {
        Toggle* t = ref.Get();
        if (!t || t == on || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return GetFirstActiveToggle() != nullptr;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& ref : toggles_)
        if (Toggle* t = ref.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff_;
    // Without this, Set would turn the last toggle back on.
    allowSwitchOff_ = true;
    for (auto& ref : std::vector<WeakRef<Toggle>>(toggles_))
        if (Toggle* t = ref.Get()) t->Set(false, notify);
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    auto on = ActiveToggles();
    if (on.empty()) {
        if (allowSwitchOff_) return;
        for (auto& ref : toggles_)
            if (Toggle* t = ref.Get()) {
                t->SetIsOn(true);
                return;
            }
        return;
    }
    // The earliest registered toggle wins: with the second and third on, the second stays.
    if (on.size() > 1) NotifyToggleOn(on.front(), true);
}

}  // namespace engine
