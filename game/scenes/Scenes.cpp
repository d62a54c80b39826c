#include "game/scenes/Scenes.h"

#include "game/scenes/DemoScene.h"

namespace emblemix {

void RegisterScenes() {
    RegisterLoadABScene();
    RegisterStartScene();
    RegisterDemoScene();
}

}  // namespace emblemix
