// "Start": a plain stand-in until the start screen exists.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/GameCommon.h"
#include "game/boot/GameData.h"
#include "game/ui/SceneKit.h"
#include "game/scenes/Scenes.h"
#include "game/ui/AudioManager.h"

using namespace engine;

namespace emblemix {

void RegisterStartScene() {
    SceneManager::Register("Start", [] {
        using namespace scenekit;
        auto* root = CanvasWithBackground("StartCanvas", Color::FromBytes(0x1e, 0x2a, 0x44));
        Transform* ui = root->transform();
        auto* title = AddText(ui, "Title", "Emblemix", 150, {0, 260}, {1000, 220}, Color::white());
        title->SetFontStyle(Text::FontStyle::Bold);
        AddText(ui, "Status", "Start", 90, {0, -120}, {1000, 140}, Color::FromBytes(0xff, 0xd9, 0x3b));
        AddText(ui, "Note", "Spell what you see", 54, {0, -250}, {1000, 90},
                Color::FromBytes(0xa9, 0xb8, 0xdc));
        auto* play = GameObject::CreateUI("Play", ui);
        Place(play, {0, -480}, {520, 180});
        play->AddComponent<Image>()->SetSprite(Resources::Load<Sprite>("UI/button"));
        play->AddComponent<Button>()->onClick.Add([] { SceneManager::LoadScene("Game"); });
        AddText(play->transform(), "Label", "Play", 84, {0, 8}, {500, 160}, Color::white())
            ->SetFontStyle(Text::FontStyle::Bold);
        GameData::Ensure();
        root->AddComponent<GameCommon>();
        // The sound service starts the menu's music, when the switch is on.
        AudioManager::Ensure();
    });
}

}  // namespace emblemix
