#pragma once
// The scene-change curtain: one object for the whole run. A change of scene closes five
// curtain pieces over the screen, loads the next scene in the background while they are
// closed, lets it become active and opens them again. A cover over everything swallows taps
// from the request until the new scene's curtain has opened.
#include "engine/core/RunState.h"
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Image;
class Scene;
class Transform;
}  // namespace engine

namespace emblemix {

class CutAnim : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<CutAnim> single{};

    static constexpr int kPieces = 5;
    // The close: every piece takes this long; pieces 2 to 4 start a frame or so later each.
    static constexpr float kCloseTime = 0.35f;
    // The load runs at least this long with its activation held.
    static constexpr float kHoldTime = 0.3f;
    static constexpr float kOpenTime = 0.3f;

    // The curtain pieces (their images); the objects that move are the images' parents.
    std::array<engine::Image*, kPieces> pics{};
    // Each piece's resting local position and rotation (the open curtain).
    std::array<engine::Vector3, kPieces> trans{};
    std::array<engine::Vector3, kPieces> rots{};
    engine::GameObject* mask = nullptr;
    std::shared_ptr<engine::AsyncOperation> async;
    std::string lastScene;

    static constexpr engine::RunValue<engine::Event<std::string>> onEndAnimStart{};
    static constexpr engine::RunValue<engine::Event<>> onEndAnimEnd{};
    static constexpr engine::RunValue<engine::Event<>> onNewSceneLoaded{};

    // The run's curtain, made on first use (scene builders call it).
    static CutAnim* Ensure();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Runs the transition to `scenename`. A request while one runs is ignored: the cover
    // is up, so it can only come from code, and the first target wins.
    void LoadScene(const std::string& scenename);
    void LoadScene_Start() { LoadScene("Start"); }
    void LoadScene_Game() { LoadScene("Game"); }
    void LoadScene_Level() { LoadScene("Level"); }
    void LoadScene_DailyTrivia() { LoadScene("Trivia"); }
    void LoadScene_DailyChallenge() { LoadScene("DailyGame"); }
    void LoadScene_Picture() { LoadScene("Picture"); }
    void LoadLastScene() { LoadScene(lastScene); }
    // Sets the five pieces to the current theme's pictures.
    void LoadPic();

    bool busy() const { return busy_; }

    // Through the run's curtain (made on demand); what callers outside the scenes use.
    static void Go(const std::string& scenename);

    // Where piece k rests while the curtain is open, and which picture it shows ("/5", "/4",
    // "/1", "/2", "/3" for pieces 0 to 4).
    static engine::Vector3 RestPosition(int piece);
    static engine::Vector3 RestRotation(int piece);
    static int PictureNumber(int piece);
    // How much farther out the two drapes rest on a canvas `canvasWidth` wide: the resting
    // drapes keep clear of windows up to 2 x kClearHalfWidth wide; wider ones push them out.
    static constexpr float kClearHalfWidth = 1500;
    static float DrapeSpread(float canvasWidth);
    // Where piece k rests on the current canvas (the drapes spread for a wide window).
    engine::Vector3 OpenPlace(int piece) const;

private:
    void Build();
    engine::Routine Close(std::string scenename);
    engine::Routine Open();
    void OnSceneChanged(engine::Scene* next);

    bool busy_ = false;
    bool opening_ = false;
    bool owner_ = false;
    int startId_ = -1, endId_ = -1, loadedId_ = -1, sceneId_ = -1;
};

}  // namespace emblemix
