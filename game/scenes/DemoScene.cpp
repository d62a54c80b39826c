/*
 * Builds the "Demo" scene in code and runs its one interaction. A tap, Space or Return leads to
 * OnPlay, which counts the tap in the store, animates the picture, throws sparks and starts a
 * countdown. The busy flag is set by OnPlay and cleared at the end of the countdown, so plays
 * cannot overlap their texts.
 */
#include "game/scenes/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/SceneKit.h"

using namespace engine;

namespace emblemix {

namespace {

using scenekit::Place;

// White text, as everything on the demo's dark background.
Text* AddText(Transform* parent, const char* name, const std::string& s, int size, Vector2 at, Vector2 box) {
    return scenekit::AddText(parent, name, s, size, at, box, Color::white());
}

}  // namespace

void DemoController::Start() {
    if (button) button->onClick.Add([this] { OnPlay(); });
}

void DemoController::Update() {
    // Space or Return plays too, so the demo works from the keyboard.
    if (Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return)) OnPlay();
}

// The builder must have set `picture` and `status`; only the button and the sparkles may be null.
void DemoController::OnPlay() {
    if (busy_) return;
    busy_ = true;
    int taps = Prefs::GetInt("DemoTaps") + 1;
    Prefs::SetInt("DemoTaps", taps);
    Log::Infof("demo played ", taps, " time(s)");

    Transform* t = picture->transform();
    // The countdown frees the button after 3 x 0.3 = 0.9 s, but the sequence below lasts 0.5 + 0.5
    // + 0.4 = 1.4 s. A quick second tap therefore meets a running animation, which is stopped and
    // its scale and angle reset.
    DOKill(t);
    t->SetLocalScale(Vector3::one());
    t->SetLocalEulerAngles(Vector3::zero());
    auto seq = DOTween::Sequence();
    seq->Append(DOScale(t, 1.25f, 0.25f)->SetEase(Ease::OutBack));
    // Join starts together with the tween before it, so each half turn runs beside one scale
    // change, and the longer 0.5 s turn sets when the next step begins.
    seq->Join(DOLocalRotate(t, {0, 0, 180}, 0.5f)->SetEase(Ease::InOutQuad));
    seq->Append(DOScale(t, 1.0f, 0.25f)->SetEase(Ease::InQuad));
    seq->Join(DOLocalRotate(t, {0, 0, 360}, 0.5f)->SetEase(Ease::InOutQuad));
    seq->Append(DOPunchScale(t, {0.15f, 0.15f, 0}, 0.4f));
    // Makes the picture the sequence's target, so that DOKill above finds it on the next tap.
    seq->SetTarget(t);
    if (sparkles) sparkles->Emit(40);
    StartCoroutine(CountDown(taps));
}

Routine DemoController::CountDown(int taps) {
    for (int i = 3; i > 0; i--) {
        status->SetText(std::to_string(i) + "...");
        co_await WaitForSeconds(0.3f);
    }
    // One tap gives "Tapped 1 time!", two give "Tapped 2 times!", with the number in yellow.
    status->SetText("Tapped <color=#ffd93b>" + std::to_string(taps) + "</color> time" + (taps == 1 ? "!" : "s!"));
    busy_ = false;
}

void RegisterDemoScene() {
    SceneManager::Register("Demo", [] {
        auto* root = GameObject::CreateUI("Canvas");
        root->AddComponent<Canvas>();

        auto* bg = GameObject::CreateUI("Background", root->transform());
        static_cast<RectTransform*>(bg->transform())->StretchToParent();
        bg->AddComponent<Image>()->SetColor(Color::FromBytes(0x1e, 0x2a, 0x44));

        AddText(root->transform(), "Title", "Emblemix", 110, {0, 700}, {1000, 160});

        auto* pic = GameObject::CreateUI("Picture", root->transform());
        Place(pic, {0, 180}, {420, 420});
        auto* picture = pic->AddComponent<Image>();
        picture->SetSprite(Resources::Load<Sprite>("UI/star"));
        picture->SetRaycastTarget(false);

        auto* sparkGo = GameObject::CreateUI("Sparkles", root->transform());
        // The same centre as the picture, and created after it, so the sparks burst from its
        // middle and over it.
        Place(sparkGo, {0, 180}, {10, 10});
        auto* sparkles = sparkGo->AddComponent<ParticleSystem>();
        sparkles->startLifetime = {0.5f, 0.9f};
        sparkles->startSpeed = {300, 700};
        sparkles->startSize = {14, 26};
        sparkles->startColor = Color::FromBytes(0xff, 0xd9, 0x3b);
        sparkles->endColor = Color::FromBytes(0xff, 0x7b, 0x00, 0);
        // Pulls the sparks back down: one shot straight up at 700 stops rising after about 0.78 s,
        // within the longest life of 0.9.
        sparkles->gravity = {0, -900};
        sparkles->sprite = Resources::Load<Sprite>("UI/spark");

        auto* status = AddText(root->transform(), "Status", "Tap the button", 64, {0, -230}, {1000, 120});

        auto* btnGo = GameObject::CreateUI("DemoButton", root->transform());
        Place(btnGo, {0, -520}, {520, 180});
        auto* btnImage = btnGo->AddComponent<Image>();
        btnImage->SetSprite(Resources::Load<Sprite>("UI/button"));
        auto* button = btnGo->AddComponent<Button>();
        auto* label = AddText(btnGo->transform(), "Label", "Play", 72, {0, 6}, {480, 140});
        label->SetColor(Color::white());

        // The fields can follow AddComponent here because the controller first uses them in Start,
        // not on waking.
        auto* controller = root->AddComponent<DemoController>();
        controller->picture = picture;
        controller->status = status;
        controller->button = button;
        controller->sparkles = sparkles;
    });
}

}  // namespace emblemix
