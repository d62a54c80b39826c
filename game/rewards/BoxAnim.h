#pragma once
// The reward box: it flies in, shakes until tapped, opens frame by frame, shows its coins
// and asks its listener to pay them. The level-complete panel uses it for the box earned
// every few levels.
#include "engine/core/RunState.h"
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class BoxAnim : public engine::Behaviour {
public:
    // Seconds per opening frame.
    float dt = 0.1f;
    // Opening frames; frame 0 is the closed box.
    std::vector<std::shared_ptr<engine::Sprite>> animSprite;
    // The box picture; it carries the shake.
    engine::Image* boxImg = nullptr;
    // The prize label; may be absent.
    engine::Text* cointext = nullptr;
    // Sparkles while the box waits; may be absent.
    engine::ParticleSystem* pts = nullptr;
    engine::Vector3 smallScale{0.3f, 0.3f, 0.3f};
    engine::Vector3 smallPlace{-293.3f, 68.3f, 0};
    // Where the box grows to when it can be opened (its parent's centre unless a panel
    // keeps that for something the player reads, such as the solved word).
    engine::Vector3 showPlace{0, 0, 0};
    // Any tap opens the box.
    bool isActive = false;
    // The opening has started.
    bool isopened = false;
    // The coin stack the opening reveals: an image with a second image and a text below it.
    engine::Transform* coin = nullptr;
    // "Tap to open", shown while the box waits for its tap; may be absent.
    engine::GameObject* tapHint = nullptr;
    // Where the coin stack settles: its label stays clear of what lies below the box.
    float coinRestY = -20;

    // Shared by every box: the paying panel subscribes while it is shown.
    static constexpr engine::RunValue<engine::Event<>> onBoxOpened{};
    static constexpr engine::RunValue<engine::Event<>> onAnimEnd{};

    // Builds a box at rest under `parent` (sprites, coin stack and sparkles wired).
    static BoxAnim* Create(engine::Transform* parent);

    // Any key or touch that began this frame (what opens a waiting box).
    static bool AnyTapThisFrame();

    // The box's prize: 15 coins, or 8 when the player's box-reward plan is not 0.
    static int GetBoxRewardCount();

    void OnEnable() override;
    void Update() override;

    // Brings the box to the centre and waits for a tap (taps count after 0.51 s).
    void ShowBox();
    // Opens the box; returns dt x the number of frames.
    float OpenBoxAndReturnTime();
    // The box's own button.
    void OnClickOpenedBox();
    // Back to rest: frame 0, small, in its corner, coins hidden.
    void ResetBox();
    // Stops a wait or an opening half-way (its coins were paid elsewhere) and rests.
    void Abort();

private:
    engine::Routine ShowRoutine();
    engine::Routine OpenRoutine();
    engine::Routine ShakeLoop();
    engine::Coroutine showRoutine_;
    engine::Coroutine shakeRoutine_;
    engine::Coroutine openRoutine_;
    engine::TweenPtr shake_;
};

}  // namespace emblemix
