#pragma once
// The boost buttons of the level screen. Each presses like a ButtonAnim, refreshes when a
// level is set up (the controller's onResetLevel) and hands its tap to the controller.
// Reveal and remove-decoys show the owned items on a badge instead of the price tag.
#include "engine/core/RunState.h"
#include <memory>
#include <string_view>

#include "game/play/ButtonAnim.h"
#include "game/profile/OwnedItems.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace emblemix {

// Boosts cost coins past level 2 or once the tutorial is over; the tip only after it.
bool BoostsCharge();
bool TipCharges();

class helpbtn : public ButtonAnim, public engine::IPointerClickHandler {
public:
    engine::Image* button = nullptr;
    std::shared_ptr<engine::Sprite> gray;
    std::shared_ptr<engine::Sprite> normal;
    // The price tag.
    engine::GameObject* coin = nullptr;

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(engine::PointerEventData& data) override;

    virtual void Click() {}
    virtual void reset() {}

private:
    int subscription_ = -1;
};

// A button with an owned-count badge.
class itembtn : public helpbtn {
public:
    engine::GameObject* corn = nullptr;
    engine::Text* nums = nullptr;

    // Adds owned items, shows the badge and pops its number after `delay` seconds.
    void AddItem(int count, float delay);
    void RefreshBadge();

protected:
    virtual std::string_view ItemKey() const = 0;
};

class searchbtn : public itembtn {
public:
    static constexpr engine::RunSlot<searchbtn> single{};
    void Awake() override;
    void OnDestroy() override;
    void Click() override;
    void reset() override;

protected:
    std::string_view ItemKey() const override { return kSearchNumbers; }
};

class deletebtn : public itembtn {
public:
    static constexpr engine::RunSlot<deletebtn> single{};
    static constexpr float kGrey = 0.6f;
    void Awake() override;
    void OnDestroy() override;
    void Click() override;
    void reset() override;
    // Grey once the decoys of this level are gone.
    void Tint();

protected:
    std::string_view ItemKey() const override { return kDeleteNumbers; }
};

class tipbtn : public helpbtn {
public:
    void Click() override;
    // Takes the level's tip text; the button shows only when the level has one.
    void reset() override;
    void RefreshSprite();
    // Spaces the row's shown boost buttons evenly about its centre.
    void CentreRow();
    static constexpr float kBoostGap = 200;
};

// The skip button: its price tag shows only when a skip costs coins.
class passbtn : public helpbtn {
public:
    void Click() override;
    void reset() override;
};

}  // namespace emblemix
