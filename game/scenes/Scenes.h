#pragma once
// Every scene of the game, registered in one place so the app and the scene sweep test
// see the same list.
namespace emblemix {

void RegisterScenes();

// One scene each (RegisterScenes calls them all).
void RegisterLoadABScene();
void RegisterStartScene();
void RegisterLevelScene();
void RegisterTriviaScene();
void RegisterDailyGameScene();
void RegisterPictureScene();

}  // namespace emblemix
