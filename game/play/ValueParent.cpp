/*
 * Holds the answer row as parallel arrays indexed by slot (letter, filled, right) beside the slot
 * objects, and changes them together. Init sizes the arrays for a phrase, and CoverBySaveObj can
 * then fill them from a record. Letters enter at the cursor through TakeInto or GetHint and leave
 * through TakeOut, and these three also write the change to ConfigSave. Neither way in advances
 * the cursor afterwards or refreshes iscompleted; that takes ResetNowbtn or ResetRandomIndex, and
 * isCompleted. The delayed win and fail animations run on Invoke timers, which Init, Reset and
 * OnClickLetter cancel.
 */
#include "game/play/ValueParent.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/ConfigSave.h"
#include "game/play/KeyArt.h"
#include "game/play/KeyParent.h"
#include "game/play/ValueLayout.h"
#include "game/play/Valuebtn.h"
#include "game/audio/AudioManager.h"

namespace emblemix {

using namespace engine;


void ValueParent::Awake() {
    if (!ClaimSingleton(single, this, engine::SingletonRule::FirstStays)) return;
    if (!valuebtnPref) valuebtnPref = &Valuebtn::CreatePrefab;
}

void ValueParent::OnDestroy() {
    ReleaseSingleton(single, this);
}

int ValueParent::count() const {
    int n = 0;
    for (int b : book)
        if (b > 0) n++;
    return n;
}

std::string ValueParent::AnswerAt(int i) const {
    return i >= 0 && i < static_cast<int>(answerChars.size()) ? answerChars[i] : std::string();
}

// Null for an index without a slot object. valueList can be shorter than Length when Init stops
// early, so loops over Length must test the result.
Valuebtn* ValueParent::Slot(int i) const {
    return i >= 0 && i < static_cast<int>(valueList.size()) ? valueList[i] : nullptr;
}

void ValueParent::Init(const std::string& phrase) {
    // The old slots go (they shrink away and destroy themselves); each level gets new ones.
    for (Valuebtn* v : valueList) v->Reset(true);
    valueList.clear();
    // "ice cream" becomes the words "ice" and "cream", answer_true "icecream" and Length 8; slot 3
    // is the "c" of "cream", since spaces take no slot.
    words = PhraseLayout::SplitWords(phrase);
    answer_true.clear();
    for (const auto& w : words) answer_true += w;
    answerChars = ConfigSave::SplitChars(answer_true);
    Length = static_cast<int>(answerChars.size());
    answer_In.assign(Length, "");
    book.assign(Length, 0);
    flag.assign(Length, false);
    nowIndex = 0;
    iscompleted = false;
    // A flash still pending from the previous level would otherwise play on the new slots, because
    // the timers read valueList when they fire.
    CancelInvoke();
    for (int i = 0; i < Length; i++) {
        GameObject* go = Instantiate(valuebtnPref, transform());
        Valuebtn* v = go ? go->GetComponent<Valuebtn>() : nullptr;
        if (!v) {
            Log::Error("The slot template has no Valuebtn");
            return;
        }
        go->SetName("value" + std::to_string(i));
        valueList.push_back(v);
        v->Init(i, answer_true, words);
    }
}

void ValueParent::Reset() {
    CancelInvoke();
    for (Valuebtn* v : valueList) v->Reset(true);
    // The slots are on their way out; nothing may reach them through the list.
    valueList.clear();
    Length = 0;
    answer_In.clear();
    book.clear();
    flag.clear();
    nowIndex = 0;
}

// Needs the slots of Init: with Length 0 it does nothing, and positions the record leaves empty
// are not cleared. The record's lists may be shorter than the answer; each is bounds-checked on
// its own.
void ValueParent::CoverBySaveObj(const ConfigSave& record) {
    for (int i = 0; i < Length; i++) {
        Valuebtn* v = Slot(i);
        const std::string saved = i < static_cast<int>(record.answer_in.size()) ? record.answer_in[i] : "";
        if (!v || saved.empty()) continue;
        answer_In[i] = saved;
        v->SetValue(saved);
        v->LargenAnim();
        if (i < static_cast<int>(record.hints.size()) && record.hints[i]) {
            v->isHint = true;
            v->ChangeColor(1, false);
        }
        if (i < static_cast<int>(record.index_from.size())) v->from = record.index_from[i];
        book[i] = 1;
        // Rightness is worked out again from the answer rather than read from the record.
        flag[i] = saved == answerChars[i];
    }
    if (count() >= Length) isCompleted();
    ResetNowbtn();
}

// The cursor still rests on the filled slot when this returns. With a full row the letter is
// dropped with a warning and no state changes.
void ValueParent::TakeInto(int from, const std::string& value) {
    if (nowIndex < 0 || nowIndex >= Length || book[nowIndex]) {
        // The cursor should always rest on an empty slot; if not, use the first empty one.
        ResetNowbtn();
        if (nowIndex < 0 || nowIndex >= Length || book[nowIndex]) {
            Log::Warningf("No empty slot for ", value);
            return;
        }
    }
    const int i = nowIndex;
    answer_In[i] = value;
    book[i] = 1;
    flag[i] = value == answerChars[i];
    if (Valuebtn* v = Slot(i)) {
        v->SetValue(value);
        v->SetFrom(from);
        v->LargenAnim();
    }
    ConfigSave::SetCount(count());
    ConfigSave::SetWordIn(answer_In);
}

void ValueParent::TakeOut(int i) {
    if (i < 0 || i >= Length) return;
    Log::Infof("TakeOut ", answer_In[i]);
    book[i] = 0;
    flag[i] = false;
    answer_In[i].clear();
    if (Valuebtn* v = Slot(i)) {
        // This wipes the slot's source tile, so a caller that must return the letter to the
        // keyboard has to read `from` before calling TakeOut.
        v->letter.clear();
        v->from = -1;
    }
    ConfigSave::SetCount(count());
    // The letters and the source too: a save that still named the letter would show it
    // in the slot and on the keyboard at once when restored.
    ConfigSave::SetWordIn(answer_In);
    ConfigSave::SetFrom(i, -1);
}

void ValueParent::OnClickLetter(int i, int from) {
    TakeOut(i);
    // Stops a pending red or green flash from recolouring the row after huifuAnim has restored it.
    CancelInvoke();
    huifuAnim();
    if (engine::Expected(KeyParent::single) && from >= 0) KeyParent::single->TakeOut(from);
    ResetNowbtn();
}

namespace {
// Lights slot `on` and turns the others off; -1 matches no slot and so darkens the row. A hint
// slot stays unlit even under the cursor.
void Lights(const ValueParent& vp, int on) {
    for (int i = 0; i < vp.Length; i++)
        if (Valuebtn* v = vp.Slot(i)) v->Setlight(i == on && !v->isHint);
}
}  // namespace

void ValueParent::SetNowbtn(int i) {
    if (i < 0 || i >= Length || book[i]) return;
    nowIndex = i;
    Lights(*this, nowIndex);
}

void ValueParent::ResetNowbtn() {
    if (count() >= Length) {
        Lights(*this, -1);
        return;
    }
    for (int i = 0; i < Length; i++) {
        if (!book[i]) {
            nowIndex = i;
            break;
        }
    }
    Lights(*this, nowIndex);
}

void ValueParent::ResetRandomIndex() {
    std::vector<int> empty;
    for (int i = 0; i < Length; i++)
        if (!book[i]) empty.push_back(i);
    if (empty.empty()) {
        Lights(*this, -1);
        return;
    }
    // The draw is over positions in `empty`, not slots: with slots 1 and 4 free it picks 0 or 1
    // and the cursor lands on 1 or 4. Range must exclude its upper bound here.
    nowIndex = empty[Random::Range(0, static_cast<int>(empty.size()))];
    Lights(*this, nowIndex);
    Log::Infof("nowbtn ", nowIndex);
}

bool ValueParent::isCompleted() {
    // An empty row never counts as complete, although the loop would find nothing wrong with it.
    bool all = Length > 0;
    for (int i = 0; i < Length; i++)
        if (!book[i] || !flag[i]) all = false;
    iscompleted = all;
    Log::Infof("isCompleted ", iscompleted ? "true" : "false");
    return iscompleted;
}

void ValueParent::GetHint() {
    if (count() >= Length) return;
    // Makes sure the reveal lands on an empty slot, so it cannot overwrite a letter whose tile is
    // still in use.
    if (nowIndex < 0 || nowIndex >= Length || book[nowIndex]) ResetNowbtn();
    const int i = nowIndex;
    Valuebtn* v = Slot(i);
    if (!v) return;
    answer_In[i] = answerChars[i];
    flag[i] = true;
    book[i] = 1;
    v->SetValue(answerChars[i]);
    v->SetHint();
    ConfigSave::SetWordIn(answer_In);
    ConfigSave::SetCount(count());
    Log::Infof("Get Hint ", i, " ", answerChars[i]);
}

// For the answer "cat" with the cursor on slot 1 and an "a" wrongly in slot 2, slot 2 is emptied,
// its tile goes back and the keyboard is searched again. Letters already right, hints and inactive
// slots are never taken. False means no slot could give the letter, or the keyboard search failed.
bool ValueParent::SearchHint() {
    const int cursor = nowIndex;
    const std::string need = AnswerAt(cursor);
    if (need.empty()) return false;
    for (int j = 0; j < Length; j++) {
        Valuebtn* v = Slot(j);
        if (!v || v->isHint || !v->isActive || !book[j] || flag[j] || answer_In[j] != need) continue;
        Log::Infof("SearchHint slot ", j, " holds ", answer_In[j], " from tile ", v->from);
        const int tile = v->from;
        TakeOut(j);
        CancelInvoke();
        huifuAnim();
        if (engine::Expected(KeyParent::single) && tile >= 0) KeyParent::single->TakeOut(tile);
        // The slot may be destroyed before its shrink ends, so the callback holds a weak reference
        // and does nothing once it is gone.
        WeakRef<Valuebtn> self(v);
        v->MinifyAnim([self] {
            if (Valuebtn* s = self.Get()) s->ChangeColor(0, false);
        });
        // The reveal is for the cursor's slot, not for the one just emptied.
        nowIndex = cursor;
        return engine::Expected(KeyParent::single) && KeyParent::single->SearchHint();
    }
    return false;
}

// With "c", "t", "t" entered for "cat", only slot 1 is emptied. The cursor is not reset here, so
// it may no longer be on the first empty slot.
void ValueParent::ClearFake() {
    Log::Info("Clear Fake");
    for (int i = 0; i < Length; i++) {
        Valuebtn* v = Slot(i);
        // Fixed characters and revealed letters stay; every other wrong letter goes back.
        if (!v || !v->isActive || v->isHint) continue;
        if (!book[i] || flag[i] || answer_In[i].empty()) continue;
        const int tile = v->from;
        TakeOut(i);
        if (engine::Expected(KeyParent::single) && tile >= 0) KeyParent::single->TakeOut(tile);
        WeakRef<Valuebtn> self(v);
        v->MinifyAnim([self] {
            if (Valuebtn* s = self.Get()) s->ChangeColor(0, false);
        });
    }
    huifuAnim();
}

void ValueParent::CuoWuAnim(float delay) {
    Invoke(
        [this] {
            // Runs when the delay ends and uses the slots present then. Hint slots flash red with
            // the rest but are left out of the shake.
            AudioManager::Play("fail");
            for (Valuebtn* v : valueList) {
                v->ChangeColor(2, true);
                // The row shakes sideways, every slot alike.
                if (v->colorImg && !v->isHint)
                    DOPunchPosition(v->colorImg->transform(), {18, 0, 0}, 0.5f, 12, 0.6f);
            }
        },
        delay);
}

void ValueParent::WangChengAnim(float delay) {
    Invoke(
        [this] {
            for (Valuebtn* v : valueList) {
                v->ChangeColor(1, true);
                if (!v->keyText) continue;
                Transform* t = v->keyText->transform();
                // Each letter runs its own sequence, 0.1 + 0.3 + 0.2 = 0.6 seconds. The first step
                // brings the scale to 1, so the pulse starts alike whatever an earlier animation
                // left.
                auto seq = DOTween::Sequence();
                seq->Append(DOScale(t, 1.0f, 0.1f))
                    ->Append(DOScale(t, 1.3f, 0.3f)->SetEase(Ease::InOutSine))
                    ->Append(DOScale(t, 1.0f, 0.2f));
                seq->SetTarget(t);
            }
        },
        delay);
}

void ValueParent::huifuAnim() {
    for (Valuebtn* v : valueList) v->ChangeColor(v->isHint ? 1 : 0, false);
}

}  // namespace emblemix
