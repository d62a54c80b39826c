#pragma once
// Builders more than one scene uses: the win burst of the level screen and the daily
// challenge's end panel (the quiz's and the daily word game's).
namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace emblemix {
class EndPanel;
}

namespace emblemix::scenebuild {

// The confetti burst on `go`.
engine::ParticleSystem* AddSalute(engine::GameObject* go);
// The end panel under the panel manager's object, with its buttons and video route.
EndPanel* BuildEndPanel(engine::Transform* panels);

}  // namespace emblemix::scenebuild
