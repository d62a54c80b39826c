#pragma once
// The gate to picture mode: pay 100 coins or watch a video to enter, or go and solve
// levels. Its two texts count the levels to the next ticket.
#include "engine/core/RunState.h"
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class TicketPanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<TicketPanel> single{};
    static constexpr int kPrice = 100;
    // Every this many levels a ticket.
    static constexpr int kLevelsPerTicket = 15;
    // The rewarded-video reason of a ticket.
    static constexpr int kTicketReason = 4;

    engine::GameObject* adbtn = nullptr;
    engine::Text* expText = nullptr;
    engine::Text* expText2 = nullptr;
    engine::GameObject* panel_AD = nullptr;
    engine::GameObject* panel_NoAD = nullptr;
    std::shared_ptr<engine::Sprite> adNormal;
    std::shared_ptr<engine::Sprite> adGrey;

    // Builds the hidden panel under `panels` (the panel manager's object).
    static TicketPanel* Create(engine::Transform* panels);
    // Levels still to solve for the next ticket at current level `level`: 15 at levels 1,
    // 16 and 31, 14 at level 17.
    static int LevelsToTicket(int level);
    // The explanation for `level` in the player's language.
    static std::string TicketText(int level);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Opens (or closes) this scene's panel through the panel manager.
    static void OpenPanel();
    void ClosePanel();
    void OnClickCoin();
    void OnClickAD();
    // The video for a ticket was watched to the end.
    void AddTicket();
    void Go();

private:
    void SetVideoButton(bool usable);
};

// A cover that swallows taps, so nothing under it answers while it shows.
class ActivityMask : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    // A hidden cover stretched over `parent` (last child, so over its siblings).
    static ActivityMask* Create(engine::Transform* parent);
    void OnPointerClick(engine::PointerEventData&) override {}
};

}  // namespace emblemix
