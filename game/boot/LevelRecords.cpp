/*
 * Builds the record of a numbered level from two sources: English rows come from the CSV table,
 * with question and tip looked up by picture, while other languages read their own riddle list and
 * borrow the completion picture from the table. Get wraps BuiltIn and hands playable results to
 * the installed corrector, if there is one. Count sets the range that BuiltIn accepts and
 * CurrentLevel clamps to, and it decides which languages Offered returns. Levels are numbered from
 * 1, so each lookup subtracts one.
 */
#include "game/boot/LevelRecords.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Utf8.h"
#include "game/boot/CSVReader.h"
#include "game/boot/RiddlesReader.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"

namespace emblemix {

using engine::Log;
using engine::Utf8;

namespace {

constexpr const char* kTableLanguage = "English";

// Null when there is no riddle reader or the language has no entry after EnsureLanguage. The
// pointer leads into the reader's own dictionary, so use it at once rather than storing it.
const std::vector<Riddle>* ListOf(const std::string& language) {
    if (!RiddlesReader::single) return nullptr;
    RiddlesReader::single->EnsureLanguage(language);
    auto it = RiddlesReader::single->RiddlesDict.find(language);
    return it == RiddlesReader::single->RiddlesDict.end() ? nullptr : &it->second;
}

// Linear scan in table order: when several rows share a picture, the first one wins.
const Leveldata* TableRowShowing(const std::string& picture) {
    for (const Leveldata& row : CSVReader::LeveldataList)
        if (row.picName2 == picture) return &row;
    return nullptr;
}

// Letters of the answer that the keyboard lacks, so a damaged entry is named in the log
// rather than played as a level nobody can solve.
bool Spellable(const std::string& answer, const std::string& keys) {
    std::map<std::string, int> tiles;
    // Counts tiles per letter, since each can be used once: "BOOK" on "BOKX" has one O, so the
    // second O finds 0 left and fails.
    for (const std::string& c : Utf8::Graphemes(keys)) tiles[c]++;
    // Only letters take tiles; a hyphen or a digit is given in its slot.
    for (const std::string& c : Utf8::Graphemes(answer))
        if (Utf8::IsUpperLetter(c) && tiles[c]-- <= 0) return false;
    return true;
}

// Each bad entry once per run, not at every frame that asks.
void LogOnce(const std::string& language, int level, const std::string& what) {
    // The key holds no message text, so a level that both lacks a picture and cannot be spelled
    // logs only the first problem.
    static constexpr engine::RunValue<std::map<std::pair<std::string, int>, bool>> logged{};
    bool& done = (*logged)[{language, level}];
    if (done) return;
    done = true;
    Log::Warningf("LevelRecords: ", language, " level ", level, " ", what);
}

}  // namespace

void LevelRecords::InstallCount() {
    // An already installed function is kept. The lambda looks up the player's language at every
    // call, so a language change needs no reinstall.
    if (!GameDataStore::levelCount) GameDataStore::levelCount = [] { return Count(); };
}

int LevelRecords::Count(const std::string& language) {
    InstallCount();
    if (language == kTableLanguage) return static_cast<int>(CSVReader::LeveldataList->size());
    const std::vector<Riddle>* list = ListOf(language);
    return list ? static_cast<int>(list->size()) : 0;
}

int LevelRecords::Count() {
    return Count(GameDataStore::lang());
}

LevelRecord LevelRecords::Get(int level) {
    return Get(level, GameDataStore::lang());
}

LevelRecord LevelRecords::Get(int level, const std::string& language) {
    LevelRecord out = BuiltIn(level, language);
    // An unplayable record skips the corrector, so a correction cannot revive a level that BuiltIn
    // blanked.
    if (Corrector fix = correct; fix && out.playable()) return fix(level, language, std::move(out));
    return out;
}

LevelRecord LevelRecords::BuiltIn(int level, const std::string& language) {
    LevelRecord out;
    if (level < 1 || level > Count(language)) {
        Log::Warningf("LevelRecords: no level ", level, " in ", language);
        return out;
    }
    if (language == kTableLanguage) {
        const Leveldata& row = CSVReader::LeveldataList[static_cast<size_t>(level - 1)];
        out = {row.picName1, row.picName2, row.logoWord, row.keylist, row.realWord, {}, {}};
        // English's texts: its list's entry for the picture the table shows at this level.
        if (RiddlesReader::single) {
            RiddlesReader::single->EnsureLanguage(language);
            Riddle texts = RiddlesReader::single->GetLevelDataFor(
                level, row.picName2, static_cast<int>(CSVReader::LeveldataList->size()), language);
            out.question = texts.question;
            out.tip = texts.tip;
        }
        return out;
    }
    // The range check has passed, so Count found a list at least this long; the dereference and
    // the index rely on that.
    const Riddle& entry = (*ListOf(language))[static_cast<size_t>(level - 1)];
    out.picName2 = entry.picture;
    // The complete panel shows the table's whole picture of the same thing, when it has one.
    const Leveldata* row = entry.picture.empty() ? nullptr : TableRowShowing(entry.picture);
    out.picName1 = row ? row->picName1 : entry.picture;
    // Uppercasing must precede the Spellable check, which compares exact characters and lets
    // lowercase letters through uncounted.
    out.logoWord = Utf8::Upper(entry.answer);
    out.keylist = Utf8::Upper(entry.key);
    out.realWord = NameOfAnswer(out.logoWord);
    out.question = entry.question;
    out.tip = entry.tip;
    if (entry.picture.empty()) LogOnce(language, level, "names no picture");
    if (!out.playable() || !Spellable(out.logoWord, out.keylist)) {
        LogOnce(language, level, "cannot be spelled on its keyboard: \"" + out.logoWord + "\" / \"" + out.keylist + "\"");
        // Emptying both makes playable() false; the pictures, name, question and tip stay filled.
        out.logoWord.clear();
        out.keylist.clear();
    }
    return out;
}

std::vector<std::string> LevelRecords::Offered() {
    static const char* const kShipped[] = {"English", "Spanish", "Portuguese"};
    std::vector<std::string> out;
    for (const char* language : kShipped)
        if (language == std::string(kTableLanguage) || Count(language) > 0) out.emplace_back(language);
    return out;
}

bool LevelRecords::IsOffered(const std::string& language) {
    std::vector<std::string> offered = Offered();
    return std::find(offered.begin(), offered.end(), language) != offered.end();
}

int LevelRecords::CurrentLevel(const std::string& language) {
    int stored = MPrefs::GetInt(language + "Level", 1);
    int count = Count(language);
    // With 20 levels, a stored 0 becomes 1 and a stored 50 becomes 21; with no levels the result
    // is 1.
    return std::clamp(stored, 1, std::max(count + 1, 1));
}

std::string LevelRecords::NameOfAnswer(const std::string& answer) {
    std::string out;
    bool wordStart = true;
    for (const std::string& c : Utf8::Graphemes(answer)) {
        out += wordStart ? Utf8::Upper(c) : Utf8::Lower(c);
        // A space or hyphen starts a new word, so "X-RAY" becomes "X-Ray".
        wordStart = c == " " || c == "-";
    }
    return out;
}

}  // namespace emblemix
