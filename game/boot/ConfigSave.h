#pragma once
// The half-solved state of the level being played: letters in the slots, letters given
// by hints, tiles removed as decoys. The keyboard, the slots and the level controller
// update the current record (SaveClass::saveobj) through the class-wide setters; with no
// record (the daily game releases it) nothing is recorded.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emblemix {

class ConfigSave {
public:
    std::string answer;                  // the answer without spaces
    std::string keys;                    // the keyboard's letters, one per tile
    std::vector<std::string> answer_in;  // per slot: its letter, "" when empty
    std::vector<int> index_from;         // per slot: the tile its letter came from
    std::vector<int> keys_active;        // per tile: 0 on the keyboard, 1 in a slot, 2 removed
    std::vector<bool> hints;             // per slot: filled by a hint, fixed
    int count = 0;                       // filled slots
    bool delebtn_state = false;          // the remove-decoys boost was used
    bool tip_shown = false;              // the tip was bought (absent in older saves)
    bool isDeleted = false;
    std::string savepath;

    // The file's JSON object: exactly these members, in this order.
    nlohmann::ordered_json ToJson() const;
    // A record read back, or nullopt with `error` saying what is wrong: a missing or
    // mistyped member, or arrays that do not fit the answer and the keyboard.
    // A record that reads but cannot be played on is refused too (see WhyUnplayable).
    static std::optional<ConfigSave> FromJson(const nlohmann::json& json, std::string& error);
    // Empty when the record (already of the right shape) can be played on to the answer;
    // otherwise why not: a filled slot from no tile, two slots on one tile, a hint on an
    // empty slot or on a wrong letter, a count that is not the filled slots, or too few
    // tiles left (not removed) for the letters still to place.
    std::string WhyUnplayable() const;

    // Whether a saved record still belongs to the level: the same answer, character by
    // character, and a keyboard of the same length. A content update that changed the
    // level makes the save worthless.
    bool MatchesLevel(std::string_view levelAnswer, std::string_view levelKeys) const;

    // Characters as a reader sees them (grapheme clusters) of a UTF-8 text: one slot or tile each.
    static size_t CharCount(std::string_view text);
    static std::vector<std::string> SplitChars(std::string_view text);

    // --- updaters of the current record; each does nothing without one ---
    // Stores the answer and sizes answer_in, index_from and hints to it.
    static void SetAnswer(std::string_view answer);
    // Stores the letters and sizes keys_active to them (all 0).
    static void SetKey(std::string_view keylist);
    static void SetFrom(int slot, int tile);
    static void SetKeyactive(int tile, int state);
    static void SetHint(int slot, bool flag);
    static void SetHintBtnState(bool used);
    static void SetTipShown(bool shown);
    static void SetCount(int n);
    // One letter per slot ("" for an empty one).
    static void SetWordIn(const std::vector<std::string>& letters);
};

}  // namespace emblemix
