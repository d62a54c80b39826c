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
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/CSVReader.h"
#include "game/profile/GameCommon.h"
#include "game/boot/GameData.h"
#include "game/play/Boosts.h"
#include "game/play/CheckPanel.h"
#include "game/play/GameControl.h"
#include "game/play/HintShower.h"
#include "game/play/KeyParent.h"
#include "game/play/LevelScreenHooks.h"
#include "game/play/Letter.h"
#include "game/play/PausePanel.h"
#include "game/play/SuccessPanel.h"
#include "game/play/ValueParent.h"
#include "game/rewards/BoxAnim.h"
#include "game/rewards/CoinPanel.h"
#include "game/rewards/OneTimeBonus.h"
#include "game/rewards/ShoppingPanel.h"
#include "game/rewards/WacthAds.h"
#include "game/scenes/GameLayouts.h"
#include "game/scenes/Scenes.h"
#include "game/ui/AudioManager.h"
#include "game/ui/GameSceneArt.h"
#include "game/ui/Palette.h"
#include "game/ui/PanelKit.h"
#include "game/ui/PanelManager.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {

namespace {

using scenekit::AddButton;
using scenekit::AddImage;
using scenekit::AddLabel;
using scenekit::Node;
using scenekit::Outlined;

using gameart::Icon;


RectTransform* Rt(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// Runs `fn` on the level controller of the scene, when there is one.
std::function<void()> OnControl(void (GameControl::*fn)()) {
    return [fn] {
        if (engine::Expected(GameControl::single)) (GameControl::single->*fn)();
    };
}

// A pill button with a centred label.
Button* AddPill(Transform* parent, const char* name, const std::string& label, Vector2 at, Vector2 size,
                std::shared_ptr<Sprite> face, std::function<void()> onClick) {
    Button* b = AddButton(parent, name, std::move(face), at, size, std::move(onClick));
    Text* t = AddLabel(b->transform(), "Label", label, 58, {0, 6}, size, Color::white());
    Outlined(t, Color{0, 0, 0, 0.25f}, 3);
    return b;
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

// The skip confirmation.
GameObject* BuildCheckPanel(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("CheckPanel", panels, {860, 660});
    Transform* t = root->transform();
    AddLabel(t, "Title", "Skip level", 80, {0, 220}, {760, 110}, palette::Ink);
    Text* message = AddLabel(t, "txt", "", 52, {0, 40}, {740, 220}, palette::SoftInk, false);
    auto* cover = AddImage(t, "zheim", nullptr, {0, 0}, {860, 660});
    cover->SetColor(Color{0, 0, 0, 0});
    auto* panel = root->AddComponent<CheckPanel>();
    panel->txt = message;
    panel->panel = root;
    panel->zheim = cover;
    WeakRef<CheckPanel> self(panel);
    AddPill(t, "CheckTrue", "Skip", {170, -200}, {300, 130},
            gameart::PillButton(palette::Pill::Go), [self] {
                if (CheckPanel* p = self.Get()) p->CheckTrue();
            });
    AddPill(t, "CheckClose", "Cancel", {-170, -200}, {300, 130},
            gameart::PillButton(palette::Pill::Stop), [self] {
                if (CheckPanel* p = self.Get()) p->Close();
            });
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

// ------------------------------------------------------------------ pause panel

GameObject* BuildPausePanel(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("PausePanel", panels, {820, 1000});
    Transform* t = root->transform();
    auto* title = AddLabel(t, "Title", "Paused", 96, {0, 380}, {700, 130}, palette::Ink);
    (void)title;
    auto* btns = Node(t, "btns", {0, 0}, {800, 800});
    Transform* bt = btns->transform();
    AddPill(bt, "Continue", "Continue", {0, 190}, {560, 140},
            gameart::PillButton(palette::Pill::Go), OnControl(&GameControl::ClosePausePanel));
    struct Round {
        const char* name;
        Icon icon;
        palette::Face color;
        float x;
        const char* label;
        void (GameControl::*fn)();
    };
    bool hasLevelSelect = SceneManager::IsRegistered("Level");
    std::vector<Round> rounds = {
        {"Home", Icon::Home, palette::Face::Home, -220, "Menu", &GameControl::BackToHome},
        {"Restart", Icon::Restart, palette::Face::Restart, 0, "Restart", nullptr}};
    if (hasLevelSelect)
        rounds.push_back({"Levels", Icon::Levels, palette::Face::Skip, 220, "Levels", &GameControl::LoadPackage});
    if (!hasLevelSelect) {
        rounds[0].x = -120;
        rounds[1].x = 120;
    }
    auto* panel = root->AddComponent<PausePanel>();
    WeakRef<PausePanel> self(panel);
    for (auto& r : rounds) {
        // Restart asks first (the panel's own question); the others act at once.
        std::function<void()> act = r.fn ? OnControl(r.fn) : [self] {
            if (PausePanel* p = self.Get()) p->AskRestart();
        };
        Button* b = AddButton(bt, r.name, gameart::RoundButton(r.icon, r.color), {r.x, -20}, {170, 170},
                              std::move(act));
        AddLabel(b->transform(), "Label", r.label, 40, {0, -118}, {220, 60}, palette::SoftInk);
    }
    panel->btns = btns;

    auto* confirm = Node(t, "RestartCheck", {0, 0}, {800, 800});
    AddLabel(confirm->transform(), "Question", "Restart this level?", 64, {0, 190}, {760, 100}, palette::Ink);
    AddLabel(confirm->transform(), "Warning", "The letters you placed or revealed will be lost.", 44,
             {0, 50}, {720, 150}, palette::SoftInk, false);
    AddPill(confirm->transform(), "RestartYes", "Restart", {170, -170}, {300, 130},
            gameart::PillButton(palette::Pill::Caution), [self] {
                if (PausePanel* p = self.Get()) p->ConfirmRestart();
            });
    AddPill(confirm->transform(), "RestartNo", "Cancel", {-170, -170}, {300, 130},
            gameart::PillButton(palette::Pill::Go), [self] {
                AudioManager::Click();
                if (PausePanel* p = self.Get()) p->CancelRestart();
            });
    confirm->SetActive(false);
    panel->confirm = confirm;
    panel->soundOn = gameart::RoundButton(Icon::Sound, palette::Face::Reveal);
    panel->soundOff = gameart::RoundButton(Icon::SoundOff, palette::Face::Spent);
    panel->musicOn = gameart::RoundButton(Icon::Music, palette::Face::Reveal);
    panel->musicOff = gameart::RoundButton(Icon::MusicOff, palette::Face::Spent);
    Button* sound =
        AddButton(bt, "Sound", gameart::RoundButton(Icon::Sound, palette::Face::Reveal), {-150, -280}, {120, 120}, {});
    Button* music =
        AddButton(bt, "Music", gameart::RoundButton(Icon::Music, palette::Face::Reveal), {150, -280}, {120, 120}, {});
    panel->soundbtn = sound;
    panel->musicbtn = music;
    panel->soundState = AddLabel(bt, "SoundState", "Sound: On", 34, {-150, -375}, {260, 50}, palette::SoftInk);
    panel->musicState = AddLabel(bt, "MusicState", "Music: On", 34, {150, -375}, {260, 50}, palette::SoftInk);
    sound->onClick.Add([self] {
        if (PausePanel* p = self.Get()) p->OnSoundClick();
    });
    music->onClick.Add([self] {
        if (PausePanel* p = self.Get()) p->OnMusicClick();
    });
    // Awake registers the panel with the manager and hides it again.
    root->SetActive(true);
    return root;
}

// ------------------------------------------------------------------ complete panel

GameObject* BuildSuccessPanel(Transform* panels) {
    GameObject* root = panelkit::CreatePanel("SuccessPanel", panels, {960, 1480});
    Rt(root)->SetAnchoredPosition({0, -40});
    Transform* t = root->transform();

    auto* lighting = AddImage(t, "lighting", gameart::LightRays(), {0, 380}, {720, 720});
    auto* frame = AddImage(t, "PictureFrame", gameart::PictureFrame(), {0, 380}, {470, 470});
    auto* logoImg = AddImage(frame->transform(), "logo", nullptr, {0, 0}, {420, 420});
    logoImg->SetPreserveAspect(true);
    auto* logo = logoImg->gameObject()->AddComponent<LogoPicture>();
    logo->logo = logoImg;

    auto* titleImg = AddImage(t, "title", gameart::TitleRibbon(0), {0, 690}, {640, 180});
    auto* titleText =
        AddLabel(titleImg->transform(), "title_text", "Excellent!", 74, {0, 14}, {520, 110}, Color::white());
    Outlined(titleText, Color{0.35f, 0.15f, 0, 0.55f}, 4);

    auto* realWord = AddLabel(t, "realWord", "", 56, {0, 100}, {880, 80}, palette::Ink);
    // The spelled word fits this rect, between the written answer and the bar.
    auto* wordPos = Node(t, "wordPos", {0, -36}, {860, 176});

    // The bar towards the next coin box; the box rests at its left end.
    auto* track = AddImage(t, "BarTrack", Resources::Load<Sprite>("UI/bar_track"), {50, -160}, {560, 60});
    track->SetType(Image::Type::Sliced);
    auto* fill =
        AddImage(track->transform(), "slider", Resources::Load<Sprite>("UI/bar_fill"), {0, 0}, {548, 48});
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(Image::Left);
    fill->SetFillAmount(0);
    auto* barText = AddLabel(track->transform(), "text", "", 40, {0, 2}, {520, 56}, Color::white());
    Outlined(barText, Color{0.1f, 0.05f, 0.2f, 0.8f}, 3);

    // Rating.
    auto* rateGo = Node(t, "levelratetest", {0, -330}, {800, 240});
    auto* rateText =
        AddLabel(rateGo->transform(), "text", "Did you like this level?", 42, {0, 70}, {800, 60}, palette::SoftInk);
    auto* rate = rateGo->AddComponent<LevelRateTest>();
    rate->text = rateText;
    rate->like_normal = rate->like_normal2 = gameart::Thumb(true, true);
    rate->like_white = rate->like_white2 = gameart::Thumb(true, false);
    rate->dislike_normal = rate->dislike_normal2 = gameart::Thumb(false, true);
    rate->dislike_white = rate->dislike_white2 = gameart::Thumb(false, false);
    Button* likeBtn = AddButton(rateGo->transform(), "like", rate->like_white, {-100, -40}, {124, 124}, {});
    Button* dislikeBtn =
        AddButton(rateGo->transform(), "dislike", rate->dislike_white, {100, -40}, {124, 124}, {});
    rate->likeimg = likeBtn->GetComponent<Image>();
    rate->dislikeimg = dislikeBtn->GetComponent<Image>();

    // Next and the video offer.
    auto* next = Node(t, "nextbtn", {0, -600}, {420, 140});
    auto* nextImg = next->AddComponent<Image>();
    nextImg->SetColor(Color::clear());
    auto* nextButton = next->AddComponent<Button>();
    nextButton->SetTransition(Selectable::Transition::None);
    auto* nb = next->AddComponent<nextbtn>();
    for (int red = 0; red < 2; red++) {
        auto face = red ? gameart::PillButton(palette::Pill::Stop)
                        : gameart::PillButton(palette::Pill::Go);
        auto* look =
            AddImage(next->transform(), red ? "BtnNext_Red" : "BtnNext_Green", face, {0, 0}, {420, 140});
        Text* label = AddLabel(look->transform(), "Label", "Next", 64, {0, 6}, {400, 130}, Color::white());
        Outlined(label, Color{0, 0, 0, 0.25f}, 3);
        (red ? nb->BtnNext_Red : nb->BtnNext_Green) = look->gameObject();
    }
    nb->BtnNext_Red->SetActive(false);
    WeakRef<nextbtn> nbRef(nb);
    nextButton->onClick.Add([nbRef] {
        if (nextbtn* n = nbRef.Get()) n->OnClick();
    });

    auto adSprite = gameart::PillButton(palette::Pill::Reward);
    Button* ad = AddButton(t, "adbtn", adSprite, {210, -600}, {300, 140}, {});
    AddImage(ad->transform(), "icon", gameart::RoundButton(Icon::Video, palette::Face::Video), {-90, 0}, {96, 96});
    AddLabel(ad->transform(), "Label", "+15", 56, {40, 6}, {160, 120}, Color::white());
    ad->gameObject()->SetActive(false);

    // Mascots stand on the panel's lower edge, squashing from their feet.
    GameObject* lamas[2];
    for (int i = 0; i < 2; i++) {
        auto* m =
            AddImage(t, i ? "lama2" : "lama1", gameart::Mascot(i), {i ? 385.0f : -385.0f, -740}, {170, 221});
        Rt(m->gameObject())->SetPivot({0.5f, 0});
        lamas[i] = m->gameObject();
    }

    BoxAnim* box = BoxAnim::Create(t);
    box->smallPlace = {-300, -160, 0};
    box->transform()->SetLocalPosition(box->smallPlace);

    auto* panel = root->AddComponent<SuccessPanel>();
    panel->slider = fill;
    panel->text = barText;
    panel->wordPos = wordPos->transform();
    panel->nextbtn_ = next;
    panel->adbtn = ad->gameObject();
    panel->adbtnsprite = adSprite;
    panel->adbtn_x = gameart::PillButton(palette::Pill::Spent);
    panel->title = titleImg->gameObject();
    panel->title_text = titleText;
    for (int i = 0; i < 3; i++) panel->titles[i] = gameart::TitleRibbon(i);
    panel->nextbtn_normal = gameart::PillButton(palette::Pill::Go);
    panel->nextbtn_red = gameart::PillButton(palette::Pill::Stop);
    panel->like = rate->likeimg;
    panel->dislike = rate->dislikeimg;
    panel->levelratetest = rateGo;
    panel->logo = logo;
    panel->realWord = realWord;
    panel->lama1 = lamas[0];
    panel->lama2 = lamas[1];
    panel->lighting = lighting->gameObject();
    panel->boxAnim = box;

    WeakRef<SuccessPanel> self(panel);
    likeBtn->onClick.Add([self] {
        if (SuccessPanel* p = self.Get()) p->Like();
    });
    dislikeBtn->onClick.Add([self] {
        if (SuccessPanel* p = self.Get()) p->Dislike();
    });
    ad->onClick.Add([self] {
        if (SuccessPanel* p = self.Get()) p->OnAdClick();
    });
    // The back key means "next" here (the panel's own handler), never a bare close.
    root->GetComponent<Panel>()->easytoClose = false;
    root->SetActive(true);
    return root;
}

}  // namespace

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
        if (CSVReader::LeveldataList.empty()) CSVReader::GetData();

        auto* root = GameObject::CreateUI("GameCanvas");
        auto* canvas = root->AddComponent<Canvas>();
        // Re-chosen at every resize, so drawing and taps follow the window's shape at once.
        canvas->SetMatchRule(GameCanvasMatch);
        root->AddComponent<GameCommon>();
        Transform* ui = root->transform();
        layout::Built top(ui);
        top.Add(gamelayout::Canvas());
        // The background keeps its own shape (its bubbles stay round) and covers any window.
        if (auto art = gameart::Background(); art && art->size().y > 0) {
            auto* fit = top["Background"]->AddComponent<AspectRatioFitter>();
            fit->SetAspectRatio(art->size().x / art->size().y);
        }
        GameObject* gameUi = top["GameUI"];
        layout::Built screen(gameUi->transform());
        screen.Add(gamelayout::LevelScreen());

        screen.Get<Button>("TopBar/PauseBtn")->onClick.Add(OnControl(&GameControl::Pause));
        auto* logo = screen["PicsTrans/Frame/logo"]->AddComponent<LogoPicture>();
        logo->logo = screen.Get<Image>("PicsTrans/Frame/logo");
        WacthAds* adbtn = WacthAds::Create(screen.At("AdBtnParent"), {0, 0}, {130, 130});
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
        ParticleSystem* salute = AddSalute(screen["BravoHome/salute"]);
        screen.Get<Button>("fuzhu/AddCoin100")->onClick.Add(OnControl(&GameControl::AddCoin100));
        screen.Get<Button>("fuzhu/Cheat")->onClick.Add(OnControl(&GameControl::Cheat));
        screen.Get<Button>("EndScreen/EndMenu")->onClick.Add(OnControl(&GameControl::BackToHome));

        // Pop-ups over everything, and the place coins fly to above them.
        PanelManager* manager = PanelManager::Create(ui);
        GameObject* pause = BuildPausePanel(manager->transform());
        GameObject* success = BuildSuccessPanel(manager->transform());
        ShoppingPanel* shop = ShoppingPanel::Create(manager->transform());
        OneTimeBonus::Create(manager->transform());
        GameObject* check = BuildCheckPanel(manager->transform());
        top.Add(gamelayout::OverPanels());
        CoinPanel* coins = CoinPanel::Create(screen.At("TopBar/CoinSlot"), top.At("HighSorting"), {0, 0});

        auto* gc = gameUi->AddComponent<GameControl>();
        gc->keybtnPref = &Letter::CreatePrefab;
        gc->hintBtn = search->transform();
        gc->clearbtn = clear->transform();
        gc->tipBtn = tip->transform();
        gc->pausepanel = pause;
        gc->coinpanel = coins->gameObject();
        gc->successpanel = success;
        gc->shoppingPanel = shop->gameObject();
        gc->checkPanel = check;
        gc->KeysTrans = screen.At("KeysTrans");
        gc->BtnsTrans = screen.At("BtnsTrans");
        gc->PicsTrans = screen.At("PicsTrans");
        gc->PanelTrans = screen.At("PanelTrans");
        gc->valueTrans = screen.At("valueTrans");
        gc->vPanleTrans = screen.At("vPanleTrans");
        gc->adbtn = adbtn->gameObject();
        gc->logo = logo;
        gc->Qtext = screen.Get<Text>("PanelTrans/Qtext");
        gc->Qttext = screen.Get<Text>("PanelTrans/Qttext");
        gc->bravo = screen["BravoHome/bravo"];
        gc->bravoImages = {screen.Get<Image>("BravoHome/bravo/glow"), screen.Get<Image>("BravoHome/bravo/ribbon"),
                           screen.Get<Image>("BravoHome/bravo/stars")};
        gc->salute = salute;
        gc->fuzhu = screen["fuzhu"];
        gc->input = screen.Get<Text>("fuzhu/input");
        gc->levelTitle = screen.Get<Text>("TopBar/LevelTitle");
        gc->endScreen = screen["EndScreen"];
        gc->endText = screen.Get<Text>("EndScreen/EndText");
    });
}

}  // namespace emblemix
