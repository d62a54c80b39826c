/*
 * Calls eight registration functions in turn, so that one call makes the whole set of scenes
 * available.
 */
#include "game/scenes/Scenes.h"

#include "game/scenes/DemoScene.h"
#include "game/scenes/GameScene.h"

namespace emblemix {

void RegisterScenes() {
    RegisterLoadABScene();
    RegisterStartScene();
    RegisterLevelScene();
    RegisterGameScene();
    RegisterTriviaScene();
    RegisterDailyGameScene();
    RegisterPictureScene();
    RegisterDemoScene();
}

}  // namespace emblemix
