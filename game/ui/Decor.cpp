/*
 * Changes how small widgets look: a button swaps looks on request, a light pulses on a tween
 * started once, and two spinners turn a little from their frame updates.
 */
#include "game/ui/Decor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/res/Sprite.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace emblemix {

// ---------------------------------------------------------------- button look

void ButtonColor::Look(const std::vector<std::shared_ptr<Sprite>>& sprites, Color outline) {
    // An image with no sprite at its index keeps the picture it has.
    for (size_t i = 0; i < btnImg.size(); i++)
        if (btnImg[i] && i < sprites.size() && sprites[i]) btnImg[i]->SetSprite(sprites[i]);
    for (Outline* o : btnText)
        if (o) o->SetEffectColor(outline);
}

void ButtonColor::SetGrey() {
    // With a cover, the sprites and outlines stay untouched, and SetNormal only has to lift it
    // again.
    if (mask) {
        mask->SetActive(true);
        return;
    }
    Look(greybtn, grey);
}

void ButtonColor::SetNormal() {
    if (mask) {
        mask->SetActive(false);
        return;
    }
    Look(normalbtn, normal);
}

// ---------------------------------------------------------------- light

void SunLightFade::Start() {
    auto* img = GetComponent<Image>();
    if (!img) return;
    img->SetColor(Color::white());
    // Each fade lasts 3 s, so a full pulse down and back takes 6 s.
    DOFade(img, kLow, kSeconds)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo)->SetAmbient();
}

// ---------------------------------------------------------------- spinners

void loading::Update() {
    Vector3 e = transform()->localEulerAngles();
    e.z -= kDegreesPerSecond * Time::deltaTime();
    if (e.z <= -360.0f) e.z += 360.0f;
    transform()->SetLocalEulerAngles(e);
}

void ProgressImg::UpdateProgress(float) {}

void ProgressImg::Advance(float seconds) {
    dt += seconds;
    if (dt < kStepSeconds) return;
    // Time beyond the step is dropped, so one call with 0.4 s still turns only 45 degrees.
    dt = 0;
    rz += kStep;
    if (rz >= 360.0f) rz -= 360.0f;
    transform()->SetLocalEulerAngles({0, 0, rz});
}

void ProgressImg::Update() {
    Advance(Time::deltaTime());
}

}  // namespace emblemix
