#pragma once
// The start screen's controller and its entrances.
#include "engine/core/RunState.h"
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class ParticleSystem;
class Sprite;
class Transform;
}  // namespace engine

namespace emblemix {

class AudioManager;

// Bound to the start screen's buttons; other screens reach it through `instance`.
class StartGame : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<StartGame> instance{};

    engine::GameObject* coinpanel = nullptr;
    engine::GameObject* dailyPanel = nullptr;
    engine::GameObject* shopPanel = nullptr;
    AudioManager* audiom = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Play: picks the playing level (PlayingLevelFor), then the level screen.
    void LoadGame();
    void LoadPackage();
    void Shopping();
    void OnSettingBtnClick();
    void CloseSetting();
    void ShowDaily();
    void ShowCoinPanel();
    void HideCoinPanel();
    // What the entrance does once the menu is in: the welcome box on the very first start,
    // else the theme announcement when due, else the update step.
    void AfterEntrance();
    // The update step, which hands over to the daily sign-in.
    void UpdateStep();

    // The playing level the play button starts, for current level `level` of `count`
    // levels with playing level `playing`: the current level while levels are left; with
    // every level solved, level 1 when the playing level is past the end, else unchanged.
    static int PlayingLevelFor(int level, int count, int playing);
    // Whether the daily sign-in may open: not while the tutorial runs (step absent or 0..3).
    static bool TutorialDone();
};

// The menu pop-in both entrances end with: each item grows to its resting scale in turn.
engine::Routine PopMenu(std::vector<engine::Transform*> things, std::vector<float> scale,
                        engine::Transform* last);

// The title entrance of theme 1: backdrop bounce, ribbon fill, the four letters dropping
// in with a burst each, the book, then the menu.
class StartAnim_theme1 : public engine::Behaviour {
public:
    std::vector<engine::Transform*> alpImg;
    engine::Image* ribbon = nullptr;
    std::vector<engine::Transform*> things;
    std::vector<float> scale;
    engine::Transform* backdrop = nullptr;
    engine::Image* book = nullptr;
    std::vector<engine::ParticleSystem*> particals;
    engine::Transform* choujiangbtn = nullptr;

    // How far above its place a letter starts: 1150 units on 16:9 or wider, more on taller.
    static float DropHeight(int width, int height);

    void Start() override;

private:
    engine::Routine Run();
};

// The title entrance of theme 2: ribbon fill, the letters dropping in, then the star line,
// the menu and the background shine; the star strips drift left for as long as the screen
// lives.
class StartAnim_theme2 : public engine::Behaviour {
public:
    std::vector<engine::Transform*> alpImg;
    engine::Image* ribbon = nullptr;
    std::vector<engine::Transform*> things;
    std::vector<float> scale;
    engine::Image* line = nullptr;
    engine::Image* lineStar = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> lineStar_sprits;
    std::vector<engine::Image*> starImg;
    engine::Transform* bgstar1 = nullptr;
    engine::Transform* bgstar2 = nullptr;
    // Strip speed, local units per second.
    float ds = 20;

    // Where a strip is after `dt` at speed `ds`: left, and back to the right end once it has
    // gone a strip's width past the left.
    static engine::Vector3 StripStep(engine::Vector3 p, float ds, float dt);
    static constexpr float kStripWidth = 2177;

    void Start() override;
    void Update() override;

private:
    engine::Routine Run();
    engine::Routine StarLine();
    engine::Routine Shine();
};

// A line that blinks every 0.4 s while its object is shown.
class lineflash : public engine::Behaviour {
public:
    engine::Image* line = nullptr;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Blink();
};

}  // namespace emblemix
