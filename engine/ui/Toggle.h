#pragma once
// An on/off control; in a ToggleGroup, at most one toggle is on (exactly one unless the
// group allows switching off).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    // Shown (enabled) only while on.
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    WeakRef<Graphic> graphic_;
    WeakRef<ToggleGroup> group_;
};

class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    // The toggle that is on, or null.
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);
    // Leaves exactly one toggle on when switching off is not allowed.
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    std::vector<WeakRef<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
