/*
 * Turns the level table into the list of playable levels. GetData empties the list, reads the file
 * under a size limit and hands the text to Parse, which walks it line by line, splits on commas
 * and keeps the rows that pass its checks. MissingLetters decides whether a row's keyboard can
 * spell its answer. Faulty lines cost only themselves: they are counted, the first ones are
 * logged, and the rest of the table still loads.
 */
#include "game/boot/CSVReader.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "game/boot/ConfigSave.h"
#include "game/boot/LevelRecords.h"
#include "game/profile/GameDataStore.h"

namespace emblemix {

using engine::Log;

namespace {

// The answer's letters (spaces aside) that the keyboard does not carry, each as often as
// it falls short; empty when every letter has a tile of its own.
std::string MissingLetters(std::string_view answer, std::string_view keys) {
    // Plain ASCII (most tables): every byte is a letter of its own, counted in a table.
    // Splitting a thousand lines into graphemes took the loader's frame milliseconds.
    auto ascii = [](std::string_view t) {
        // The cast matters where char is signed: a byte from 0x80 up would be negative there and
        // pass as ASCII, then index the count table below zero.
        return std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (ascii(answer) && ascii(keys)) {
        int count[128] = {};
        for (char c : keys) count[static_cast<unsigned char>(c)]++;
        std::string missing;
        // Each letter uses up one tile, and one that finds none left is missing. With keys "AB"
        // and answer "AAB" the first A takes the count from 1 to 0, the second finds 0 and is
        // added, and B is covered.
        for (char c : answer)
            if (c != ' ' && count[static_cast<unsigned char>(c)]-- <= 0) missing += c;
        return missing;
    }
    std::map<std::string, int> tiles;
    for (auto& c : ConfigSave::SplitChars(keys)) tiles[c]++;
    std::string missing;
    for (auto& c : ConfigSave::SplitChars(answer)) {
        if (c == " ") continue;
        // A letter with no tile at all gets a zero entry from the map here and so counts as
        // missing.
        if (tiles[c]-- <= 0) missing += c;
    }
    return missing;
}

}  // namespace


std::string CSVReader::filePath() {
    return (engine::Paths::streamingAssetsPath() / "level.csv").string();
}

bool CSVReader::GetData() {
    // Emptied before the read, so a failure leaves no rows from an earlier load behind.
    LeveldataList->clear();
    LevelRecords::InstallCount();
    std::string path = filePath();
    auto text = engine::Files::ReadAll(path, kMaxBytes);
    if (!text) {
        Log::Errorf("CSVReader: cannot read the level table ", path, " (missing, unreadable or larger than ",
                    kMaxBytes >> 20, " MB); no levels");
        return false;
    }
    LeveldataList = Parse(*text, path);
    // A readable table without levels is logged but still answers true; false means only that the
    // file could not be read.
    if (LeveldataList->empty()) Log::Errorf("CSVReader: the level table ", path, " holds no levels");
    Log::Infof("CSVReader: ", LeveldataList->size(), " levels");
    return true;
}

std::vector<Leveldata> CSVReader::Parse(std::string_view text, std::string_view source) {
    std::vector<Leveldata> rows;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    size_t start = 0;
    int lineNumber = 0;
    int faults = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before any line is skipped, so the numbers in the warnings match the lines of
        // the file.
        lineNumber++;
        if (lineNumber == 1) continue;  // the header
        // Has to come before the blank test, or a line holding just the carriage return would not
        // count as blank; it would also end up in the last field.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        // Everything shown or saved from here on must be text; one bad byte used to make
        // the level's save impossible to write.
        if (!engine::Utf8::IsValid(line)) {
            // The increment sits in the condition, so every fault is counted while only the first
            // 20 are written out; the total follows after the loop.
            if (faults++ < 20)
                Log::Warningf("CSVReader: ", source, " line ", lineNumber, " is not UTF-8 text (",
                              engine::Utf8::Escape(line), "); skipped");
            continue;
        }

        std::vector<std::string_view> fields;
        size_t from = 0;
        while (true) {
            size_t comma = line.find(',', from);
            // Empty fields are kept: "7,a,,CAT,TACX,Cat" gives six, the third one empty.
            fields.push_back(
                line.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
            if (comma == std::string_view::npos) break;
            from = comma + 1;
        }
        if (fields.size() < 6) {
            if (faults++ < 20)
                Log::Warningf("CSVReader: ", source, " line ", lineNumber, " has ", fields.size(),
                              " fields instead of 6; skipped");
            continue;
        }
        if (fields[3].find_first_not_of(' ') == std::string_view::npos || fields[4].empty()) {
            if (faults++ < 20)
                Log::Warningf("CSVReader: ", source, " line ", lineNumber,
                              " has no answer or no keyboard; skipped");
            continue;
        }
        if (std::string missing = MissingLetters(fields[3], fields[4]); !missing.empty()) {
            if (faults++ < 20)
                Log::Warningf("CSVReader: ", source, " line ", lineNumber, " cannot be solved: the keyboard \"",
                              fields[4], "\" lacks \"", missing, "\" of the answer \"", fields[3], "\"; skipped");
            continue;
        }
        // Unlike the faults above, this one keeps its row.
        if (fields.size() > 6 && faults++ < 20)
            Log::Warningf("CSVReader: ", source, " line ", lineNumber, " has ", fields.size(),
                          " fields; the ones after the sixth are ignored");
        rows.push_back(Leveldata{std::string(fields[1]), std::string(fields[2]), std::string(fields[3]),
                                 std::string(fields[4]), std::string(fields[5])});
    }
    if (faults > 20) Log::Warningf("CSVReader: ", source, " has ", faults, " faulty lines in all");
    return rows;
}

}  // namespace emblemix
