// "Game": every object the level controller, the keyboard, the slots and the panels expect,
// laid out on the 1080 x 1920 design canvas. The picture and header hang from the top edge,
// the answer row, the button row and the keyboard from the bottom one, so taller windows
// open room in the middle (the controller then spreads the rows, see ResetLayout).
#include "game/scenes/GameScene.h"

#include <functional>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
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

// A node hanging from the parent's top (edge = 1) or bottom (edge = 0) edge, centred in x.
GameObject* EdgeNode(Transform* parent, const char* name, float edge, float y, Vector2 size) {
    auto* go = GameObject::CreateUI(name, parent);
    auto* rt = Rt(go);
    rt->SetAnchors({0.5f, edge}, {0.5f, edge});
    rt->SetAnchoredPosition({0, y});
    rt->SetSizeDelta(size);
    return go;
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

// A boost button: a round face that presses like a ButtonAnim, a price tag and, for the
// boosts that can be owned, a badge with the owned count. T is the button's behaviour.
template <class T>
T* AddBoost(Transform* row, const char* name, Icon icon, const char* color, float x, Text*& price) {
    Image* face = AddImage(row, name, gameart::RoundButton(icon, color), {x, 0}, {150, 150}, true);
    auto* tag = AddImage(face->transform(), "coin", gameart::PriceTag(), {0, -86}, {120, 48});
    price = AddLabel(tag->transform(), "price", "", 30, {12, 2}, {80, 44}, Color::white());
    T* b = face->gameObject()->AddComponent<T>();
    b->button = face;
    b->coin = tag->gameObject();
    if constexpr (std::is_base_of_v<itembtn, T>) {
        auto* corn =
            AddImage(face->transform(), "corn", Resources::Load<Sprite>("UI/slot_red"), {52, 52}, {60, 60});
        b->corn = corn->gameObject();
        b->nums = AddLabel(corn->transform(), "nums", "0", 34, {0, 2}, {60, 56}, Color::white());
        b->corn->SetActive(false);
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
            gameart::PillButton("#7be37b", "#2fb14d", "#1f7a35"), [self] {
                if (CheckPanel* p = self.Get()) p->CheckTrue();
            });
    AddPill(t, "CheckClose", "Cancel", {-170, -200}, {300, 130},
            gameart::PillButton("#ff8a80", "#e53950", "#9e1b32"), [self] {
                if (CheckPanel* p = self.Get()) p->Close();
            });
    // Awake registers the panel with the manager and hides it again.
    root->SetActive(true);
    return root;
}

ParticleSystem* AddSalute(Transform* parent) {
    auto* go = Node(parent, "salute", {0, 0}, {10, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = gameart::Confetti();
    ps->burstCount = 90;
    ps->duration = 0.3f;
    ps->startLifetime = {1.2f, 1.9f};
    ps->startSpeed = {500, 1100};
    ps->startSize = {16, 30};
    ps->startRotation = {0, 360};
    ps->angularVelocity = {-360, 360};
    ps->startColor = Color::FromBytes(0xff, 0xd9, 0x3b);
    ps->endColor = Color::FromBytes(0xff, 0x6b, 0x9b, 0);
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
            gameart::PillButton("#7be37b", "#2fb14d", "#1f7a35"), OnControl(&GameControl::ClosePausePanel));
    struct Round {
        const char* name;
        Icon icon;
        const char* color;
        float x;
        const char* label;
        void (GameControl::*fn)();
    };
    bool hasLevelSelect = SceneManager::IsRegistered("Level");
    std::vector<Round> rounds = {
        {"Home", Icon::Home, "#5b8def", -220, "Menu", &GameControl::BackToHome},
        {"Restart", Icon::Restart, "#ff9f1c", 0, "Restart", nullptr}};
    if (hasLevelSelect)
        rounds.push_back({"Levels", Icon::Levels, "#a066e0", 220, "Levels", &GameControl::LoadPackage});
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
            gameart::PillButton("#ffb74d", "#ff9f1c", "#c56a00"), [self] {
                if (PausePanel* p = self.Get()) p->ConfirmRestart();
            });
    AddPill(confirm->transform(), "RestartNo", "Cancel", {-170, -170}, {300, 130},
            gameart::PillButton("#7be37b", "#2fb14d", "#1f7a35"), [self] {
                AudioManager::Click();
                if (PausePanel* p = self.Get()) p->CancelRestart();
            });
    confirm->SetActive(false);
    panel->confirm = confirm;
    panel->soundOn = gameart::RoundButton(Icon::Sound, "#3cc4b4");
    panel->soundOff = gameart::RoundButton(Icon::SoundOff, "#a9a2bf");
    panel->musicOn = gameart::RoundButton(Icon::Music, "#3cc4b4");
    panel->musicOff = gameart::RoundButton(Icon::MusicOff, "#a9a2bf");
    Button* sound =
        AddButton(bt, "Sound", gameart::RoundButton(Icon::Sound, "#3cc4b4"), {-150, -280}, {120, 120}, {});
    Button* music =
        AddButton(bt, "Music", gameart::RoundButton(Icon::Music, "#3cc4b4"), {150, -280}, {120, 120}, {});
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

GameObject* BuildSuccessPanel(Transform* panels, GameObject*& nextOut) {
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
    auto* wordPos = Node(t, "wordPos", {0, 0}, {10, 10});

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
        auto face = red ? gameart::PillButton("#ff8a80", "#e53950", "#9e1b32")
                        : gameart::PillButton("#7be37b", "#2fb14d", "#1f7a35");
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

    auto adSprite = gameart::PillButton("#ffd54a", "#ff9f1c", "#c56a00");
    Button* ad = AddButton(t, "adbtn", adSprite, {210, -600}, {300, 140}, {});
    AddImage(ad->transform(), "icon", gameart::RoundButton(Icon::Video, "#e84a5f"), {-90, 0}, {96, 96});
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
    panel->adbtn_x = gameart::PillButton("#d9d4e8", "#a9a2bf", "#7d7693");
    panel->title = titleImg->gameObject();
    panel->title_text = titleText;
    for (int i = 0; i < 3; i++) panel->titles[i] = gameart::TitleRibbon(i);
    panel->nextbtn_normal = gameart::PillButton("#7be37b", "#2fb14d", "#1f7a35");
    panel->nextbtn_red = gameart::PillButton("#ff8a80", "#e53950", "#9e1b32");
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
    nextOut = next;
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
        auto* bg = AddImage(ui, "Background", gameart::Background(), {0, 0}, {0, 0});
        Rt(bg->gameObject())->StretchToParent();

        auto* gameUi = GameObject::CreateUI("GameUI", ui);
        Rt(gameUi)->StretchToParent();
        Transform* g = gameUi->transform();

        // Top bar: pause, the level header, the coins.
        auto* top = EdgeNode(g, "TopBar", 1, -100, {1080, 160});
        Button* pauseBtn =
            AddButton(top->transform(), "PauseBtn", gameart::RoundButton(Icon::Pause, "#ff7eb3"), {-440, 0},
                      {120, 120}, OnControl(&GameControl::Pause));
        (void)pauseBtn;
        Text* title =
            AddLabel(top->transform(), "LevelTitle", "Level 1", 68, {-40, 0}, {460, 110}, Color::white());
        Outlined(title, Color{0.16f, 0.1f, 0.4f, 0.45f}, 4);
        auto* coinSlot = Node(top->transform(), "CoinSlot", {340, 0}, {300, 96});

        // The picture.
        auto* pics = EdgeNode(g, "PicsTrans", 1, -560, {480, 480});
        auto* frame = AddImage(pics->transform(), "Frame", gameart::PictureFrame(), {0, 0}, {480, 480});
        auto* logoImg = AddImage(frame->transform(), "logo", nullptr, {0, 0}, {420, 420});
        logoImg->SetPreserveAspect(true);
        auto* logo = logoImg->gameObject()->AddComponent<LogoPicture>();
        logo->logo = logoImg;

        // The free-coins video button beside the picture.
        auto* adParent = EdgeNode(g, "AdBtnParent", 1, -420, {140, 140});
        WacthAds* adbtn = WacthAds::Create(adParent->transform(), {0, 0}, {130, 130});
        Rt(adParent)->SetAnchoredPosition({430, -430});

        // The answer: a soft plate, then the slots.
        auto* vPanel = EdgeNode(g, "vPanleTrans", 0, 860, {1040, 280});
        auto* plate = AddImage(vPanel->transform(), "AnswerPlate", Resources::Load<Sprite>("UI/panel"),
                               {0, 0}, {1040, 270});
        plate->SetType(Image::Type::Sliced);
        plate->SetColor(Color{1, 1, 1, 0.16f});
        auto* values = EdgeNode(g, "valueTrans", 0, 860, {1000, 260});
        values->AddComponent<ValueParent>();

        // Texts over the play area: the question line (also "coming soon") and the tip.
        auto* playPanels = EdgeNode(g, "PanelTrans", 0, 860, {1000, 260});
        Text* qtext = AddLabel(playPanels->transform(), "Qtext", "", 60, {0, 0}, {1000, 200}, Color::white());
        Text* qttext =
            AddLabel(playPanels->transform(), "Qttext", "", 44, {0, 170}, {1000, 80}, Color::white(), false);
        qttext->gameObject()->SetActive(false);

        // The boosts' row; the price display fixes this scene's prices when it wakes.
        auto* btns = EdgeNode(g, "BtnsTrans", 0, 640, {1000, 200});
        Text *tipPrice = nullptr, *searchPrice = nullptr, *deletePrice = nullptr, *passPrice = nullptr;
        auto* tip = AddBoost<tipbtn>(btns->transform(), "tipbtn", Icon::Tip, "#ffb020", -300, tipPrice);
        tip->normal = gameart::RoundButton(Icon::Tip, "#ffb020");
        tip->gray = gameart::RoundButton(Icon::Tip, "#a9a2bf");
        auto* search =
            AddBoost<searchbtn>(btns->transform(), "searchbtn", Icon::Reveal, "#3cc4b4", -100, searchPrice);
        auto* clear =
            AddBoost<deletebtn>(btns->transform(), "deletebtn", Icon::Remove, "#ff6b6b", 100, deletePrice);
        AddBoost<passbtn>(btns->transform(), "passbtn", Icon::Skip, "#a066e0", 300, passPrice);
        Transform* tipBtn = tip->transform();
        Transform* hintBtn = search->transform();
        Transform* clearBtn = clear->transform();
        auto* shower = btns->AddComponent<HintShower>();
        shower->t1 = searchPrice;
        shower->t2 = deletePrice;
        shower->t3 = tipPrice;
        shower->t4 = passPrice;
        shower->ShowPrices();

        // The keyboard on its plate.
        auto* keys = EdgeNode(g, "KeysTrans", 0, 330, {1000, 480});
        auto* keyPlate =
            AddImage(keys->transform(), "KeyPlate", Resources::Load<Sprite>("UI/panel"), {0, 0}, {1010, 500});
        keyPlate->SetType(Image::Type::Sliced);
        keyPlate->SetColor(Color{1, 1, 1, 0.14f});
        keys->AddComponent<KeyParent>();

        // Past the last level: what the player achieved and the way back.
        // It sits under the question line, which says "More levels coming soon!".
        auto* endScreen = EdgeNode(g, "EndScreen", 0, 560, {900, 400});
        Text* endText =
            AddLabel(endScreen->transform(), "EndText", "", 56, {0, 110}, {880, 140}, Color::white(), false);
        Outlined(endText, Color{0.16f, 0.1f, 0.4f, 0.45f}, 3);
        AddPill(endScreen->transform(), "EndMenu", "Menu", {0, -80}, {420, 140},
                gameart::PillButton("#7be37b", "#2fb14d", "#1f7a35"), OnControl(&GameControl::BackToHome));
        endScreen->SetActive(false);

        // The time banner hangs over the picture.
        auto* bravoHome = EdgeNode(g, "BravoHome", 1, -560, {10, 10});
        auto* bravo = Node(bravoHome->transform(), "bravo", {0, 0}, {760, 400});
        std::vector<Image*> bravoImages = {
            AddImage(bravo->transform(), "glow", gameart::BannerPart(0), {0, 0}, {620, 620}),
            AddImage(bravo->transform(), "ribbon", gameart::BannerPart(1), {0, 0}, {760, 200}),
            AddImage(bravo->transform(), "stars", gameart::BannerPart(2), {0, 130}, {420, 160})};
        Text* bravoText = AddLabel(bravoImages[1]->transform(), "text", "WELL DONE!", 72, {0, 10}, {600, 120},
                                   Color::white());
        Outlined(bravoText, Color::FromBytes(0xa3, 0x12, 0x3f), 4);
        bravo->SetActive(false);
        ParticleSystem* salute = AddSalute(bravoHome->transform());

        // Test-build tools.
        auto* fuzhu = EdgeNode(g, "fuzhu", 1, -260, {240, 300});
        Rt(fuzhu)->SetAnchoredPosition({-400, -330});
        AddPill(fuzhu->transform(), "AddCoin100", "+100", {0, 90}, {220, 90},
                gameart::PillButton("#ffd54a", "#ff9f1c", "#c56a00"), OnControl(&GameControl::AddCoin100));
        AddPill(fuzhu->transform(), "Cheat", "Solve", {0, -10}, {220, 90},
                gameart::PillButton("#6fd6ff", "#2f8cff", "#1d5fb8"), OnControl(&GameControl::Cheat));
        Text* input = AddLabel(fuzhu->transform(), "input", "", 36, {0, -100}, {220, 60}, Color::white());

        // Pop-ups over everything, and the place coins fly to above them.
        PanelManager* manager = PanelManager::Create(ui);
        GameObject* pause = BuildPausePanel(manager->transform());
        GameObject* next = nullptr;
        GameObject* success = BuildSuccessPanel(manager->transform(), next);
        (void)next;
        ShoppingPanel* shop = ShoppingPanel::Create(manager->transform());
        OneTimeBonus::Create(manager->transform());
        GameObject* check = BuildCheckPanel(manager->transform());
        auto* high = GameObject::CreateUI("HighSorting", ui);
        Rt(high)->StretchToParent();
        CoinPanel* coins = CoinPanel::Create(coinSlot->transform(), high->transform(), {0, 0});

        auto* gc = gameUi->AddComponent<GameControl>();
        gc->keybtnPref = &Letter::CreatePrefab;
        gc->hintBtn = hintBtn;
        gc->clearbtn = clearBtn;
        gc->tipBtn = tipBtn;
        gc->pausepanel = pause;
        gc->coinpanel = coins->gameObject();
        gc->successpanel = success;
        gc->shoppingPanel = shop->gameObject();
        gc->checkPanel = check;
        gc->KeysTrans = keys->transform();
        gc->BtnsTrans = btns->transform();
        gc->PicsTrans = pics->transform();
        gc->PanelTrans = playPanels->transform();
        gc->valueTrans = values->transform();
        gc->vPanleTrans = vPanel->transform();
        gc->adbtn = adbtn->gameObject();
        gc->logo = logo;
        gc->Qtext = qtext;
        gc->Qttext = qttext;
        gc->bravo = bravo;
        gc->bravoImages = bravoImages;
        gc->salute = salute;
        gc->fuzhu = fuzhu;
        gc->input = input;
        gc->levelTitle = title;
        gc->endScreen = endScreen;
        gc->endText = endText;
    });
}

}  // namespace emblemix
