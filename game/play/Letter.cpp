/*
 * Makes letter tiles, then fills, places and disables them. InitLetter gives a tile its character,
 * as text or as a sprite named by code point, and the two placement methods put it in a phrase or
 * in a single row. Both placements and GetPosBase work from valuenum, the letter's index in the
 * answer, so the owner has to set it before calling them; this class leaves it at its default of
 * -1.
 */
#include "game/play/Letter.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/boot/ConfigSave.h"
#include "game/profile/MPrefs.h"
#include "game/play/KeyArt.h"
#include "game/ui/TextFont.h"
#include "game/play/ValueLayout.h"

namespace emblemix {

using namespace engine;

namespace {

// The code point of one character's first letter (0 for none), naming its sprite.
uint32_t CodePoint(const std::string& c) {
    // Only the first code point counts: "A" gives 65, so with the default path its sprite is
    // looked up as Keys/65.
    std::u32string cps = engine::Utf8::CodePoints(c);
    return cps.empty() ? 0 : static_cast<uint32_t>(cps[0]);
}

// Takes null because rectTransform() is a dynamic_cast, which gives null for a transform of
// another type.
void SetSize(RectTransform* rt, float size) {
    if (rt) rt->SetSizeDelta({size, size});
}

}  // namespace

GameObject* Letter::CreatePrefab(Transform* parent) {
    auto* go = GameObject::CreateUI("letter", parent);
    static_cast<RectTransform*>(go->transform())->SetSizeDelta({kSize, kSize});
    auto* img = go->AddComponent<Image>();
    img->SetSprite(keyart::LoadSprite("UI/key_tile"));
    auto* text = keyart::AddLetterText(go->transform(), 54);
    auto* l = go->AddComponent<Letter>();
    l->letter = img;
    l->keyText = text;
    return go;
}

RectTransform* Letter::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Letter::Awake() {
    if (!normal) normal = keyart::LoadSprite("UI/key_tile");
    if (!green) green = keyart::LoadSprite("UI/key_tile_green");
    if (!red) red = keyart::LoadSprite("UI/slot_red");
    TextFont::ForCurrentLanguage(ARLRDBD, GenJyuuGothic_Bold, Arial_Unicode_Bold, AvenirNextLTPro_Bold);
    isFirstAwake = false;
}

void Letter::SetFont() {
    if (!keyText) return;
    keyText->SetFont(TextFont::ForCurrentLanguage(ARLRDBD, GenJyuuGothic_Bold, Arial_Unicode_Bold, AvenirNextLTPro_Bold));
}

// The whole text is drawn, but value keeps just its first character; empty text leaves value
// empty.
void Letter::InitLetter(const std::string& text) {
    if (keyText) keyText->SetText(text);
    std::vector<std::string> chars = ConfigSave::SplitChars(text);
    value = chars.empty() ? std::string() : chars[0];
    SetFont();
}

void Letter::InitLetter(const std::string& save, int index) {
    std::vector<std::string> chars = ConfigSave::SplitChars(save);
    // A bad index leaves the tile as it was, both its value and its look.
    if (index < 0 || index >= static_cast<int>(chars.size())) {
        Log::Warningf("No letter ", index, " in a save of ", chars.size());
        return;
    }
    value = chars[index];
    const std::string spritePath = path + std::to_string(CodePoint(value));
    std::shared_ptr<Sprite> sprite = Resources::Resolve(spritePath, Sprite::ResourceExtensions())
                                         ? Resources::Load<Sprite>(spritePath)
                                         : nullptr;
    if (sprite && letter) {
        letter->SetSprite(sprite);
        // The sprite already shows the letter, so the text is emptied to avoid drawing it twice.
        if (keyText) keyText->SetText("");
        return;
    }
    Log::Infof("Letter ", value);
    if (keyText) keyText->SetText(value);
    SetFont();
}

void Letter::SetTransform(float xpadding, float ypadding, int valueLength,
                          const std::vector<std::string>& phase, int maxleng) {
    (void)valueLength;
    Vector2 p =
        PhraseLayout::Position(valuenum, PhraseLayout::WordLengths(phase), xpadding, ypadding, maxleng);
    transform()->SetLocalPosition({p.x, p.y, 0});
    SetSize(rectTransform(), kSize);
}

void Letter::SetSTransform(float xpadding, float ypadding, int valueLength, int maxleng) {
    (void)ypadding;
    (void)maxleng;
    // Centres the row on x = 0. With 4 letters and xpadding 85 the first sits at (0 - 1.5) * 85 =
    // -127.5 and the last at 127.5; dividing by 2.0f keeps the half step that integer division
    // would drop.
    transform()->SetLocalPosition({(valuenum - (valueLength - 1) / 2.0f) * xpadding, 0, 0});
    SetSize(rectTransform(), kSize);
}

namespace {
void DisableRow(Transform* row) {
    // Rows the owner did not set are null and are skipped.
    if (!row) return;
    for (auto* s : row->gameObject()->GetComponentsInChildren<Selectable>(true)) s->SetInteractable(false);
}
void ClearInteract(Transform* keysRow) {
    if (!keysRow) return;
    for (auto* l : keysRow->gameObject()->GetComponentsInChildren<Letter>(true)) l->interact = false;
}
}  // namespace

void Letter::DisableOthersKey() {
    DisableRow(valsRow);
    ClearInteract(keysRow);
}

void Letter::DisableOthersValue() {
    DisableRow(btnsRow);
    ClearInteract(keysRow);
}

// Walks the words once, with used as the width of the current line and v as the letters passed so
// far. For word lengths 5, 4 and 3 the first line takes 5 + 4.5 = 9.5 units; another 3.5 would
// make 13, so the third word opens line two. That gives lineCount {2, 1}, lineLength {9, 3} and
// midIndex {1, 2}.
void Letter::GetPosBase(const std::vector<std::string>& phase) {
    std::vector<int> lengths = PhraseLayout::WordLengths(phase);
    lineLength = {0, 0};
    lineCount = {0, 0};
    midIndex = {0, 0};
    // Fill the first line while it stays within 10 units (half a unit per gap).
    int line = 0;
    float used = 0;
    std::array<int, 2> firstWord{0, 0};
    std::array<float, 2> units{0, 0};
    int v = 0;
    wordIndex = 0;
    for (size_t w = 0; w < lengths.size(); w++) {
        float need = lengths[w] + (lineCount[line] > 0 ? 0.5f : 0.0f);
        // The first word stays on line one however long it is, and line two takes all the
        // remaining words without a limit.
        if (line == 0 && lineCount[0] > 0 && used + need > 10) {
            line = 1;
            firstWord[1] = static_cast<int>(w);
            used = 0;
            // A word that opens a line has no gap before it, so the half unit is dropped.
            need = static_cast<float>(lengths[w]);
        }
        used += need;
        units[line] = used;
        lineCount[line]++;
        lineLength[line] += lengths[w];
        // With lengths 5, 4 and 3, letter 6 falls in the range 5 to 8, so wordIndex is 1. A
        // valuenum outside the phrase leaves it at 0.
        if (valuenum >= v && valuenum < v + lengths[w]) wordIndex = static_cast<int>(w);
        v += lengths[w];
    }
    for (int l = 0; l < 2; l++) midIndex[l] = firstWord[l] + lineCount[l] / 2;
    // firstWord[1] stays 0 without a second line, so lineCount[1] is tested too; otherwise every
    // word would count as being on line two.
    const int myLine = lineCount[1] > 0 && wordIndex >= firstWord[1] ? 1 : 0;
    mid = units[myLine] / 2;
    Log::Infof("LineCount ", lineCount[0], " ", lineCount[1]);
    Log::Infof("LineLength ", lineLength[0], " ", lineLength[1]);
    Log::Infof("mid ", mid);
    Log::Infof("midIndex ", midIndex[0], " ", midIndex[1]);
}

}  // namespace emblemix
