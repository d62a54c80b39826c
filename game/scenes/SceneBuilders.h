#pragma once
// Builders more than one scene uses: the level screen's win burst and skip confirmation
// (the daily word game has them too) and the daily challenge's end panel (the quiz's and
// the daily word game's).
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
// The skip confirmation under the panel manager's object.
engine::GameObject* BuildCheckPanel(engine::Transform* panels);
// The end panel under the panel manager's object, with its buttons and video route.
EndPanel* BuildEndPanel(engine::Transform* panels);

}  // namespace emblemix::scenebuild
