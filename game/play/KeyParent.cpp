/*
 * Deals a level's letters onto a growing pool of tiles and tracks each tile's state in key_active,
 * which runs parallel to keyList. Init has to run before CoverBySaveObj, which accepts a save only
 * if it matches the dealt tile count. Typed letters, reveals and decoy removal then search those
 * lists, the last two taking the answer from ValueParent. The pool may be longer than the level,
 * so Count(), not the pool's size, bounds the current tiles.
 */
#include "game/play/KeyParent.h"

#include <cctype>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Singleton.h"
#include "engine/core/Utf8.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/boot/ConfigSave.h"
#include "game/boot/GameData.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"
#include "game/boot/SaveClass.h"
#include "game/play/KeyArt.h"
#include "game/play/Keybtn.h"
#include "game/play/ValueParent.h"
#include "game/play/Valuebtn.h"

namespace emblemix {

using namespace engine;


namespace {

std::string Join(const std::vector<std::string>& letters) {
    std::string s;
    for (const auto& l : letters) s += l;
    return s;
}

// Shows a tile in a state at once, without animating (a restored save).
void ShowNow(Keybtn* k, float rootScale, float bodyScale) {
    // A running tween would go on writing its own scale over the values set below, so all three
    // stop first.
    if (k->largenTween) k->largenTween->Kill();
    if (k->minifyTween) k->minifyTween->Kill();
    if (k->backTween) k->backTween->Kill();
    keyart::SetUniformScale(k->transform(), rootScale);
    if (k->colorImg) keyart::SetUniformScale(k->colorImg->transform(), bodyScale);
    if (k->keybackImg) keyart::SetUniformScale(k->keybackImg->transform(), 1);
}

}  // namespace

void KeyParent::Awake() {
    if (!ClaimSingleton(single, this, engine::SingletonRule::FirstStays)) return;
    // A template the scene has already set is kept.
    if (!keybtnPref) keybtnPref = &Keybtn::CreatePrefab;
}

void KeyParent::OnDestroy() {
    ReleaseSingleton(single, this);
}

Keybtn* KeyParent::Tile(int i) const {
    // The pool keeps tiles from longer levels: after 14 letters, a 12-letter level still has 14
    // tiles in the list, but Tile(12) is null.
    if (i < 0 || i >= Count() || i >= static_cast<int>(keybtnList.size())) return nullptr;
    return keybtnList[i];
}

Keybtn* KeyParent::TileForTyped(std::string_view c) const {
    // The first tile still on the keyboard that carries `wanted`; `onKeyboard` tells
    // whether any tile of the level carries it at all, used or not.
    auto find = [&](const std::string& wanted, bool& onKeyboard) -> Keybtn* {
        onKeyboard = false;
        for (int i = 0; i < Count(); i++) {
            if (Utf8::Upper(keyList[static_cast<size_t>(i)]) != wanted) continue;
            // Set before the state check, so a letter whose tiles are all used still counts as
            // carried by the level.
            onKeyboard = true;
            if (i >= static_cast<int>(key_active.size()) || key_active[static_cast<size_t>(i)] != 0) continue;
            Keybtn* tile = Tile(i);
            if (tile && tile->isActive) return tile;
        }
        return nullptr;
    };
    bool onKeyboard = false;
    std::string wanted = Utf8::Upper(c);
    Keybtn* tile = find(wanted, onKeyboard);
    // When É is on a tile that is already used, the result is null here and the search does not
    // fall through to a tile with E.
    if (tile || onKeyboard) return tile;
    std::string base = Utf8::FoldedUpper(c);
    // An unmarked letter folds to itself, and a second search would only repeat the first.
    return base == wanted ? nullptr : find(base, onKeyboard);
}

bool KeyParent::TypeLetter(std::string_view c) {
    Keybtn* tile = TileForTyped(c);
    if (!tile) return false;
    tile->OnPointerDown();
    return true;
}

void KeyParent::Init(const std::string& letters) {
    for (Keybtn* k : keybtnList) k->Reset(false);
    keyList = RandomKey(letters);
    // Stores the dealt order rather than the level's own, so that a restored board can show the
    // same layout.
    ConfigSave::SetKey(Join(keyList));
    const int n = Count();
    key_active.assign(n, 0);
    for (int i = 0; i < n; i++) {
        // Only the shortfall is built: with 12 tiles in the pool and 14 letters, just tiles 12 and
        // 13 are instantiated.
        if (static_cast<int>(keybtnList.size()) <= i) {
            GameObject* go = Instantiate(keybtnPref, transform());
            Keybtn* k = go ? go->GetComponent<Keybtn>() : nullptr;
            if (!k) {
                Log::Error("The tile template has no Keybtn");
                // Both lists are cut to the tiles that exist, because later loops index keybtnList
                // up to Count() without a check.
                keyList.resize(i);
                key_active.resize(i);
                return;
            }
            // A new tile grows in from nothing, like a reused one.
            keyart::SetUniformScale(k->colorImg ? k->colorImg->transform() : nullptr, 0);
            keyart::SetUniformScale(k->keybackImg ? k->keybackImg->transform() : nullptr, 0);
            keybtnList.push_back(k);
        }
        keybtnList[i]->Init(i, keyList[i], n);
        keybtnList[i]->Appear();
    }
}

std::vector<std::string> KeyParent::RandomKey(const std::string& letters) {
    std::vector<std::string> rest = ConfigSave::SplitChars(letters);
    Log::Infof("RandomKey length ", rest.size());
    if (MPrefs::GetInt(PlayerKeyManager::tutorialstep) > 0 && GameData::playingLevel() < 3) return rest;
    std::vector<std::string> out;
    out.reserve(rest.size());
    // Each pass moves one random remaining letter to the result, so repeats survive: A, B, A
    // always comes out as two As and one B.
    while (!rest.empty()) {
        int pick = Random::Range(0, static_cast<int>(rest.size()));
        out.push_back(std::move(rest[pick]));
        rest.erase(rest.begin() + pick);
    }
    Log::Infof("RandomKey ", Join(out));
    return out;
}

void KeyParent::Reset() {
    for (Keybtn* k : keybtnList) k->Reset(false);
}

void KeyParent::CoverBySaveObj() {
    const ConfigSave* save = SaveClass::saveobj.get();
    if (!save) return;
    std::vector<std::string> keys = ConfigSave::SplitChars(save->keys);
    // The controller only restores a save whose keyboard matches the level's; a record
    // that does not cover every tile would leave tiles in an unknown state.
    if (keys.size() != keyList.size() || save->keys_active.size() != keys.size()) {
        Log::Warningf("Keyboard save does not fit: ", keys.size(), " letters, ", save->keys_active.size(),
                      " states, ", keyList.size(), " tiles");
        return;
    }
    keyList = keys;
    key_active = save->keys_active;
    for (int i = 0; i < Count(); i++) {
        Keybtn* k = Tile(i);
        if (!k) continue;
        // Init may have shuffled differently, so each tile takes the letter the save holds at its
        // index.
        k->SetValue(keyList[i]);
        const int state = key_active[i];
        k->isClicked = state == 1;
        k->isDele = state == 2;
        // State 2 hides the whole tile; state 1 shrinks only the letter body and keeps the root at
        // full scale.
        if (state == 2)
            ShowNow(k, 0, 0);
        else if (state == 1)
            ShowNow(k, 1, 0);
        else
            ShowNow(k, 1, 1);
    }
}

void KeyParent::TakeOut(int i) {
    Keybtn* k = Tile(i);
    if (!k) return;
    key_active[i] = 0;
    k->TakeOut();
    // The save record follows the live state, or a restore would show this tile as still used.
    ConfigSave::SetKeyactive(i, 0);
}

bool KeyParent::SearchHint() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    if (!vp) return false;
    const std::string need = vp->AnswerAt(vp->nowIndex);
    if (need.empty()) return false;
    for (int i = 0; i < Count(); i++) {
        // Matches the exact string, without the case and accent folding that typed letters get.
        if (key_active[i] != 0 || keyList[i] != need) continue;
        keybtnList[i]->DeleteSelf();
        if (Valuebtn* slot = vp->Slot(vp->nowIndex)) slot->SetFrom(i);
        return true;
    }
    return false;
}

void KeyParent::ClearFake() {
    ValueParent* vp = engine::Expected(ValueParent::single);
    Log::Infof("Clear Fake ", Count(), " ", vp ? vp->Length : 0);
    if (!vp) return;
    const int n = Count();
    std::vector<bool> picked(n, false);
    std::vector<bool> done(vp->Length, false);
    // A slot already holding its right letter keeps its own tile; otherwise that tile
    // would be removed while its letter sits in the answer, and a second copy would stay.
    for (int pos = 0; pos < vp->Length; pos++) {
        Valuebtn* slot = vp->Slot(pos);
        if (!slot || slot->isHint) continue;
        if (vp->book[pos] && vp->flag[pos]) {
            done[pos] = true;
            if (slot->from >= 0 && slot->from < n) picked[slot->from] = true;
        }
    }
    // Each open slot claims the first free tile with its letter. For the answer CAT with nothing
    // placed and tiles C, A, X, A, T, tiles 0, 1 and 4 are claimed, and 2 and 3 are removed below.
    for (int pos = 0; pos < vp->Length; pos++) {
        Valuebtn* slot = vp->Slot(pos);
        if (!slot || slot->isHint || done[pos]) continue;
        const std::string need = vp->AnswerAt(pos);
        for (int i = 0; i < n; i++) {
            if (key_active[i] == 2 || picked[i] || keyList[i] != need) continue;
            if (key_active[i] == 1) continue;  // its letter sits in another slot
            // Claimed tiles are passed over by later slots, so an answer with two As keeps two
            // separate A tiles.
            picked[i] = true;
            break;
        }
    }
    for (int i = 0; i < n; i++) {
        Keybtn* k = keybtnList[i];
        if (picked[i]) {
            // Only a kept tile still on the keyboard is animated; one whose letter is in the
            // answer stays as it is.
            if (key_active[i] == 0) k->LargenAnim(Keybtn::kAnimTime);
        } else if (key_active[i] != 2) {
            k->DeleteSelf();
        }
    }
}

}  // namespace emblemix
