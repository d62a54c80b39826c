// "DailyGame": the daily word game. The objects come from the layout table of
// game/dailygame/DailyGameLayouts.cpp; this file gives them their behaviours and callbacks.
// The keyboard and the answer slots are the level screen's own.
#include <functional>

#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HintObject.h"
#include "game/boot/GameData.h"
#include "game/dailygame/DailyGame.h"
#include "game/dailygame/DailyGameHooks.h"
#include "game/dailygame/DailyGameLayouts.h"
#include "game/play/CheckPanel.h"
#include "game/play/HintShower.h"
#include "game/play/KeyParent.h"
#include "game/play/ValueParent.h"
#include "game/profile/GameCommon.h"
#include "game/profile/OwnedItems.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/scenes/MenuBuilders.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/Scenes.h"
#include "game/trivia/Trivia.h"
#include "game/audio/AudioManager.h"
#include "game/curtain/CutAnim.h"
#include "game/ui/GameSceneArt.h"
#include "game/ui/Palette.h"
#include "game/panels/PanelManager.h"
#include "game/ui/SceneKit.h"

namespace emblemix {

namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Transform;

// Runs `fn` on the scene's controller, when there is one.
std::function<void()> OnGame(std::function<void(DailyGameCtrl*)> fn) {
    // The controller is looked up at each call, not when the handler is made. That lets the pause
    // and skip panels take their handlers before the controller exists. The closure owns its own
    // copy of the action.
    return [fn = std::move(fn)] {
        // With no controller the tap does nothing, so the actions passed in may use their pointer
        // without a null check.
        if (engine::Expected(DailyGameCtrl::single)) fn(DailyGameCtrl::single);
    };
}

}  // namespace

// Only registers the builder; the objects are made when the lambda runs. It works in a fixed
// order: shared services, canvas, layout rows, the components on them, the panels, and last the
// controller that ties them together.
void RegisterDailyGameScene() {
    engine::SceneManager::Register("DailyGame", [] {
        // These come first so that the components added below can count on them, even one that
        // wakes as soon as it is added.
        GameData::Ensure();
        AudioManager::Ensure();
        CutAnim::Ensure();
        auto* root = scenekit::CreateCanvas("DailyGameCanvas");
        root->AddComponent<GameCommon>();
        root->AddComponent<DailyGameHooks>();
        Transform* canvas = root->transform();
        layout::Built screen(canvas);
        // Every path lookup below depends on these rows, so they must be in place before the first
        // component is attached.
        screen.Add(dailygamelayout::DailyGame().screen);

        FailTextAnim* fail = scenebuild::AddTimer(screen, "TopBar/clockTime");
        // The slots and the keyboard get their behaviours well before the controller wakes,
        // because it hooks into the keyboard at that moment.
        screen["valueTrans"]->AddComponent<ValueParent>();
        screen["KeysTrans"]->AddComponent<KeyParent>();
        // The prices of this scene, in the boosts' tags.
        auto* prices = screen["BtnsTrans"]->AddComponent<HintShower>();
        prices->t1 = screen.Get<Text>("BtnsTrans/searchbtn/coin/price");
        prices->t2 = screen.Get<Text>("BtnsTrans/deletebtn/coin/price");
        prices->t3 = screen.Get<Text>("BtnsTrans/tipbtn/coin/price");
        prices->t4 = screen.Get<Text>("BtnsTrans/passbtn/coin/price");
        // Comes after the four labels are assigned, so the prices have somewhere to go.
        prices->ShowPrices();
        WacthAds* adbtn = WacthAds::Create(screen.At("AdBtnParent"), {0, 0}, {130, 130});

        auto* bravoObject = screen["BravoHome/bravo"];
        auto* bravo = bravoObject->AddComponent<DailyChallengeBravo>();
        // Filled by position: 0 is the glow, 1 the ribbon, 2 the stars. Changing the order changes
        // what each index means.
        bravo->images = {screen.Get<Image>("BravoHome/bravo/glow"), screen.Get<Image>("BravoHome/bravo/ribbon"),
                         screen.Get<Image>("BravoHome/bravo/stars")};

        PanelManager* manager = PanelManager::Create(canvas);
        scenebuild::BuildEndPanel(manager->transform());
        ShoppingPanel::Create(manager->transform());
        // The level screen's pause panel, without a level to restart: continue or go home.
        scenebuild::BuildPausePanel(manager->transform(),
                                    {.resume = OnGame([](DailyGameCtrl* g) { g->ClosePausePanel(); }),
                                     .home = OnGame([](DailyGameCtrl* g) { g->BackToHome(); }),
                                     .levels = {},
                                     .restart = false});
        menubuild::StatsPanel(manager->transform());
        // The skip's confirmation: "yes" skips the puzzle, always for coins.
        GameObject* check = scenebuild::BuildCheckPanel(manager->transform());
        // The skip button itself calls onClickPass; SkipThisLevel is bound only here, to the
        // panel's confirmation.
        check->GetComponent<CheckPanel>()->confirm = OnGame([](DailyGameCtrl* g) { g->SkipThisLevel(); });
        // Added after the panel manager, so these rows follow the panels under the same canvas.
        screen.Add(dailygamelayout::DailyGame().overPanels);
        CoinPanel* coins = CoinPanel::Create(screen.At("TopBar/CoinSlot"), screen.At("HighSorting"), {0, 0});

        // The controller hooks the keyboard when it wakes, so its fields come first.
        GameObject* gameObject = GameObject::CreateUI("DailyGame", canvas);
        // Adding a component to an active object would wake it at once, with its fields still
        // null. Keeping the object inactive puts that off until the end of the wiring.
        gameObject->SetActive(false);
        auto* game = gameObject->AddComponent<DailyGameCtrl>();
        game->Qtext = screen.Get<Text>("QuestionCard/Qtext");
        game->Qttext = screen.Get<Text>("QuestionCard/Qttext");
        game->progress_text = screen.Get<Text>("progress_text");
        game->clockTime = screen["TopBar/clockTime"];
        game->adbtn = adbtn->gameObject();
        game->coinpanel = coins->gameObject();
        game->fuzhu = screen["fuzhu"];
        game->KeysTrans = screen.At("KeysTrans");
        game->valueTrans = screen.At("valueTrans");
        game->vPanleTrans = screen.At("vPanleTrans");
        game->BtnsTrans = screen.At("BtnsTrans");
        game->noCoinsToast = screen["BtnsTrans/NoCoins"]->AddComponent<HintObject>();
        game->noCoinsToast->hintText = screen.Get<Text>("BtnsTrans/NoCoins/hintText");
        game->noCoinsToast->groupCanvas = screen["BtnsTrans/NoCoins"]->AddComponent<engine::CanvasGroup>();
        game->tipbtn = screen.Get<Image>("BtnsTrans/tipbtn");
        // Both pictures share the Tip icon and differ only in their face, so the controller can
        // swap one for the other without building anything.
        game->tipNormal = gameart::RoundButton(gameart::Icon::Tip, palette::Face::Tip);
        game->tipGray = gameart::RoundButton(gameart::Icon::Tip, palette::Face::Spent);
        game->failText = fail;
        game->bravo = bravo;
        game->salute = scenebuild::AddSalute(screen["BravoHome/salute"]);

        screen.Get<Button>("TopBar/HomeBtn")->onClick.Add(OnGame([](DailyGameCtrl* g) { g->BackToHome(); }));
        screen.Get<Button>("TopBar/PauseBtn")->onClick.Add(OnGame([](DailyGameCtrl* g) { g->Pause(); }));
        screen.Get<Button>("BtnsTrans/tipbtn")->onClick.Add(OnGame([](DailyGameCtrl* g) { g->ShowTips(); }));
        // The owned count is read inside the handler, at the tap. If it is 2 when the scene is
        // built and 1 by the time of the tap, the controller gets 1.
        screen.Get<Button>("BtnsTrans/searchbtn")->onClick.Add(OnGame([](DailyGameCtrl* g) {
            g->OnMagnifyingGlassClick(OwnedItems(kSearchNumbers));
        }));
        screen.Get<Button>("BtnsTrans/deletebtn")->onClick.Add(OnGame([](DailyGameCtrl* g) {
            g->onTrashBinClick(OwnedItems(kDeleteNumbers));
        }));
        screen.Get<Button>("BtnsTrans/passbtn")->onClick.Add(OnGame([](DailyGameCtrl* g) { g->onClickPass(); }));
        screen.Get<Button>("fuzhu/Cheat")->onClick.Add(OnGame([](DailyGameCtrl* g) { g->Cheat(); }));
        // Wakes the controller, so a new field must be assigned above this line.
        gameObject->SetActive(true);
        // Runs last so that the labels of the screen and of the panels built under this root are
        // already there to be translated.
        scenekit::LocalizeAll(root);
    });
}

}  // namespace emblemix
