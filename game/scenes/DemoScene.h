#pragma once
// A small scene that exercises the whole stack (picture, text, button, tweens, a routine,
// particles, the store) until the game's own scenes take over.
#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

namespace emblemix {

class DemoController : public engine::Behaviour {
public:
    engine::Image* picture = nullptr;
    engine::Text* status = nullptr;
    engine::Button* button = nullptr;
    engine::ParticleSystem* sparkles = nullptr;

    void Start() override;
    void Update() override;
    void OnPlay();

private:
    engine::Routine CountDown(int taps);
    bool busy_ = false;
};

void RegisterDemoScene();

}  // namespace emblemix
