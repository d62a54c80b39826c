/*
 * Builds keyboard tiles, lays them out in centred rows and moves each one between the keyboard,
 * the answer and the removed state. A tap passes the guards in OnPointerDown, then OnClick marks
 * the tile as taken before its letter goes to whichever screen is playing. The taken and removed
 * flags change at once, ahead of the tweens that show them. Init has to run before a tile is used,
 * since it gives the tile its number, place and letter.
 */
#include "game/play/Keybtn.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/res/Sprite.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/ConfigSave.h"
#include "game/profile/MPrefs.h"
#include "game/play/GameControl.h"
#include "game/play/KeyArt.h"
#include "game/play/KeyParent.h"
#include "game/ui/TextFont.h"
#include "game/play/Tutorial.h"
#include "game/play/ValueParent.h"
#include "game/audio/AudioManager.h"

namespace emblemix {

using namespace engine;

GameObject* Keybtn::CreatePrefab(Transform* parent) {
    auto* go = GameObject::CreateUI("keybtn", parent);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({kSize, kSize});
    // The root image only carries the tile's rect; taps land on the body, so a tile that
    // has shrunk away cannot be tapped.
    auto* root = go->AddComponent<Image>();
    root->SetColor(Color::clear());
    root->SetRaycastTarget(false);
    auto* back = keyart::AddImage("back", go->transform(), {kSize, kSize}, "UI/key_back", false);
    auto* body = keyart::AddImage("color", go->transform(), {kSize, kSize}, "UI/key_tile", true);
    // The letter hangs under the body, so scaling the body to 0 hides both with one tween.
    auto* text = keyart::AddLetterText(body->transform(), 84);
    auto* btn = go->AddComponent<Keybtn>();
    btn->keyImg = root;
    btn->keybackImg = back;
    btn->colorImg = body;
    btn->keyText = text;
    return go;
}

// Positions are centred on x = 0, with the rows chosen by tile count: one below 6 tiles, two below
// 13, otherwise three. k is the number of tiles per row and r the row, counted from the top. The
// ranges keep k at 3 or more, so i / k never divides by zero.
Vector3 Keybtn::TilePosition(int i, int n) {
    const float fi = static_cast<float>(i), fn = static_cast<float>(n);
    // One row, at the height of the upper row of two. With n = 5, x runs from (0 - 2.5 + 0.5) *
    // 151 = -302 to 302.
    if (n < 6) return {(fi - fn / 2 + 0.5f) * kStepX, 77};
    if (n < 13) {
        int k = n / 2, r = i / k;
        // With n = 10 and i = 7, k is 5 and r is 1, so x = (7 - 5 - 2.5 + 0.5) * 151 = 0 and y =
        // -77.
        return {(fi - r * k - fn / 4 + 0.5f) * kStepX, (0.5f - r) * kStepY};
    }
    int k = n / 3, r = i / k;
    // With n = 18 and i = 8, k is 6 and r is 1, so x = (2 - 3 + 0.5) * 151 = -75.5 and y = 0, the
    // middle row.
    return {(static_cast<float>(i % k) - fn / 6 + 0.5f) * kStepX, (1.0f - r) * kStepY};
}

void Keybtn::Awake() {
    if (!normal) normal = keyart::LoadSprite("UI/key_tile");
    // The tile a step points at has a lamp and a dashed rim as well as its green.
    if (!green) green = keyart::LoadSprite("UI/key_tile_hint");
    TextFont::ForCurrentLanguage(ARLRDBD, GenJyuuGothic_Bold, Arial_Unicode_Bold, AvenirNextLTPro_Bold);
}

void Keybtn::Init(int i, const std::string& value, int count) {
    keynum = i;
    position = TilePosition(i, count);
    transform()->SetLocalPosition(position);
    isClicked = false;
    isDele = false;
    isActive = true;
    // Also undoes the green that FirstHint left on a reused tile.
    if (colorImg) colorImg->SetSprite(normal);
    SetValue(value);
    SetFont();
}

void Keybtn::SetValue(const std::string& value) {
    letter = value;
    if (keyText) keyText->SetText(value);
}

void Keybtn::SetFont() {
    if (!keyText) return;
    keyText->SetFont(TextFont::ForCurrentLanguage(ARLRDBD, GenJyuuGothic_Bold, Arial_Unicode_Bold, AvenirNextLTPro_Bold));
}

void Keybtn::OnPointerDown(PointerEventData&) {
    OnPointerDown();
}

void Keybtn::OnPointerDown() {
    // A removed decoy and a spare tile of an earlier, longer level are not on the keyboard.
    if (!tutorial::LetsTile(tutorial::Current(), isActive) || isClicked || isDele) return;
    // keynum alone does not make a tile current: it must be the one the keyboard lists under that
    // number.
    if (engine::Expected(KeyParent::single) && KeyParent::single->Tile(keynum) != this) return;
    // A full row has no slot left for the letter, even when the answer is wrong and iscompleted is
    // still false.
    if (auto* vp = engine::Expected(ValueParent::single); vp && (vp->iscompleted || vp->count() >= vp->Length)) return;
    Log::Infof("Key click ", keynum, " ", letter);
    OnClick();
    AudioManager::Play("ins");
}

void Keybtn::OnClick() {
    // Marked first, so isClicked already refuses a second tap while the letter is handed over.
    TakeIn();
    // The level controller, else the screen that plays the keyboard without one.
    if (GameControl* gc = engine::Optional(GameControl::single); gc && !gc->IsDestroyed())
        gc->TakeInto(keynum, letter);
    else if (KeyParent::dailyGameTakeInto)
        KeyParent::dailyGameTakeInto(keynum, letter);
    else
        engine::Expected(GameControl::single);  // neither: a wiring mistake, logged
}

void Keybtn::TakeIn() {
    isClicked = true;
    if (auto* kp = engine::Expected(KeyParent::single); kp && keynum >= 0 && keynum < static_cast<int>(kp->key_active.size()))
        kp->key_active[keynum] = 1;
    ConfigSave::SetKeyactive(keynum, 1);
    MinifyAnim(kAnimTime);
}

// Only the flag and the scale change here; key_active and the saved state stay as TakeIn left
// them.
void Keybtn::TakeOut() {
    isClicked = false;
    LargenAnim(kAnimTime);
}

// isDele outlasts the animation: it blocks taps and keeps Appear from growing the plate again,
// until Init clears it.
void Keybtn::DeleteSelf() {
    isDele = true;
    if (auto* kp = engine::Expected(KeyParent::single); kp && keynum >= 0 && keynum < static_cast<int>(kp->key_active.size()))
        kp->key_active[keynum] = 2;
    ConfigSave::SetKeyactive(keynum, 2);
    MinifyAnim(kAnimTime);
    if (backTween) backTween->Kill();
    if (keybackImg) backTween = DOScale(keybackImg->transform(), 0, kAnimTime)->SetEase(Ease::InBack);
}

void Keybtn::Reset(bool destroy) {
    MinifyAnim(kAnimTime);
    if (backTween) backTween->Kill();
    if (!keybackImg) return;
    // The tile may be destroyed before the tween ends, so the callback holds a weak reference and
    // checks it. This step rides on the plate's tween, so a tile without a plate only shrinks.
    WeakRef<Keybtn> self(this);
    backTween =
        DOScale(keybackImg->transform(), 0, kAnimTime)->SetEase(Ease::InBack)->OnComplete([self, destroy] {
            Keybtn* k = self.Get();
            if (!k) return;
            k->isActive = true;
            if (destroy) {
                Log::Infof("Destroy ", k->letter);
                Destroy(k->gameObject());
            }
        });
}

void Keybtn::Appear() {
    LargenAnim(kAnimTime);
    if (isDele || !keybackImg) return;
    if (backTween) backTween->Kill();
    backTween = DOScale(keybackImg->transform(), 1, kAnimTime)->SetDelay(0.01f)->SetEase(Ease::InBack);
}

void Keybtn::FirstHint() {
    if (colorImg) colorImg->SetSprite(green);
}

// Grow and shrink drive the same body scale, so the opposite tween is killed first. A grow already
// under way is left to finish, and a repeated call does not change its time.
void Keybtn::LargenAnim(float t) {
    keyart::SetUniformScale(transform(), 1);
    if (minifyTween) minifyTween->Kill();
    if (largenTween && largenTween->IsPlaying()) return;
    if (colorImg) largenTween = DOScale(colorImg->transform(), 1, t)->SetEase(Ease::OutBack);
}

void Keybtn::MinifyAnim(float t) {
    if (largenTween) largenTween->Kill();
    if (minifyTween && minifyTween->IsPlaying()) return;
    if (colorImg) minifyTween = DOScale(colorImg->transform(), 0, t)->SetEase(Ease::InBack);
}

}  // namespace emblemix
