/*
 * Builds and runs one letter slot of the answer. CreatePrefab assembles the plate, cursor light,
 * body and letter text. Awake loads the sprites and has to come before Init, which puts the first
 * of them on the body. Init sets valuenum, the index under which the slot is placed, saved and
 * known to ValueParent. A tap on a letter passes the checks in OnPointerDown and then goes to
 * ValueParent, while a tap on an empty plate only asks ValueParent to move the cursor. Running
 * tweens are kept in fields so that a later animation can stop them.
 */
#include "game/play/Valuebtn.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/core/Singleton.h"
#include "engine/res/Sprite.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boot/ConfigSave.h"
#include "game/profile/MPrefs.h"
#include "game/play/KeyArt.h"
#include "game/ui/TextFont.h"
#include "game/play/Tutorial.h"
#include "game/play/ValueLayout.h"
#include "game/play/ValueParent.h"
#include "game/audio/AudioManager.h"

namespace emblemix {

using namespace engine;

namespace {

// Taps on an empty slot's plate move the cursor there. A filled slot whose letter is
// still growing in answers the tap on its plate as a tap on the letter.
class ValuebtnBack : public Behaviour, public IPointerDownHandler {
public:
    // Set by CreatePrefab; without it a tap on the plate does nothing.
    Valuebtn* owner = nullptr;
    void OnPointerDown(PointerEventData&) override {
        if (!owner) return;
        if (owner->IsFilled())
            owner->OnPointerDown();
        else
            owner->OnClickBack();
    }
};

}  // namespace

GameObject* Valuebtn::CreatePrefab(Transform* parent) {
    auto* go = GameObject::CreateUI("valuebtn", parent);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({kWidth, kHeight});
    auto* back = keyart::AddImage("back", go->transform(), {kWidth, kHeight}, "UI/slot_back", true);
    // The light is 18 units larger than the plate each way (114 by 118), so it shows as a rim
    // around it.
    auto* light =
        keyart::AddImage("light", go->transform(), {kWidth + 18, kHeight + 18}, "UI/slot_light", false);
    auto* body = keyart::AddImage("color", go->transform(), {kWidth, kHeight}, "UI/slot", true);
    // The letter is a child of the body, so it grows, shrinks and moves with the body and needs no
    // tween of its own.
    auto* text = keyart::AddLetterText(body->transform(), 64);
    auto* btn = go->AddComponent<Valuebtn>();
    auto* tap = back->gameObject()->AddComponent<ValuebtnBack>();
    tap->owner = btn;
    btn->keybackImg = back;
    btn->light = light;
    btn->colorImg = body;
    btn->keyText = text;
    return go;
}

void Valuebtn::Awake() {
    // Right and wrong differ by a mark as well as by colour: a tick and a thick rim, a cross
    // and a zigzag; a revealed letter has a lamp.
    static constexpr const char* kPaths[3] = {"UI/slot", "UI/slot_right", "UI/slot_wrong"};
    for (int i = 0; i < 3; i++)
        if (!colorsprite[i]) colorsprite[i] = keyart::LoadSprite(kPaths[i]);
    if (!hintsprite) hintsprite = keyart::LoadSprite("UI/slot_hint");
    TextFont::ForCurrentLanguage(ARLRDBD, GenJyuuGothic_Bold, Arial_Unicode_Bold, AvenirNextLTPro_Bold);
}

void Valuebtn::SetFont() {
    if (!keyText) return;
    keyText->SetFont(TextFont::ForCurrentLanguage(ARLRDBD, GenJyuuGothic_Bold, Arial_Unicode_Bold, AvenirNextLTPro_Bold));
}

// Resets the slot completely, so that nothing of an earlier answer stays. The order matters:
// valuenum is set before CheckKey and SetTransform, which both read it, and the letter is emptied
// and the body shrunk to 0 before CheckKey, which may fill the slot again and show it at full
// size.
void Valuebtn::Init(int i, const std::string& value, const std::vector<std::string>& phase) {
    isActive = true;
    isHint = false;
    valuenum = i;
    letter.clear();
    from = -1;
    colorstate = 0;
    if (colorImg) {
        colorImg->SetSprite(colorsprite[0]);
        keyart::SetUniformScale(colorImg->transform(), 0);
    }
    if (keybackImg) keyart::SetUniformScale(keybackImg->transform(), 1);
    if (keyText) keyText->SetText("");
    Setlight(false);
    SetFont();
    CheckKey(value);
    SetTransform(kStepX, kStepY, static_cast<int>(ConfigSave::CharCount(value)), phase, kMaxPerLine);
}

void Valuebtn::CheckKey(const std::string& value) {
    std::vector<std::string> chars = ConfigSave::SplitChars(value);
    // An index outside the answer leaves the slot empty and active.
    if (valuenum < 0 || valuenum >= static_cast<int>(chars.size())) return;
    const std::string& c = chars[valuenum];
    // Capital letters of every script are played (Ñ is a letter of its own in Spanish).
    if (engine::Utf8::IsUpperLetter(c)) return;
    // Hyphens, digits and the like are given: shown, right, and never changed.
    isActive = false;
    Log::Infof("Fixed character ", c);
    SetValue(c);
    if (colorImg) keyart::SetUniformScale(colorImg->transform(), 1);
    // ValueParent's arrays are brought up to date first, because the count and the letters saved
    // below are taken from it.
    if (ValueParent* vp = engine::Expected(ValueParent::single); vp && valuenum < static_cast<int>(vp->book.size())) {
        vp->answer_In[valuenum] = c;
        vp->book[valuenum] = 1;
        vp->flag[valuenum] = true;
        ConfigSave::SetCount(vp->count());
        ConfigSave::SetWordIn(vp->answer_In);
    }
    // -1 means that no keyboard tile filled this slot, so there is none to give the letter back
    // to.
    ConfigSave::SetFrom(valuenum, -1);
}

void Valuebtn::SetTransform(float xpadding, float ypadding, int valueLength,
                            const std::vector<std::string>& phase, int maxleng) {
    (void)valueLength;
    std::vector<int> lengths = PhraseLayout::WordLengths(phase);
    float scale = 1;
    // One long word shrinks to fit nine slots' width.
    if (lengths.size() == 1 && lengths[0] > maxleng) {
        // A word of 12 letters gets scale 9 / 12 = 0.75 and a step of 105 * 0.75 = 78.75, so it
        // takes 12 * 78.75 = 945 units, as wide as nine full slots. The cast keeps this from being
        // an integer division, which would give 0.
        scale = static_cast<float>(maxleng) / lengths[0];
        xpadding *= scale;
    }
    Vector2 p = PhraseLayout::Position(valuenum, lengths, xpadding, ypadding, maxleng);
    transform()->SetLocalPosition({p.x, p.y, 0});
    // This scales the whole slot, while the grow and shrink tweens scale only the body inside it,
    // so the animations never disturb the size set here.
    keyart::SetUniformScale(transform(), scale);
}

void Valuebtn::SetValue(const std::string& text) {
    letter = text;
    if (keyText) keyText->SetText(text);
}

void Valuebtn::SetFrom(int f) {
    from = f;
    ConfigSave::SetFrom(valuenum, f);
}

// isHint has to be set before ChangeColor, because SpriteOf reads it to choose the hint sprite for
// colour 1.
void Valuebtn::SetHint() {
    isHint = true;
    LargenAnim();
    ChangeColor(1, true);
    ConfigSave::SetHint(valuenum, true);
}

void Valuebtn::ChangeColor(int color, bool flash) {
    // colorstate indexes colorsprite, which has three entries, so any other colour is refused.
    if (color < 0 || color > 2) return;
    if (flashTween && flashTween->IsActive()) {
        flashTween->Kill();
        // A flash stopped halfway may be showing colour 0; this puts back the colour it would have
        // ended on, which matters when the call returns just below.
        if (colorImg) colorImg->SetSprite(SpriteOf(colorstate));
    }
    // A revealed letter is right by definition; the wrong-answer flash leaves it green.
    if (flash && color == 2 && isHint) return;
    // The final colour is recorded at once, not when the flash ends, so colorstate is already
    // right while the sprites still alternate.
    colorstate = color;
    if (colorImg) colorImg->SetSprite(SpriteOf(color));
    scount = 1;
    if (!flash) return;
    WeakRef<Valuebtn> self(this);
    auto show = [self](int c) {
        return [self, c] {
            if (Valuebtn* v = self.Get()) {
                if (v->colorImg) v->colorImg->SetSprite(v->SpriteOf(c));
                v->scount++;
            }
        };
    };
    auto seq = DOTween::Sequence();
    // The sprite set above is the first change, so the loop adds four, at 0.15, 0.30, 0.45 and
    // 0.60 s: colour 0, the colour, 0, the colour. kFlashChanges has to stay odd, or the flash
    // would end on colour 0.
    for (int step = 1; step < kFlashChanges; step++)
        seq->AppendInterval(kFlashStep)->AppendCallback(show(step % 2 == 1 ? 0 : color));
    seq->SetTarget(this);
    flashTween = seq;
}

const std::shared_ptr<Sprite>& Valuebtn::SpriteOf(int color) const {
    if (color == 1 && isHint && hintsprite) return hintsprite;
    return colorsprite[color];
}

void Valuebtn::Setlight(bool on) {
    if (light) light->SetEnabled(on);
}

// Growing and shrinking drive the same scale, so each stops the other first. A growth that is
// already playing is left to finish instead of starting over.
void Valuebtn::LargenAnim() {
    if (minifyTween) minifyTween->Kill();
    if (largenTween && largenTween->IsPlaying()) return;
    if (colorImg) largenTween = DOScale(colorImg->transform(), 1, kAnimTime)->SetEase(Ease::OutBack);
}

void Valuebtn::MinifyAnim() {
    MinifyAnim(nullptr);
}

// `done` is attached only to a shrink that this call starts; with one already playing, or without
// a body, it is dropped.
void Valuebtn::MinifyAnim(TweenCallback done) {
    if (largenTween) largenTween->Kill();
    if (minifyTween && minifyTween->IsPlaying()) return;
    if (!colorImg) return;
    minifyTween = DOScale(colorImg->transform(), 0, kAnimTime)->SetEase(Ease::InBack);
    if (done) minifyTween->OnComplete(std::move(done));
}

void Valuebtn::MoveAnim(Vector3 target) {
    if (moveTween) moveTween->Kill();
    if (colorImg) moveTween = DOLocalMove(colorImg->transform(), target, kMoveTime)->SetEase(Ease::OutBack);
}

void Valuebtn::Reset(bool destroy) {
    Setlight(false);
    MinifyAnim();
    if (backTween) backTween->Kill();
    if (!keybackImg) return;
    // The slot may be gone before the tween ends, so the callback holds a weak reference and
    // checks it first.
    WeakRef<Valuebtn> self(this);
    backTween =
        DOScale(keybackImg->transform(), 0, kAnimTime)->SetEase(Ease::InBack)->OnComplete([self, destroy] {
            Valuebtn* v = self.Get();
            if (!v) return;
            v->isActive = true;
            if (destroy) Destroy(v->gameObject());
        });
}

void Valuebtn::OnPointerDown(PointerEventData&) {
    OnPointerDown();
}

void Valuebtn::OnPointerDown() {
    if (minifyTween && minifyTween->IsPlaying()) return;
    if (!IsFilled() || !isActive || isHint) return;
    // A tutorial step that points elsewhere leaves the answer's letters where they are.
    if (!tutorial::LetsSlot(tutorial::Current())) return;
    if (engine::Expected(ValueParent::single) && ValueParent::single->iscompleted) return;
    OnClickKey();
    AudioManager::Play("outs");
}

// ValueParent is told first which slot and tile are concerned. The colour returns to normal only
// after the shrink, so the letter leaves in the colour it had.
void Valuebtn::OnClickKey() {
    const int tile = from;
    if (engine::Expected(ValueParent::single)) ValueParent::single->OnClickLetter(valuenum, tile);
    WeakRef<Valuebtn> self(this);
    MinifyAnim([self] {
        if (Valuebtn* v = self.Get()) v->ChangeColor(0, false);
    });
}

void Valuebtn::OnClickBack() {
    if (engine::Expected(ValueParent::single)) ValueParent::single->SetNowbtn(valuenum);
}

}  // namespace emblemix
