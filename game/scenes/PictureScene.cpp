// "Picture": picture mode. The level screen's canvas, keyboard and answer slots, with the
// picture riddles in place of the levels; the objects come from PictureLayouts.cpp.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/res/Sprite.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/GameData.h"
#include "game/play/GameControl.h"
#include "game/play/KeyParent.h"
#include "game/play/PictureControl.h"
#include "game/play/ValueParent.h"
#include "game/profile/GameCommon.h"
#include "game/rewards/TicketPanel.h"
#include "game/scenes/GameLayouts.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/PictureLayouts.h"
#include "game/scenes/Scenes.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"
#include "game/ui/GameSceneArt.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {

// The build order matters: the shared services come first, then the canvas, the board under it,
// the controller, and last the buttons, whose handlers need the controller.
void RegisterPictureScene() {
    SceneManager::Register("Picture", [] {
        GameData::Ensure();
        AudioManager::Ensure();
        CutAnim::Ensure();

        auto* root = GameObject::CreateUI("PictureCanvas");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->SetMatchRule(GameCanvasMatch);
        root->AddComponent<GameCommon>();
        layout::Built top(root->transform());
        top.Add(gamelayout::Game().canvas);
        // Background art that is absent or has no height gets no fitter, which also keeps the
        // division from running on zero. Art of 1080 x 1920 would give a ratio of 0.5625.
        if (auto art = gameart::Background(); art && art->size().y > 0) {
            auto* fit = top["Background"]->AddComponent<AspectRatioFitter>();
            fit->SetAspectRatio(art->size().x / art->size().y);
        }
        // "GameUI" comes from the canvas table, so that table must be added before this lookup.
        GameObject* gameUi = top["GameUI"];
        layout::Built screen(gameUi->transform());
        screen.Add(picturelayout::Screen());

        auto* logo = screen["PicsTrans/Frame/logo"]->AddComponent<LogoPicture>();
        logo->logo = screen.Get<Image>("PicsTrans/Frame/logo");
        logo->designWidth = logo->designHeight = 480;
        screen["valueTrans"]->AddComponent<ValueParent>();
        screen["KeysTrans"]->AddComponent<KeyParent>();

        auto* pc = gameUi->AddComponent<PictureControl>();
        pc->logo = logo;
        pc->title = screen.Get<Text>("TopBar/PictureTitle");
        pc->KeysTrans = screen.At("KeysTrans");
        pc->valueTrans = screen.At("valueTrans");
        pc->endScreen = screen["EndScreen"];
        // Between a right answer and the next riddle nothing on the board answers.
        pc->mask = ActivityMask::Create(gameUi->transform());
        // The handlers hold the controller weakly, so a tap that arrives after it is gone does
        // nothing.
        WeakRef<PictureControl> self(pc);
        auto home = [self] {
            if (PictureControl* p = self.Get()) p->BackToHome();
        };
        screen.Get<Button>("TopBar/HomeBtn")->onClick.Add(home);
        // The cheat handler below is connected in every build; only this switch decides whether
        // its button can be reached.
        screen["fuzhu"]->SetActive(GameData::TestMode);
        screen.Get<Button>("fuzhu/Cheat")->onClick.Add([self] {
            if (PictureControl* p = self.Get()) p->Cheat();
        });
        // Leaving from the end of the riddles takes the same path as the header's home button.
        screen.Get<Button>("EndScreen/EndMenu")->onClick.Add(home);
        // Runs last, once the labels of both tables exist under the root.
        scenekit::LocalizeAll(root);
    });
}

}  // namespace emblemix
