/*
 * Reads the picture list in a single pass into a ReviewList. A line whose first field is a known
 * keyword goes to one of the lookup tables; what remains is taken as a picture and checked
 * language by language before it joins the entries. A bad line adds a message and is skipped, so
 * one run reports faults from the whole list. A picture is checked against the prompts read so
 * far, so its category line must come first.
 */
#include "tools/contentgen/Review.h"

#include <algorithm>
#include <sstream>

#include "tools/contentgen/Text.h"

namespace contentgen {
namespace {

// Empty fields count: "a||b" gives three. std::getline yields nothing after a closing separator,
// so the last check adds the second field of "a|"; the field counts in ParseReview rely on it. An
// empty line gives no fields.
std::vector<std::string> Split(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, sep)) out.push_back(field);
    if (!line.empty() && line.back() == sep) out.emplace_back();
    return out;
}

// An emoji's hexcode ("1F34E"), or a drawing of the icon set ("gi:anvil").
bool IsHexcode(const std::string& s) {
    if (s.starts_with("gi:")) {
        if (s.size() == 3) return false;
        for (char c : s.substr(3))
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
        return true;
    }
    if (s.empty()) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == '-')) return false;
    return true;
}

}  // namespace

ReviewList ParseReview(std::string_view text, std::vector<std::string>& errors) {
    ReviewList list;
    std::istringstream in{std::string(text)};
    std::string line;
    // n also counts comments and blank lines, so the numbers in the messages match the file.
    for (size_t n = 1; std::getline(in, line); n++) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::string where = "line " + std::to_string(n) + ": ";
        std::vector<std::string> f = Split(line, '|');
        if (f[0] == "allow" || f[0] == "distinct" || f[0] == "twins") {
            if (f.size() != 4 || f[1].empty() || f[2].empty() || f[3].empty()) {
                errors.push_back(where + "a" + (f[0] == "allow" ? "n " : " ") + f[0] + " line is " + f[0] +
                                 "|ANSWER|ANSWER|why");
                continue;
            }
            (f[0] == "allow" ? list.allowed : f[0] == "distinct" ? list.distinct : list.twins).Add(f[1], f[2]);
            continue;
        }
        if (f[0] == "bridge") {
            if (f.size() != 3 || f[1].empty() || f[2].empty()) {
                errors.push_back(where + "a bridge line is bridge|ANSWER|how its clue bridges the picture's word");
                continue;
            }
            list.bridged[f[1]] = f[2];
            continue;
        }
        if (f[0] == "category") {
            // Five fields with three languages. The size test comes first, so a short line never
            // reaches f[1] or f.begin() + 2.
            if (f.size() != 2 + kLevelLangs || f[1].empty() ||
                std::any_of(f.begin() + 2, f.end(), [](const std::string& p) { return p.empty(); })) {
                errors.push_back(where + "a category line is category|key|English|Spanish|Portuguese");
                continue;
            }
            std::array<std::string, kLevelLangs> prompts;
            std::copy(f.begin() + 2, f.end(), prompts.begin());
            list.categories[f[1]] = prompts;
            continue;
        }
        if (f[0] == "text") {
            if (f.size() != 3 || !IsHexcode(f[1]) || f[2].empty()) {
                errors.push_back(where + "a text line is text|HEXCODE|words on the picture");
                continue;
            }
            list.printed[f[1]] = f[2];
            continue;
        }
        ReviewEntry e;
        e.line = n;
        // "2B50+" gives a second, empty hexcode that IsHexcode refuses, and an empty first field
        // gives none at all. A misspelt keyword such as "twin" lands here too and fails the same
        // test.
        e.hexcodes = Split(f[0], '+');
        bool hexOk = !e.hexcodes.empty() && e.hexcodes.size() <= 2;
        for (const std::string& h : e.hexcodes) hexOk = hexOk && IsHexcode(h);
        if (!hexOk || f.size() < 3) {
            errors.push_back(where + "expected HEXCODE|name|tier|..., got \"" + line + "\"");
            continue;
        }
        e.source = f[1];
        if (f[2] == "drop") {
            if (f.size() != 4 || f[3].empty()) {
                errors.push_back(where + "a drop line is HEXCODE|name|drop|why");
                continue;
            }
            e.dropped = true;
            e.reason = f[3];
        } else {
            // Ten fields: four in front, then an answer and its clue per language, so Portuguese
            // (lang 2) sits at 8 and 9.
            constexpr size_t kFields = 4 + 2 * kLevelLangs;
            if (f.size() != kFields) {
                errors.push_back(where + "expected " + std::to_string(kFields) +
                                 " fields (HEXCODE|name|tier|category|EN|clue|ES|clue|PT|clue), got " +
                                 std::to_string(f.size()));
                continue;
            }
            if (f[2].size() != 1 || f[2][0] < '1' || f[2][0] > '4') {
                errors.push_back(where + "tier \"" + f[2] + "\" is not 1 to 4");
                continue;
            }
            e.tier = f[2][0] - '0';
            // count() leaves the map untouched; operator[] would add the unknown key and let later
            // pictures with the same slip through.
            if (!list.categories.count(f[3])) {
                errors.push_back(where + "category \"" + f[3] + "\" has no category line above it");
                continue;
            }
            e.category = f[3];
            // A fault in one language does not stop the loop, so the others are still checked; the
            // entry is left out afterwards.
            bool ok = true;
            for (size_t lang = 0; lang < kLevelLangs; lang++) {
                const std::string& answer = f[4 + 2 * lang];
                const std::string& clue = f[5 + 2 * lang];
                // English has no such way out: its "-" goes on to AnswerForm, which returns
                // nullopt, and the line is refused.
                if (lang > 0 && answer == "-" && clue == "-") continue;
                // English is written in its tile letters; the other languages with their
                // accents, in upper case.
                auto form = AnswerForm(answer, lang == kSpanish);
                // English must equal its tile form, so "HOT-DOG" is refused because its form is
                // "HOT DOG". CORAÇÃO has the form CORACAO, so the other languages need only be in
                // upper case already.
                if (!form || (lang == kEnglish ? *form != answer : Upper(answer) != answer)) {
                    errors.push_back(where + "answer \"" + answer + "\" is not upper-case words of letters");
                    ok = false;
                    continue;
                }
                if (clue.empty() || clue == "-") {
                    errors.push_back(where + "no clue for " + answer);
                    ok = false;
                    continue;
                }
                if (auto w = ClueGivesAway(clue, *form, PluralsOf(lang)); !w.empty()) {
                    errors.push_back(where + "the clue \"" + clue + "\" holds \"" + w + "\" of its answer");
                    ok = false;
                    continue;
                }
                const std::string& question = list.categories[e.category][lang];
                if (auto w = ClueGivesAway(question, *form, PluralsOf(lang)); !w.empty()) {
                    errors.push_back(where + "the question \"" + question + "\" holds \"" + w + "\" of " + *form +
                                     ": give the picture another category");
                    ok = false;
                    continue;
                }
                e.answer[lang] = *form;
                e.written[lang] = answer;
                e.clue[lang] = clue;
            }
            if (!ok) continue;
        }
        if (!e.compound()) {
            // The index is the place the entry gets at the push below, so nothing may join entries
            // in between. A duplicate changes neither map nor vector, and the first line stands.
            // Dropped pictures are indexed too, which makes them count as reviewed.
            auto [it, fresh] = list.byHexcode.emplace(e.hexcodes[0], list.entries.size());
            if (!fresh) {
                errors.push_back(where + e.hexcodes[0] + " is reviewed twice (also line " +
                                 std::to_string(list.entries[it->second].line) + ")");
                continue;
            }
        }
        list.entries.push_back(std::move(e));
    }
    return list;
}

// A picture used only as half of a compound is still returned, since compounds are not in
// byHexcode.
std::vector<std::string> Unreviewed(const std::vector<std::string>& hexcodes, const ReviewList& list) {
    std::vector<std::string> out;
    for (const std::string& h : hexcodes)
        if (!list.byHexcode.count(h)) out.push_back(h);
    return out;
}

bool IsCountryFlag(std::string_view hexcode) {
    // Upper-case hexcodes of equal length sort as text in the order of their numbers, so string
    // comparison gives the range.
    auto regional = [](std::string_view h) { return h.size() == 5 && h >= "1F1E6" && h <= "1F1FF"; };
    if (hexcode.size() == 11 && hexcode[5] == '-') return regional(hexcode.substr(0, 5)) && regional(hexcode.substr(6));
    return hexcode.starts_with("1F3F4-E00");
}

// Bytes other than spaces and ASCII capitals pass unchanged. main.cpp cuts the five characters of
// ".webp" off again to build the "-whole" name, so the ending can't change alone.
std::string PictureName(std::string_view answer) {
    std::string out;
    for (char c : answer) out += c == ' ' ? '-' : static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return out + ".webp";
}

}  // namespace contentgen
