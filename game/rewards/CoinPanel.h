#pragma once
// The coin counter near the top of a screen, and the one way coins change with visible
// feedback. A credit writes the balance at once, then ten coins burst out and fly into the
// counter while the number counts up; a debit writes the balance and counts down. During a
// flight the panel is lifted above open pop-ups and their mask.
//
// Positions: world positions are the canvas's design units (1080 x 1920, origin at the
// lower-left). The coins' "origin" is the centre of the counter's canvas, and the scatter radius
// of two camera units is 200 design units.
#include "engine/core/RunState.h"
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

// The landing flash of one coin.
class coinefect : public engine::Behaviour {
public:
    engine::Image* image = nullptr;
    // End scale.
    float s = 1.7f;

    void Awake() override;
    void OnEnable() override;
};

// One flying coin.
class Theme_CoinAnim : public engine::Behaviour {
public:
    // Frames of a turning coin; must not be empty.
    std::vector<std::shared_ptr<engine::Sprite>> coinImgs;
    engine::RectTransform* rt = nullptr;
    engine::Image* spr = nullptr;
    engine::Transform* target = nullptr;
    // Switched on when the coin lands; carries a coinefect.
    engine::GameObject* effect = nullptr;
    // Flight-time factor.
    float delay = 1;

    // Only x is used: the scatter radius in camera units.
    static constexpr engine::RunValue<engine::Vector2> range{2.0f, 1.5f};
    // Sign factors (x-min, x-max, y-min, y-max) of the four quadrants.
    static constexpr int rangeCon[16] = {0, 1, 0, 1, -1, 0, 0, 1, -1, 0, -1, 0, 0, 1, -1, 0};
    // Next quadrant's first entry: 0, 4, 8, 12, then 0 again, shared by every coin.
    static constexpr engine::RunValue<int> quadrant{0};

    // Design units per camera unit (the design area is 10.8 camera units wide).
    static constexpr float kUnitsPerCamera = 100.0f;
    // Where the world origin (the screen's centre, where the camera looks) lies in design units.
    static engine::Vector3 WorldOrigin();

    // Flies out to a random point of the next quadrant, then on to the target.
    void Scatter(bool rotate);
    // The curved flight to `target`; `delta` is the final straight climb.
    void CollecteParabola(float delta);
    // The 27 waypoints of the flight from `from` to `to`.
    static std::vector<engine::Vector3> ParabolaPath(engine::Vector3 from, engine::Vector3 to, float delta);
    engine::Routine CoinRotate();
};

class CoinPanel : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<CoinPanel> single{};

    // One flying coin; copied ten times per credit.
    engine::Prefab coinimg;
    engine::Transform* endPoint = nullptr;
    engine::Text* cointext = nullptr;
    engine::Transform* normalSorting = nullptr;
    engine::Transform* highSorting = nullptr;
    // A second balance display, refreshed only by RefreshCoin; may be absent.
    engine::Text* cointext_ex = nullptr;
    // The counter's own button (tap opens the shop; off while raised).
    engine::Button* button = nullptr;

    // Builds the counter under `normalSorting` at `anchored` (design units from the
    // parent's centre), with its coin template, landing point and button wired.
    static CoinPanel* Create(engine::Transform* normalSorting, engine::Transform* highSorting,
                             engine::Vector2 anchored);
    // The flying-coin template the counter uses.
    static engine::GameObject* CoinPrefab(engine::Transform* parent);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Credits `count`; the coins burst from the origin without tilt. `normalSort` has no
    // effect: the panel is always raised for the show.
    void AddCoin_New(int count, bool normalSort = true);
    // The same from `pos` (world), each coin with a random tilt.
    void AddCoin_New(int count, engine::Vector3 pos, bool normalSort);
    // Credits `count`; the coins fly along a curve from `from` (the origin when null).
    void AddCoin_Old(int count, engine::Transform* from);
    // Debits `coast` and counts down. Callers check the balance first; it never goes below 0.
    void SpendCoin(int coast);
    // Pays `price` when the balance covers it (through the counter when the scene has one);
    // false, and nothing changes, otherwise.
    static bool Pay(int price);
    void UpdateCoin();
    void RefreshCoin();
    void SetHighSorting();
    void SetNormalSorting();
    // Tap handler of the counter.
    void OpenShopPanel();

    engine::Routine GetCoinAnim_New(int count, engine::Vector3 pos, bool rotate);
    engine::Routine GetCoinAnim_Old(int count, engine::Transform* from);
    engine::Routine AddAnim(int from, int to, float deltaTime, float delay);

    bool isRaised() const;
};

}  // namespace emblemix
