#pragma once
// The free lucky wheel of the start screen: from level 10 its button (`choujiangbtn`) opens a
// six-segment wheel that pays coins once every 4 hours; while it waits the button is grey and
// counts down to the next free spin ("chou" in the store).
#include "engine/core/RunState.h"
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace emblemix {

class choujiangbtn;

class lunpan : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<lunpan> single{};

    static constexpr std::array<int, 6> kCoins = {10, 15, 20, 10, 15, 30};
    static constexpr std::array<float, 6> kWeights = {12.5f, 30, 10, 12.5f, 30, 5};
    static constexpr float kTurnTime = 8.5f;
    static constexpr const char* kNextKey = "chou";

    engine::Transform* zhuanpan = nullptr;
    engine::Image* dengimg = nullptr;
    std::array<std::shared_ptr<engine::Sprite>, 2> dengs;
    std::array<engine::Text*, 6> text{};
    engine::Transform* btntrans = nullptr;
    // "+15" over the wheel when it stops; the won segment's label lights up meanwhile.
    engine::Text* prize = nullptr;
    // How long the prize shows (the coins fly from the wheel meanwhile) before it closes.
    static constexpr float kPrizeTime = 2.4f;
    engine::Transform* main = nullptr;
    engine::CanvasGroup* group = nullptr;
    bool doing = false;
    bool chouing = false;

    // The segment a draw of r (0 to 100) wins by the weights: the first whose running total
    // exceeds r; segment 0 when none does.
    template <size_t N>
    static int Choose(float r, const std::array<float, N>& weights) {
        float total = 0;
        for (size_t i = 0; i < N; i++) {
            total += weights[i];
            if (total > r) return static_cast<int>(i);
        }
        return 0;
    }
    // The disc's end angle of a turn from `from` that stops on segment a.
    static float EndAngle(float from, int a) { return from - (4320.0f - 60.0f * a); }
    // The lights' switch times of one turn (seconds from its start).
    static std::vector<float> LightTimes();
    // One turn of a wheel (this one and the daily wheel): `disc` turns from its angle to stop
    // on segment a in the turn time with a smooth ease-out while `lights` blink between its
    // two sprites, slower as it slows; then `done` runs. Nothing runs once `owner` is gone.
    static void Turn(engine::Behaviour* owner, engine::Transform* disc, engine::Image* lights,
                     const std::array<std::shared_ptr<engine::Sprite>, 2>& sprites, int a,
                     std::function<void()> done);

    // Builds the hidden wheel pop-up under `parent`, growing from `button`.
    static lunpan* Create(engine::Transform* parent, engine::Transform* button);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void ChouJiang();

private:
    void Finish(int a);
    void ShowPrize(int a);
};

class choujiangbtn : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<choujiangbtn> single{};
    static constexpr int kFirstLevel = 10;

    engine::Image* btnimg = nullptr;
    std::shared_ptr<engine::Sprite> normal;
    std::shared_ptr<engine::Sprite> grey;
    engine::Text* jishi = nullptr;
    bool active = true;

    // The wait between two free spins: 4 hours (1 minute in test mode).
    static double CooldownSeconds();
    // Stores the next free spin: now + the wait.
    static void Init();
    // When the next spin is free, as the button reads it now: the stored "chou", but never
    // more than one wait away (a clock set back leaves it far ahead).
    static engine::DateTime NextSpin();
    // "h:mm:ss", e.g. "3:46:09".
    static std::string Countdown(double seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Ready or waiting by "chou"; hidden below level 10. The button's object starts hidden, so
    // the scene calls this once it is built.
    void Show();
    void SetActive(bool value);
    void OnPointerClick();

private:
    void Refresh();
};

}  // namespace emblemix
