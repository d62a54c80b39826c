// "Start": a plain stand-in until the start screen exists.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/GameData.h"
#include "game/profile/GameCommon.h"
#include "game/scenes/GameLayouts.h"
#include "game/scenes/Scenes.h"
#include "game/ui/AudioManager.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {

void RegisterStartScene() {
    SceneManager::Register("Start", [] {
        auto* root = scenekit::CreateCanvas("StartCanvas");
        layout::Built ui(root->transform());
        ui.Add(gamelayout::Game().start);
        ui.Get<Button>("Play")->onClick.Add([] { SceneManager::LoadScene("Game"); });
        GameData::Ensure();
        root->AddComponent<GameCommon>();
        // The sound service starts the menu's music, when the switch is on.
        AudioManager::Ensure();
    });
}

}  // namespace emblemix
