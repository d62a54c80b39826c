#pragma once
// Builders more than one scene uses: the level screen's win burst, skip confirmation and
// pause panel (the daily word game has them too) and the daily challenge's countdown and end panel
// (the quiz's and the daily word game's).
#include <functional>
#include <string>

#include "game/ui/Layout.h"

namespace emblemix {
class FailTextAnim;
}

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace emblemix {
class EndPanel;
}

namespace emblemix::scenebuild {

// What the pause panel's buttons do. "Continue" and home always show; restart (with its
// question) only where there is a level to restart, and the level select only with it.
struct PauseActions {
    std::function<void()> resume;
    std::function<void()> home;
    std::function<void()> levels;
    bool restart = true;
};

// The pause panel under the panel manager's object.
engine::GameObject* BuildPausePanel(engine::Transform* panels, const PauseActions& actions);
// The confetti burst on `go`.
engine::ParticleSystem* AddSalute(engine::GameObject* go);
// The skip confirmation under the panel manager's object.
engine::GameObject* BuildCheckPanel(engine::Transform* panels);
// The daily games' countdown on the object at `clockAt` (its label at "text" below it) and
// the time-up banner at "failText", which it answers.
FailTextAnim* AddTimer(layout::Built& screen, const std::string& clockAt);
// The end panel under the panel manager's object, with its buttons and video route.
EndPanel* BuildEndPanel(engine::Transform* panels);

}  // namespace emblemix::scenebuild
