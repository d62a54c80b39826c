/*
 * Holds the progress of a level as parallel arrays, one entry per slot or per tile, and moves it
 * to and from JSON. During play the static setters write to the record in SaveClass::saveobj
 * without adjusting related members, so callers must keep letters, tile numbers, tile states and
 * the count in step. FromJson checks types first, then sizes and ranges, and last calls
 * WhyUnplayable, which indexes the arrays without checks of its own. Slot and tile numbers are
 * positions in the split that SplitChars makes.
 */
#include "game/boot/ConfigSave.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "game/boot/SaveClass.h"

namespace emblemix {

using engine::Log;

namespace {

// Looked up anew by each setter and not kept, so a record that has been released reads as null.
ConfigSave* Current() {
    return SaveClass::saveobj.get();
}

// Compares as signed numbers, so a negative index is caught instead of wrapping to a huge one. An
// empty array refuses every index and logs the range as 0..-1.
template <typename T>
bool InRange(const std::vector<T>& v, int i, const char* what) {
    if (i >= 0 && i < static_cast<int>(v.size())) return true;
    Log::Warningf("ConfigSave: ", what, " ", i, " is outside 0..", static_cast<int>(v.size()) - 1,
                  "; not recorded");
    return false;
}

bool IsInt(const nlohmann::json& j) {
    return j.is_number_integer();
}

// An integer that fits a tile or slot number (and an int), read without wrapping.
bool SmallInt(const nlohmann::json& j, int& out) {
    if (!j.is_number_integer()) return false;
    // Unsigned values are read as such first: 2^64 - 1 taken as a signed number would turn into
    // -1, which "index_from" accepts.
    if (j.is_number_unsigned()) {
        auto u = j.get<unsigned long long>();
        if (u > 1'000'000) return false;
        out = static_cast<int>(u);
        return true;
    }
    auto v = j.get<long long>();
    if (v < -1'000'000 || v > 1'000'000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

// A base letter followed by a combining accent counts as one character here, so this can be
// smaller than the number of bytes or code points.
size_t ConfigSave::CharCount(std::string_view text) {
    return engine::Utf8::GraphemeCount(text);
}

std::vector<std::string> ConfigSave::SplitChars(std::string_view text) {
    return engine::Utf8::Graphemes(text);
}

nlohmann::ordered_json ConfigSave::ToJson() const {
    nlohmann::ordered_json j;
    j["answer"] = answer;
    j["keys"] = keys;
    j["answer_in"] = answer_in;
    j["index_from"] = index_from;
    j["keys_active"] = keys_active;
    j["hints"] = hints;
    j["count"] = count;
    j["delebtn_state"] = delebtn_state;
    j["isDeleted"] = isDeleted;
    // A path is bytes and may not be UTF-8 (the data folder can be named anything);
    // the member is only informative, so it is written readable rather than exact.
    j["savepath"] = engine::Utf8::Escape(savepath);
    j["tip_shown"] = tip_shown;
    return j;
}

std::optional<ConfigSave> ConfigSave::FromJson(const nlohmann::json& j, std::string& error) {
    // Writes `error` and gives the empty result in one step; on success `error` is left as the
    // caller passed it.
    auto fail = [&](std::string why) {
        error = std::move(why);
        return std::nullopt;
    };
    if (!j.is_object()) return fail("not a JSON object");
    auto member = [&](const char* name) -> const nlohmann::json* {
        auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    };
    ConfigSave s;
    for (auto [name, out] : {std::pair{"answer", &s.answer}, std::pair{"keys", &s.keys}}) {
        const auto* m = member(name);
        if (!m || !m->is_string()) return fail(std::string("\"") + name + "\" is not a string");
        *out = m->get<std::string>();
    }
    // All four are checked before any is read, because the loops below dereference member()
    // without a null test.
    for (const char* name : {"answer_in", "index_from", "keys_active", "hints"}) {
        const auto* m = member(name);
        if (!m || !m->is_array()) return fail(std::string("\"") + name + "\" is not an array");
    }
    for (const auto& e : *member("answer_in")) {
        // Null is taken as an empty slot, although ToJson writes "" for one.
        if (e.is_null())
            s.answer_in.emplace_back();
        else if (e.is_string())
            s.answer_in.push_back(e.get<std::string>());
        else
            return fail("\"answer_in\" holds something other than letters");
    }
    for (const auto& e : *member("index_from")) {
        int v = 0;
        // Checked before narrowing: 2^32 would otherwise read as tile 0.
        if (!SmallInt(e, v)) return fail("\"index_from\" holds something other than tile numbers");
        s.index_from.push_back(v);
    }
    for (const auto& e : *member("keys_active")) {
        if (!IsInt(e) || e.get<long long>() < 0 || e.get<long long>() > 2)
            return fail("\"keys_active\" holds something other than 0, 1 or 2");
        s.keys_active.push_back(e.get<int>());
    }
    for (const auto& e : *member("hints")) {
        if (!e.is_boolean()) return fail("\"hints\" holds something other than true or false");
        s.hints.push_back(e.get<bool>());
    }
    const auto* count = member("count");
    if (!count || !SmallInt(*count, s.count)) return fail("\"count\" is not a small integer");
    const auto* dele = member("delebtn_state");
    if (!dele || !dele->is_boolean()) return fail("\"delebtn_state\" is not true or false");
    s.delebtn_state = dele->get<bool>();
    // From here on a member may be absent and then keeps its default, but one of the wrong type
    // still refuses the record.
    if (const auto* del = member("isDeleted")) {
        if (!del->is_boolean()) return fail("\"isDeleted\" is not true or false");
        s.isDeleted = del->get<bool>();
    }
    if (const auto* tip = member("tip_shown")) {
        if (!tip->is_boolean()) return fail("\"tip_shown\" is not true or false");
        s.tip_shown = tip->get<bool>();
    }
    if (const auto* path = member("savepath")) {
        if (!path->is_string()) return fail("\"savepath\" is not a string");
        s.savepath = path->get<std::string>();
    }

    // The restore indexes tiles and slots with these, so they must fit.
    size_t slots = CharCount(s.answer), tiles = CharCount(s.keys);
    // These sizes must be right before WhyUnplayable runs. Answer "CAT" with keys "TACX" needs
    // three entries in each slot array and four in "keys_active".
    if (s.answer_in.size() != slots || s.index_from.size() != slots || s.hints.size() != slots)
        return fail("the slot arrays do not match the answer's " + std::to_string(slots) + " letters");
    if (s.keys_active.size() != tiles)
        return fail("\"keys_active\" does not match the " + std::to_string(tiles) + " tiles");
    // With four tiles, -1 to 3 pass. Zero passes even without tiles, since SetAnswer gives it to
    // slots that have not been filled.
    for (int from : s.index_from)
        if (from < -1 || (from >= static_cast<int>(tiles) && from != 0))
            return fail("\"index_from\" names tile " + std::to_string(from) + " of " + std::to_string(tiles));
    if (s.count < 0 || s.count > static_cast<int>(slots))
        return fail("\"count\" is " + std::to_string(s.count) + " for " + std::to_string(slots) + " slots");
    if (std::string why = s.WhyUnplayable(); !why.empty()) return fail(why);
    return s;
}

// Checks the slots one by one while counting the letters still to be placed, then compares those
// counts with the tiles not removed. Needs arrays that already fit the answer and the keyboard.
std::string ConfigSave::WhyUnplayable() const {
    std::vector<std::string> want = SplitChars(answer), tile = SplitChars(keys);
    size_t slots = want.size();
    int filled = 0;
    std::vector<int> usedBy(tile.size(), -1);
    // What the slots still to be solved need, against the tiles not removed.
    std::map<std::string, int> needed, usable;
    // A tile in a slot (state 1) still counts as usable, since its letter is counted as needed
    // below as well.
    for (size_t i = 0; i < tile.size(); i++)
        if (keys_active[i] != 2) usable[tile[i]]++;
    for (size_t i = 0; i < slots; i++) {
        std::string at = std::to_string(i);
        if (answer_in[i].empty()) {
            if (hints[i]) return "slot " + at + " is empty but marked as a hint";
            needed[want[i]]++;
            continue;
        }
        filled++;
        // A hinted slot is finished: its letter is not counted as needed, and its tile number is
        // not looked at.
        if (hints[i]) {
            if (answer_in[i] != want[i]) return "slot " + at + " holds a fixed wrong letter";
            continue;
        }
        // Counts the letter the slot should hold, not the one it does. If slot 0 of "CAT" holds T,
        // a C is still needed.
        needed[want[i]]++;
        int from = index_from[i];
        // Stricter than the range test in FromJson: -1 is fine for an empty or hinted slot, but a
        // letter the player placed must name a real tile.
        if (from < 0 || from >= static_cast<int>(tile.size()))
            return "slot " + at + " holds a letter from no tile (" + std::to_string(from) + ")";
        if (usedBy[static_cast<size_t>(from)] >= 0)
            return "slots " + std::to_string(usedBy[static_cast<size_t>(from)]) + " and " + at + " hold the same tile";
        usedBy[static_cast<size_t>(from)] = static_cast<int>(i);
    }
    if (count != filled)
        return "\"count\" is " + std::to_string(count) + " with " + std::to_string(filled) + " slots filled";
    // For "CAT" with keys "TACX", an empty last slot and the T tile removed, T is needed once and
    // usable zero times, so the record is refused.
    for (const auto& [letter, n] : needed)
        if (usable[letter] < n) return "no tile is left for the letter " + letter + " of the answer";
    return {};
}

bool ConfigSave::MatchesLevel(std::string_view levelAnswer, std::string_view levelKeys) const {
    // The keyboard's letters are not compared, only their number: saved keys "TACX" match a level
    // with "XCAT".
    return answer == levelAnswer && CharCount(keys) == CharCount(levelKeys);
}

// Clears the letters, tile numbers and hints, but leaves `count` alone. Spaces are not taken out
// here; one left in the value would get a slot of its own.
void ConfigSave::SetAnswer(std::string_view value) {
    ConfigSave* s = Current();
    if (!s) return;
    s->answer = std::string(value);
    size_t n = CharCount(value);
    s->answer_in.assign(n, "");
    // Zero is only a filler and does not mean tile 0; the number counts once the slot holds a
    // letter.
    s->index_from.assign(n, 0);
    s->hints.assign(n, false);
}

void ConfigSave::SetKey(std::string_view keylist) {
    ConfigSave* s = Current();
    if (!s) return;
    s->keys = std::string(keylist);
    s->keys_active.assign(CharCount(keylist), 0);
}

// Only the slot is checked. The tile number is stored as given, and a wrong one shows up when the
// record is read back.
void ConfigSave::SetFrom(int slot, int tile) {
    ConfigSave* s = Current();
    if (s && InRange(s->index_from, slot, "slot")) s->index_from[static_cast<size_t>(slot)] = tile;
}

void ConfigSave::SetKeyactive(int tile, int state) {
    ConfigSave* s = Current();
    if (!s || !InRange(s->keys_active, tile, "tile")) return;
    if (state < 0 || state > 2) {
        Log::Warningf("ConfigSave: tile state ", state, " is not 0, 1 or 2; not recorded");
        return;
    }
    s->keys_active[static_cast<size_t>(tile)] = state;
}

void ConfigSave::SetHint(int slot, bool flag) {
    ConfigSave* s = Current();
    if (s && InRange(s->hints, slot, "slot")) s->hints[static_cast<size_t>(slot)] = flag;
}

void ConfigSave::SetHintBtnState(bool used) {
    if (ConfigSave* s = Current()) s->delebtn_state = used;
}

void ConfigSave::SetTipShown(bool shown) {
    if (ConfigSave* s = Current()) s->tip_shown = shown;
}

// Stored unchecked. It has to equal the number of non-empty entries in `answer_in`, or the saved
// record is refused on loading.
void ConfigSave::SetCount(int n) {
    if (ConfigSave* s = Current()) s->count = n;
}

void ConfigSave::SetWordIn(const std::vector<std::string>& letters) {
    ConfigSave* s = Current();
    if (!s) return;
    // A list of the wrong length would break the one-entry-per-slot rule, so the old letters stay.
    // Tile numbers and the count are not touched here and need their own setters.
    if (letters.size() != s->answer_in.size()) {
        Log::Warningf("ConfigSave: ", letters.size(), " letters for ", s->answer_in.size(),
                      " slots; not recorded");
        return;
    }
    s->answer_in = letters;
}

}  // namespace emblemix
