#pragma once
// The keyboard: one tile per letter of the level, shuffled, reused from level to level.
// It also finds the tile for a revealed letter and removes the decoys.
#include "engine/core/RunState.h"
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace emblemix {

class Keybtn;

class KeyParent : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<KeyParent> single{};

    // Where a tapped tile's letter goes when no level controller exists: the daily game's
    // controller sets this when it wakes (and clears it when it goes). Until then a tap
    // with neither only shrinks the tile.
    static constexpr engine::RunValue<std::function<void(int, const std::string&)>> dailyGameTakeInto{};

    engine::Prefab keybtnPref;         // the tile template (Keybtn::CreatePrefab by default)
    std::vector<Keybtn*> keybtnList;   // every tile made so far, in tile order
    std::vector<std::string> keyList;  // the letters in tile order, after shuffling
    std::vector<int> key_active;       // per tile: 0 on the keyboard, 1 in the answer, 2 removed

    void Awake() override;
    void OnDestroy() override;

    // Builds the keyboard for a level from its letters (one tile per character).
    void Init(const std::string& letters);
    // The letters shuffled; in file order while the tutorial runs below level 3.
    std::vector<std::string> RandomKey(const std::string& letters);
    // Sends every tile away.
    void Reset();
    // Takes letters and tile states from the save record, when there is one.
    void CoverBySaveObj();
    // Tile i comes back to the keyboard.
    void TakeOut(int i);
    // Removes a tile carrying the answer letter at the slots' cursor and records it as that
    // slot's source; false when no tile on the keyboard carries it.
    bool SearchHint();
    // Removes every tile the answer does not need (keeping one per letter it does).
    void ClearFake();

    // The first tile still on the keyboard whose letter is the typed character `c` (either
    // case), or null: what a typed key taps. A letter with a mark that no tile carries taps
    // its base letter ("É" taps "E", "Ç" taps "C"), since answers are spelled without accents;
    // a letter a tile does carry is only that letter (a typed "Ñ" taps "Ñ", a typed "N" only "N").
    Keybtn* TileForTyped(std::string_view c) const;
    // Taps that tile; false when there is none.
    bool TypeLetter(std::string_view c);

    // The number of tiles the current level uses.
    int Count() const { return static_cast<int>(keyList.size()); }
    // Tile i of the current level, or null.
    Keybtn* Tile(int i) const;
};

}  // namespace emblemix
