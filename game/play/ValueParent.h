#pragma once
// The answer row: one slot per character of the answer, grouped by word. It keeps the
// cursor (where the next tapped letter goes), which tile filled which slot and whether the
// answer is complete, and plays the right- and wrong-answer animations.
#include "engine/core/RunState.h"
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace emblemix {

class ConfigSave;
class Valuebtn;

class ValueParent : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<ValueParent> single{};
    // Delay before a taken-out slot's delayed shrink on Reset.
    static constexpr float kResetTime = 0.2f;

    engine::Prefab valuebtnPref;           // the slot template (Valuebtn::CreatePrefab by default)
    std::vector<Valuebtn*> valueList;      // the current level's slots
    std::string answer_true;               // the answer with spaces removed
    std::vector<std::string> answerChars;  // answer_true split into characters
    std::vector<std::string> words;        // the answer's words
    int Length = 0;
    int nowIndex = 0;                    // the cursor
    std::vector<std::string> answer_In;  // per slot: its letter, "" when empty
    std::vector<int> book;               // per slot: 1 when filled
    std::vector<bool> flag;              // per slot: holds the right letter
    bool iscompleted = false;

    void Awake() override;
    void OnDestroy() override;

    // Filled slots.
    int count() const;

    // Builds the slots for an answer phrase (words separated by spaces).
    void Init(const std::string& phrase);
    // Sends every slot away.
    void Reset();
    // Shows the letters, hints and sources of a saved record.
    void CoverBySaveObj(const ConfigSave& record);
    // Puts the letter of tile `from` into the slot under the cursor.
    void TakeInto(int from, const std::string& value);
    // Empties slot i (the record of it only; see OnClickLetter).
    void TakeOut(int i);
    // Slot i gives its letter back to tile `from`: emptied, colours restored, tile back on
    // the keyboard, cursor moved.
    void OnClickLetter(int i, int from);
    // The cursor to an empty slot i (ignored out of range or filled).
    void SetNowbtn(int i);
    // The cursor to the first empty slot; light off when every slot is filled.
    void ResetNowbtn();
    // The cursor to a random empty slot.
    void ResetRandomIndex();
    // When no tile carries the letter the cursor needs: takes a wrong slot showing it back
    // out and asks the keyboard again.
    bool SearchHint();
    // Shows the answer letter at the cursor as a fixed hint.
    void GetHint();
    // Sends back every wrong non-hint letter (part of the decoy removal).
    void ClearFake();
    // Every slot filled and right.
    bool isCompleted();
    // After `delay`: "fail", a red flash and a shake of the row.
    void CuoWuAnim(float delay);
    // After `delay`: a green flash and a pulse of every letter.
    void WangChengAnim(float delay);
    // Hint slots back to colour 1, others to 0, without flashing.
    void huifuAnim();

    // The answer character at slot i ("" out of range).
    std::string AnswerAt(int i) const;
    Valuebtn* Slot(int i) const;
};

}  // namespace emblemix
