// "Game": every object the level controller, the keyboard, the slots and the panels expect.
// The objects come from the layout tables of GameLayouts.cpp; this file gives them their
// behaviours and callbacks. Taller windows open room in the middle (the controller then
// spreads the rows, see ResetLayout).
#include "game/scenes/GameScene.h"

#include <functional>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/CSVReader.h"
#include "game/profile/GameCommon.h"
#include "game/profile/MPrefs.h"
#include "game/boot/GameData.h"
#include "game/play/Boosts.h"
#include "game/play/CheckPanel.h"
#include "game/play/GameControl.h"
#include "game/play/PictureView.h"
#include "game/ui/HintObject.h"
#include "game/play/HintShower.h"
#include "game/play/KeyParent.h"
#include "game/play/LevelScreenHooks.h"
#include "game/play/Letter.h"
#include "game/play/PausePanel.h"
#include "game/play/SpecialLevels.h"
#include "game/play/SpecialPanel.h"
#include "game/play/SuccessPanel.h"
#include "game/play/Tutorial.h"
#include "game/play/ValueParent.h"
#include "game/missions/MissionControl.h"
#include "game/missions/MissionPanel.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/OneTimeBonus.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/scenes/DailyPanels.h"
#include "game/scenes/GameLayouts.h"
#include "game/scenes/MenuBuilders.h"
#include "game/scenes/SceneBuilders.h"
#include "game/scenes/Scenes.h"
#include "game/ui/Decor.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/Title.h"
#include "game/audio/AudioManager.h"
#include "game/ui/GameSceneArt.h"
#include "game/ui/Palette.h"
#include "game/panels/PanelKit.h"
#include "game/panels/PanelManager.h"
#include "game/panels/PanelMask.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {

namespace {

using gameart::Icon;

// Runs `fn` on the level controller of the scene, when there is one.
std::function<void()> OnControl(void (GameControl::*fn)()) {
    return [fn] {
        if (engine::Expected(GameControl::single)) (GameControl::single->*fn)();
    };
}

// A boost button: the table's round face and price tag, and the behaviour T that presses
// like a ButtonAnim; the boosts that can be owned also show a badge with the owned count.
template <class T>
T* AddBoost(const layout::Built& screen, const std::string& path) {
    Image* face = screen.Get<Image>(path);
    T* b = face->gameObject()->AddComponent<T>();
    b->button = face;
    b->coin = screen[path + "/coin"];
    if constexpr (std::is_base_of_v<itembtn, T>) {
        b->corn = screen[path + "/corn"];
        b->nums = screen.Get<Text>(path + "/corn/nums");
    }
    return b;
}

// Runs `fn` on the panel's behaviour T while it lives.
template <class T>
std::function<void()> On(T* behaviour, void (T::*fn)()) {
    WeakRef<T> self(behaviour);
    return [self, fn] {
        if (T* t = self.Get()) (t->*fn)();
    };
}

// ------------------------------------------------------------------ complete panel

GameObject* BuildSuccessPanel(Transform* panels) {
    layout::Built ui = panelkit::BuildPanel(panels, gamelayout::Game().successPanel);
    GameObject* root = ui.root()->gameObject();

    auto* logo = ui["PictureFrame/logo"]->AddComponent<LogoPicture>();
    logo->logo = ui.Get<Image>("PictureFrame/logo");

    auto* rate = ui["levelratetest"]->AddComponent<LevelRateTest>();
    rate->text = ui.Get<Text>("levelratetest/text");
    rate->like_normal = rate->like_normal2 = gameart::Thumb(true, true);
    rate->like_white = rate->like_white2 = gameart::Thumb(true, false);
    rate->dislike_normal = rate->dislike_normal2 = gameart::Thumb(false, true);
    rate->dislike_white = rate->dislike_white2 = gameart::Thumb(false, false);
    rate->likeimg = ui.Get<Image>("levelratetest/like");
    rate->dislikeimg = ui.Get<Image>("levelratetest/dislike");

    GameObject* next = ui["nextbtn"];
    auto* nb = next->AddComponent<nextbtn>();
    nb->BtnNext_Green = ui["nextbtn/BtnNext_Green"];
    nb->BtnNext_Red = ui["nextbtn/BtnNext_Red"];
    ui.Get<Button>("nextbtn")->onClick.Add(On(nb, &nextbtn::OnClick));

    BoxAnim* box = BoxAnim::Create(ui.root());
    box->smallPlace = {-300, -160, 0};
    box->transform()->SetLocalPosition(box->smallPlace);
    // Ready to open, the chest covers the picture (seen all level long), never the solved
    // word under it; its "Tap to open" hangs at its foot, clear of the title.
    box->showPlace = {0, 380, 0};
    if (box->tapHint) box->tapHint->transform()->SetLocalPosition({0, -175, 0});

    // The plain complete panel, with a special level's entrance and coin count-up.
    auto* panel = root->AddComponent<SpecialPanel>();
    panel->resImg = ui.Get<Image>("title");
    for (int i = 0; i < 3; i++) panel->sp[static_cast<size_t>(i)] = gameart::TitleRibbon(i);
    panel->slider = ui.Get<Image>("BarTrack/slider");
    panel->text = ui.Get<Text>("BarTrack/text");
    panel->wordPos = ui.At("wordPos");
    panel->nextbtn_ = next;
    panel->adbtn = ui["adbtn"];
    panel->adbtnsprite = ui.Get<Image>("adbtn")->sprite();
    panel->adbtn_x = gameart::PillButton(palette::Pill::Spent);
    panel->title = ui["title"];
    panel->title_text = ui.Get<Text>("title/title_text");
    for (int i = 0; i < 3; i++) panel->titles[i] = gameart::TitleRibbon(i);
    panel->nextbtn_normal = gameart::PillButton(palette::Pill::Go);
    panel->nextbtn_red = gameart::PillButton(palette::Pill::Stop);
    panel->like = rate->likeimg;
    panel->dislike = rate->dislikeimg;
    panel->levelratetest = ui["levelratetest"];
    panel->logo = logo;
    panel->realWord = ui.Get<Text>("realWord");
    panel->lama1 = ui["lama1"];
    panel->lama2 = ui["lama2"];
    for (GameObject* lama : {panel->lama1, panel->lama2})
        if (lama) lama->SetAmbient(true);
    panel->lighting = ui["lighting"];
    panel->lighting->AddComponent<SunLightFade>();
    // The turning, breathing light is background motion: drawn at the ambient rate.
    panel->lighting->SetAmbient(true);
    panel->boxAnim = box;

    ui.Get<Button>("levelratetest/like")->onClick.Add(On<SuccessPanel>(panel, &SuccessPanel::Like));
    ui.Get<Button>("levelratetest/dislike")->onClick.Add(On<SuccessPanel>(panel, &SuccessPanel::Dislike));
    ui.Get<Button>("adbtn")->onClick.Add(On<SuccessPanel>(panel, &SuccessPanel::OnAdClick));
    // The back key means "next" here (the panel's own handler), never a bare close.
    root->GetComponent<Panel>()->easytoClose = false;
    root->SetActive(true);
    return root;
}

// A special level's intro (it hides itself once awake) and the complete panel's entrance
// with its star template.
void AddSpecial(const layout::Built& screen, GameObject* gameUi) {
    auto* special = screen["Special"]->AddComponent<Special>();
    special->panel = screen["Special/panel"];
    special->Mask = screen["Special/Mask"];
    special->showmask = screen["Special/showmask"];
    special->Tips = screen["Special/Tips"];
    special->tipsText = screen.Get<Text>("Special/Tips/frame/tipsText");
    special->specialText = screen.Get<Text>("Special/panel/text");
    special->answerRow = screen.At("valueTrans");
    special->onLanguageChanged(MPrefs::GetLanguage());

    GameObject* animObject = GameObject::CreateUI("UIAnim", gameUi->transform());
    auto* anim = animObject->AddComponent<UIAnim>();
    auto starSprite = Resources::Load<Sprite>("UI/star");
    anim->star = [starSprite](Transform* parent) {
        GameObject* go = GameObject::CreateUI("star", parent);
        static_cast<RectTransform*>(go->transform())->SetSizeDelta({56, 56});
        auto* img = go->AddComponent<Image>();
        img->SetSprite(starSprite);
        img->SetRaycastTarget(false);
        return go;
    };
}

// The tutorial of the level screen: the masks, the tip bubble, the hand it copies and the
// layers and buttons its steps point at. Added after the level controller, so it starts
// after it.
// A tap on the level's picture shows it enlarged over everything; a tap or the back key
// closes it again.
void AddPictureView(const layout::Built& screen) {
    panelkit::Notice notice = panelkit::BuildNotice("PictureViewCanvas", gamelayout::Game().pictureView);
    auto* view = notice.ui.root()->gameObject()->AddComponent<PicSize>();
    view->whiteback = static_cast<RectTransform*>(notice.ui.At("whiteback"));
    view->framework = static_cast<RectTransform*>(notice.ui.root());
    view->pics = static_cast<RectTransform*>(notice.ui.At("whiteback/pics"));
    view->lefttext = static_cast<RectTransform*>(notice.ui.At("lefttext"));
    view->righttext = static_cast<RectTransform*>(notice.ui.At("righttext"));
    view->picture = notice.ui.Get<Image>("whiteback/pics");
    view->levelText = notice.ui.Get<Text>("lefttext");
    view->mask = notice.mask;
    WeakRef<PicSize> self(view);
    PanelManager::AddBackKeyTaker(
        view,
        [self] {
            PicSize* v = self.Get();
            if (!v || !v->isOpen()) return false;
            v->Close();
            return true;
        },
        true);
    scenekit::LocalizeAll(notice.ui.root()->parent()->gameObject());
    GameObject* logo = screen["PicsTrans/Frame/logo"];
    logo->GetComponent<Image>()->SetRaycastTarget(true);
    logo->AddComponent<PictrueClick>()->shower = view->gameObject();
}

void AddTutorial(const layout::Built& screen, GameObject* gameUi) {
    auto* tips = screen["tips"]->AddComponent<Tips>();
    tips->head = screen.Get<Image>("tips/headBox/head");
    tips->frame = screen.Get<Image>("tips/frameBox/frame");
    tips->tipsText = screen.Get<Text>("tips/frameBox/frame/tipsText");
    tips->chatSprite = {gameart::Mascot(0), gameart::Mascot(1)};
    // The bubble is hidden: it wakes, and remembers its places, when a step first shows it.

    auto* t = gameUi->AddComponent<Tutorial>();
    for (int i = 0; i < 3; i++) t->mask[static_cast<size_t>(i)] = screen.Get<Image>("mask" + std::to_string(i));
    t->Keys = screen.At("KeysTrans");
    t->Values = screen.At("valueTrans");
    t->ValuePlate = screen.At("vPanleTrans");
    t->Buttons = screen.At("BtnsTrans");
    t->Panels = screen.At("PanelTrans");
    t->Pic = screen.At("PicsTrans");
    t->coin1 = screen["BtnsTrans/searchbtn/coin"];
    t->coin2 = screen["BtnsTrans/deletebtn/coin"];
    t->coin3 = screen["BtnsTrans/tipbtn/coin"];
    t->coin4 = screen["BtnsTrans/passbtn/coin"];
    t->tips = tips;
    t->tiptext = tips->tipsText;
    t->hintbtn = screen.At("BtnsTrans/searchbtn");
    t->clearbtn = screen.At("BtnsTrans/deletebtn");
    // The hand template stays hidden; each step gets a copy of its picture and size.
    Image* handArt = screen.Get<Image>("hand");
    std::shared_ptr<Sprite> handSprite = handArt->sprite();
    Vector2 handSize = static_cast<RectTransform*>(handArt->transform())->sizeDelta();
    t->hand = [handSprite, handSize](Transform* parent) {
        GameObject* go = GameObject::CreateUI("hand", parent);
        static_cast<RectTransform*>(go->transform())->SetSizeDelta(handSize);
        auto* img = go->AddComponent<Image>();
        img->SetSprite(handSprite);
        img->SetRaycastTarget(false);
        go->AddComponent<GuideHand>();
        return go;
    };
}

}  // namespace

namespace scenebuild {

// The pause panel: "Continue", the round buttons `actions` has, and the sound and music
// switches. Restart asks first (the panel's own question); the others act at once.
GameObject* BuildPausePanel(Transform* panels, const PauseActions& actions) {
    const gamelayout::Tables& tables = gamelayout::Game();
    layout::Built ui = panelkit::BuildPanel(panels, tables.pausePanel);
    const bool restart = actions.restart, levels = restart && actions.levels;
    ui.Add(!restart ? tables.pauseHomeOnly : levels ? tables.pauseRoundsWithLevels : tables.pauseRounds, "btns");
    ui.Add(tables.pauseSwitches, "btns");
    if (restart) ui.Add(tables.restartCheck);
    GameObject* root = ui.root()->gameObject();
    auto* panel = root->AddComponent<PausePanel>();
    panel->btns = ui["btns"];
    panel->confirm = restart ? ui["RestartCheck"] : nullptr;
    panel->soundbtn = ui.Get<Button>("btns/Sound");
    panel->musicbtn = ui.Get<Button>("btns/Music");
    panel->soundState = ui.Get<Text>("btns/SoundState");
    panel->musicState = ui.Get<Text>("btns/MusicState");
    panel->soundOn = gameart::RoundButton(Icon::Sound, palette::Face::Reveal);
    panel->soundOff = gameart::RoundButton(Icon::SoundOff, palette::Face::Spent);
    panel->musicOn = gameart::RoundButton(Icon::Music, palette::Face::Reveal);
    panel->musicOff = gameart::RoundButton(Icon::MusicOff, palette::Face::Spent);

    if (actions.resume) ui.Get<Button>("btns/Continue")->onClick.Add(actions.resume);
    if (actions.home) ui.Get<Button>("btns/Home")->onClick.Add(actions.home);
    if (restart) {
        ui.Get<Button>("btns/Restart")->onClick.Add(On(panel, &PausePanel::AskRestart));
        ui.Get<Button>("RestartCheck/RestartYes")->onClick.Add(On(panel, &PausePanel::ConfirmRestart));
        ui.Get<Button>("RestartCheck/RestartNo")->onClick.Add([cancel = On(panel, &PausePanel::CancelRestart)] {
            AudioManager::Click();
            cancel();
        });
    }
    if (levels) ui.Get<Button>("btns/Levels")->onClick.Add(actions.levels);
    ui.Get<Button>("btns/statsbtn")->onClick.Add([] {
        if (Expected(PanelManager::single)) PanelManager::single->OpenStatsPanel(0.3f);
    });
    panel->soundbtn->onClick.Add(On(panel, &PausePanel::OnSoundClick));
    panel->musicbtn->onClick.Add(On(panel, &PausePanel::OnMusicClick));
    // Awake registers the panel with the manager and hides it again.
    root->SetActive(true);
    return root;
}

// The skip confirmation.
GameObject* BuildCheckPanel(Transform* panels) {
    layout::Built ui = panelkit::BuildPanel(panels, gamelayout::Game().checkPanel);
    GameObject* root = ui.root()->gameObject();
    auto* panel = root->AddComponent<CheckPanel>();
    panel->txt = ui.Get<Text>("txt");
    panel->panel = root;
    panel->zheim = ui.Get<Image>("zheim");
    ui.Get<Button>("CheckTrue")->onClick.Add(On(panel, &CheckPanel::CheckTrue));
    ui.Get<Button>("CheckClose")->onClick.Add(On(panel, &CheckPanel::Close));
    // Awake registers the panel with the manager and hides it again.
    root->SetActive(true);
    return root;
}

ParticleSystem* AddSalute(GameObject* go) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = gameart::Confetti();
    ps->burstCount = 90;
    ps->duration = 0.3f;
    ps->startLifetime = {1.2f, 1.9f};
    ps->startSpeed = {500, 1100};
    ps->startSize = {16, 30};
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-360, 360};
    ps->startColor = palette::Of(palette::Role::Confetti);
    ps->endColor = palette::Of(palette::Role::ConfettiFade);
    ps->directionDegrees = 90;
    ps->spreadDegrees = 140;
    ps->gravity = {0, -1500};
    ps->shapeRadius = 60;
    return ps;
}

}  // namespace scenebuild

float GameCanvasMatch(int width, int height) {
    return scenekit::CanvasMatch(width, height);
}

void RegisterGameScene() {
    // The panels of this scene reach its level screen through these.
    InstallLevelScreenHooks();
    SceneManager::Register("Game", [] {
        GameData::Ensure();
        AudioManager::Ensure();
        // Entered without the loading scene (scripts, tests): read the level table now.
        if (CSVReader::LeveldataList->empty()) CSVReader::GetData();

        auto* root = GameObject::CreateUI("GameCanvas");
        root->AddComponent<Canvas>();
        // Re-chosen at every resize, so drawing and taps follow the window's shape at once.
        root->AddComponent<CanvasScale>();
        root->AddComponent<CameraScript>();
        root->AddComponent<GameCommon>();
        Transform* ui = root->transform();
        layout::Built top(ui);
        top.Add(gamelayout::Game().canvas);
        // The background keeps its own shape (its bubbles stay round) and covers any window.
        if (auto art = gameart::Background(); art && art->size().y > 0) {
            auto* fit = top["Background"]->AddComponent<AspectRatioFitter>();
            fit->SetAspectRatio(art->size().x / art->size().y);
        }
        GameObject* gameUi = top["GameUI"];
        layout::Built screen(gameUi->transform());
        screen.Add(gamelayout::Game().levelScreen);

        screen.Get<Button>("TopBar/PauseBtn")->onClick.Add(OnControl(&GameControl::Pause));
        auto* logo = screen["PicsTrans/Frame/logo"]->AddComponent<LogoPicture>();
        logo->logo = screen.Get<Image>("PicsTrans/Frame/logo");
        WacthAds* adbtn = WacthAds::Create(screen.At("AdBtnParent"), {0, 0}, {130, 130});
        // Its flip-book of a TV is background motion.
        if (adbtn) adbtn->gameObject()->SetAmbient(true);
        screen["valueTrans"]->AddComponent<ValueParent>();

        // The boosts; the price display fixes this scene's prices when it wakes.
        auto* tip = AddBoost<tipbtn>(screen, "BtnsTrans/tipbtn");
        tip->normal = gameart::RoundButton(Icon::Tip, palette::Face::Tip);
        tip->gray = gameart::RoundButton(Icon::Tip, palette::Face::Spent);
        auto* search = AddBoost<searchbtn>(screen, "BtnsTrans/searchbtn");
        auto* clear = AddBoost<deletebtn>(screen, "BtnsTrans/deletebtn");
        AddBoost<passbtn>(screen, "BtnsTrans/passbtn");
        auto* shower = screen["BtnsTrans"]->AddComponent<HintShower>();
        shower->t1 = screen.Get<Text>("BtnsTrans/searchbtn/coin/price");
        shower->t2 = screen.Get<Text>("BtnsTrans/deletebtn/coin/price");
        shower->t3 = screen.Get<Text>("BtnsTrans/tipbtn/coin/price");
        shower->t4 = screen.Get<Text>("BtnsTrans/passbtn/coin/price");
        shower->ShowPrices();

        screen["KeysTrans"]->AddComponent<KeyParent>();
        ParticleSystem* salute = scenebuild::AddSalute(screen["BravoHome/salute"]);
        screen.Get<Button>("fuzhu/AddCoin100")->onClick.Add(OnControl(&GameControl::AddCoin100));
        screen.Get<Button>("fuzhu/Cheat")->onClick.Add(OnControl(&GameControl::Cheat));
        screen.Get<Button>("fuzhu/SkipToLevel")->onClick.Add(OnControl(&GameControl::SkipToLevel));
        screen.Get<Button>("fuzhu/Test")->onClick.Add(OnControl(&GameControl::Test));
        screen.Get<Button>("vPanleTrans/ResetBtn")->onClick.Add(OnControl(&GameControl::OnResetClick));
        screen.Get<Button>("EndScreen/EndMenu")->onClick.Add(OnControl(&GameControl::BackToHome));

        // Pop-ups over everything, and the place coins fly to above them.
        PanelManager* manager = PanelManager::Create(ui);
        const bool hasLevelSelect = SceneManager::IsRegistered("Level");
        GameObject* pause = scenebuild::BuildPausePanel(
            manager->transform(), {.resume = OnControl(&GameControl::ClosePausePanel),
                                   .home = OnControl(&GameControl::BackToHome),
                                   .levels = hasLevelSelect ? OnControl(&GameControl::LoadPackage) : nullptr});
        menubuild::StatsPanel(manager->transform());
        GameObject* success = BuildSuccessPanel(manager->transform());
        ShoppingPanel* shop = ShoppingPanel::Create(manager->transform());
        OneTimeBonus::Create(manager->transform());
        MissionPanel::Create(manager->transform());
        MissionControl::Ensure();
        ActivityBtn::Create(screen.At("ActivityBtnParent"));
        GameObject* check = scenebuild::BuildCheckPanel(manager->transform());
        BuildDailyPanel(manager->transform());
        // The level controller offers it at its chosen levels.
        menubuild::RatePanel(manager->transform());
        top.Add(gamelayout::Game().overPanels);
        CoinPanel* coins = CoinPanel::Create(screen.At("TopBar/CoinSlot"), top.At("HighSorting"), {0, 0});

        auto* gc = gameUi->AddComponent<GameControl>();
        gc->settings.shapes = {{gamelayout::Game().levelScreen, gamelayout::Game().levelScreenWide},
                               {gamelayout::Game().tutorial, gamelayout::Game().tutorialWide},
                               {gamelayout::Game().special, gamelayout::Game().specialWide}};
        gc->settings.keybtnPref = &Letter::CreatePrefab;
        gc->widgets.hintBtn = search->transform();
        gc->widgets.clearbtn = clear->transform();
        gc->widgets.tipBtn = tip->transform();
        gc->widgets.pausepanel = pause;
        gc->widgets.coinpanel = coins->gameObject();
        gc->widgets.successpanel = success;
        gc->widgets.shoppingPanel = shop->gameObject();
        gc->widgets.checkPanel = check;
        gc->widgets.KeysTrans = screen.At("KeysTrans");
        gc->widgets.BtnsTrans = screen.At("BtnsTrans");
        gc->widgets.PicsTrans = screen.At("PicsTrans");
        gc->widgets.PanelTrans = screen.At("PanelTrans");
        gc->widgets.valueTrans = screen.At("valueTrans");
        gc->widgets.vPanleTrans = screen.At("vPanleTrans");
        gc->widgets.adbtn = adbtn->gameObject();
        gc->widgets.logo = logo;
        gc->widgets.Qtext = screen.Get<Text>("PanelTrans/Qtext");
        gc->widgets.Qttext = screen.Get<Text>("PanelTrans/Qttext");
        gc->widgets.bravo = screen["BravoHome/bravo"];
        gc->widgets.bravoImages = {screen.Get<Image>("BravoHome/bravo/glow"),
                                   screen.Get<Image>("BravoHome/bravo/ribbon"),
                                   screen.Get<Image>("BravoHome/bravo/stars")};
        gc->widgets.salute = salute;
        gc->widgets.fuzhu = screen["fuzhu"];
        gc->widgets.input = screen.Get<Text>("fuzhu/input");
        gc->widgets.resetBtn = screen["vPanleTrans/ResetBtn"];
        gc->widgets.noCoinsToast = screen["BtnsTrans/NoCoins"]->AddComponent<HintObject>();
        gc->widgets.noCoinsToast->hintText = screen.Get<Text>("BtnsTrans/NoCoins/hintText");
        gc->widgets.noCoinsToast->groupCanvas = screen["BtnsTrans/NoCoins"]->AddComponent<CanvasGroup>();
        AddPictureView(screen);
        gc->widgets.levelTitle = screen.Get<Text>("TopBar/LevelTitle");
        auto* title = screen["PicsTrans/LevelBadge"]->AddComponent<Title>();
        title->levelText = gc->widgets.levelTitle;
        for (int i = 0; i < 4; i++)
            title->lvImg[static_cast<size_t>(i)] = screen.Get<Image>("PicsTrans/LevelBadge/lv" + std::to_string(i));
        title->num = Title::LoadDigits();
        gc->widgets.endScreen = screen["EndScreen"];
        gc->widgets.endText = screen.Get<Text>("EndScreen/EndText");

        // A special level's intro over the board, and the entrance of its complete panel.
        screen.Add(gamelayout::Game().special);
        AddSpecial(screen, gameUi);

        // The tutorial's layer goes over the level screen; its steps reorder the layers.
        screen.Add(gamelayout::Game().tutorial);
        AddTutorial(screen, gameUi);
        // Every label of the screen and its pop-ups in the player's language.
        scenekit::LocalizeAll(root);
    });
}

}  // namespace emblemix
