// contentgen: builds the game's built-in content from pinned open data.
//
//   contentgen --sources <node_modules> --settings <settings.json>
//              --blocklist <blocklist.txt> --out <resources folder>
//
// Writes the level table and pictures under StreamingAssets/, the enciphered level,
// daily and trivia files, and CREDITS.txt; then a stamp file, so the build reruns it only
// when the tool, the sources or the settings change. Same inputs, same bytes out.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "game/boot/TextJiami.h"
#include "tools/contentgen/Catalog.h"
#include "tools/contentgen/Keyboard.h"
#include "tools/contentgen/Phrases.h"
#include "tools/contentgen/Pictures.h"
#include "tools/contentgen/Text.h"

namespace fs = std::filesystem;
using namespace contentgen;

namespace {

constexpr size_t kPictureRiddles = 60;
constexpr size_t kMinLevels = 600;
constexpr size_t kMinDaily = 400;
constexpr size_t kMinTrivia = 450;

// Names a player would not type as CLDR has them ("kiwi fruit" is a kiwi).
const std::map<std::string_view, std::string_view> kBetterNames{
    {"kiwi fruit", "kiwi"},
    {"baguette bread", "baguette"},
    {"ear of corn", "corn"},
    {"lady beetle", "ladybug"},
    {"glass of milk", "milk"},
    {"cooking", "frying pan"},
    {"hot beverage", "hot drink"},
    {"straight ruler", "ruler"},
    {"yo-yo", "yoyo"},
    {"e-mail", "email"},
    {"honeybee", "bee"},
    {"spouting whale", "whale"},
    {"soft ice cream", "ice cream cone"},
    {"deciduous tree", "tree"},
    {"automobile", "car"},
    {"dvd", "DVD"},
};

// Things that make poor levels: unclear pictures ("speaker medium volume"), near
// copies of another level ("two-hump camel" next to "camel"), or topics we keep out of a
// family game. By English name.
const std::set<std::string_view> kSkipped{
    // near copies of another level, or a picture that needs the other to make sense
    "two-hump camel",
    "foggy",
    "eyes",
    "blossom",
    "closed book",
    "camera with flash",
    "yen banknote",
    "euro banknote",
    "pound banknote",
    "new moon face",
    "sun behind cloud",
    "glowing star",
    "cloud with snow",
    "railway car",
    "tram car",
    "light rail",
    "mountain railway",
    "high-speed train",
    "small airplane",
    "open file folder",
    "spiral calendar",
    "tear-off calendar",
    "hourglass done",
    "timer clock",
    "triangular flag",
    "crossed flags",
    "black flag",
    "baby chick",
    "front-facing baby chick",
    "magnifying glass tilted left",
    "magnifying glass tilted right",
    "round pushpin",
    "linked paperclips",
    "green book",
    "blue book",
    "orange book",
    "ledger",
    "notebook with decorative cover",
    "rolled-up newspaper",
    // pictures a player can't read as the name
    "pig nose",
    "paw prints",
    "biting lip",
    "mechanical arm",
    "mechanical leg",
    "level slider",
    "control knobs",
    "muted speaker",
    "speaker low volume",
    "speaker medium volume",
    "speaker high volume",
    "bell with slash",
    "locked with pen",
    "locked with key",
    "card index dividers",
    "card file box",
    "page with curl",
    "page facing up",
    "incoming envelope",
    "envelope with arrow",
    "outbox tray",
    "inbox tray",
    "mobile phone with arrow",
    "telephone receiver",
    "ballot box with ballot",
    "link",
    "chains",
    "white cane",
    "chart increasing",
    "chart decreasing",
    "bar chart",
    "chart increasing with yen",
    "low battery",
    "optical disk",
    "computer disk",
    "bookmark tabs",
    "money with wings",
    "receipt",
    "triangular ruler",
    "lotion bottle",
    "placard",
    "wind face",
    "film frames",
    "black nib",
    "memo",
    "rosette",
    "moon viewing ceremony",
    "tanabata tree",
    "pine decoration",
    "Japanese dolls",
    "carp streamer",
    "wind chime",
    "red envelope",
    "reminder ribbon",
    "admission tickets",
    "nazar amulet",
    "hamsa",
    "mahjong red dragon",
    "flower playing cards",
    "spade suit",
    "heart suit",
    "diamond suit",
    "club suit",
    "oden",
    "dango",
    "shallow pan of food",
    "bowl with spoon",
    "pouring liquid",
    "beverage box",
    "takeout box",
    "fish cake with swirl",
    "stuffed flatbread",
    "moai",
    "pile of poo",
    "ogre",
    "goblin",
    "alien monster",
    "microbe",
    "high voltage",
    "droplet",
    "water wave",
    "cyclone",
    "police car light",
    "construction",
    "motorway",
    "oil drum",
    "seat",
    "bellhop bell",
    "performing arts",
    "mate",
    "ice",
    "jar",
    "amphora",
    "place of worship",
    "barber pole",
    "Japanese post office",
    "map of Japan",
    "hair pick",
    "thong sandal",
    "woman’s sandal",
    "clutch bag",
    "postal horn",
    "diya lamp",
    "x-ray",
    "drop of blood",
    "sari",
    "dodo",
    "wilted flower",
    // topics we keep out of a family game
    "slot machine",
    "military medal",
    "military helmet",
    "love hotel",
    "coffin",
    "headstone",
    "funeral urn",
    "cigarette",
    "syringe",
    "pill",
    "dagger",
    "crossed swords",
    "bomb",
    "water pistol",
    "briefs",
    "bikini",
    "one-piece swimsuit",
    "transgender flag",
    "rainbow flag",
    "kaaba",
    "shinto shrine",
    "hindu temple",
    "synagogue",
    "mosque",
    "church",
    "prayer beads",
    "wedding",
};

struct Candidate {
    const Thing* thing = nullptr;
    std::string answer;    // "RED APPLE"
    std::string realWord;  // "Red apple"
    int difficulty = 0;
    std::string picPlay;   // "red-apple.webp"
    std::string picPanel;  // the complete panel's picture (the whole animal for faces)
};

// Puzzle answers: one to three words, 3 to 14 letters in all.
bool FitsAnswer(const std::string& answer) {
    size_t words = 1 + static_cast<size_t>(std::count(answer.begin(), answer.end(), ' '));
    size_t letters = Letters(answer).size();
    return words <= 3 && letters >= 3 && letters <= 14;
}

// Short, common, old emoji first; long names, several words and rarer kinds later.
int Difficulty(const Thing& t, const std::string& answer) {
    int letters = static_cast<int>(Letters(answer).size());
    int words = 1 + static_cast<int>(std::count(answer.begin(), answer.end(), ' '));
    int score = letters + 4 * (words - 1);
    if (t.version > 1) score += 1;
    if (t.version > 5) score += 1;
    if (t.version > 11) score += 2;
    // The first flags were the ten best known; the rest are harder to place.
    if (t.IsFlag()) score += t.version > 1 ? 5 : 1;
    static const std::set<std::string_view> kAbstract{
        "sound",        "mail", "office", "lock",  "book-paper", "money",       "science",    "medical",
        "other-object", "time", "hotel",  "event", "music",      "place-other", "light-video"};
    if (kAbstract.count(t.subgroup)) score += 3;
    return score;
}

// Any blocked word in any of a thing's names or keywords keeps it out altogether.
std::string BlockedWord(const Thing& t, const Blocklist& blocklist) {
    for (const Names& n : t.names) {
        if (auto w = blocklist.Find(n.label); !w.empty()) return w;
        for (const std::string& tag : n.tags)
            if (auto w = blocklist.Find(tag); !w.empty()) return w;
    }
    return {};
}

std::string Encipher(const std::string& text) {
    std::string stored = emblemix::TextJiami::EncryptForStorage(text);
    if (stored.empty()) throw std::runtime_error("the text cipher failed (is cipherKey set?)");
    if (emblemix::TextJiami::Decrypt(stored) != text)
        throw std::runtime_error("the text cipher does not round-trip");
    return stored;
}

std::string XmlText(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

struct LevelEntry {
    std::string question, answer, key, tip;
};

std::string LevelXml(const std::vector<LevelEntry>& entries) {
    pugi::xml_document doc;
    auto root = doc.append_child("Levels");
    for (size_t i = 0; i < entries.size(); i++) {
        auto level = root.append_child(("Level-" + std::to_string(i + 1)).c_str());
        level.append_child("Question").text() = entries[i].question.c_str();
        level.append_child("Answer").text() = entries[i].answer.c_str();
        level.append_child("Key").text() = entries[i].key.c_str();
        level.append_child("Tip").text() = entries[i].tip.c_str();
    }
    return XmlText(doc);
}

std::string PackageVersion(const fs::path& dir) {
    auto j = nlohmann::json::parse(ReadFile(dir / "package.json"));
    return j.at("version").get<std::string>();
}

struct Args {
    fs::path sources, settings, blocklist, out;
};

Args ParseArgs(int argc, char** argv) {
    Args a;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        fs::path value = argv[i + 1];
        if (flag == "--sources")
            a.sources = value;
        else if (flag == "--settings")
            a.settings = value;
        else if (flag == "--blocklist")
            a.blocklist = value;
        else if (flag == "--out")
            a.out = value;
        else
            throw std::runtime_error("unknown option " + flag);
    }
    if (a.sources.empty() || a.settings.empty() || a.blocklist.empty() || a.out.empty())
        throw std::runtime_error(
            "usage: contentgen --sources DIR --settings FILE --blocklist FILE --out DIR");
    return a;
}

struct TriviaItem {
    const Thing* thing;
    const Trivia* trivia;
};

// One question per trivia item, in the same order and with the same options in every
// language, so an id means the same question everywhere.
struct TriviaLine {
    size_t right, wrong1, wrong2;
};

std::vector<TriviaLine> PlanTrivia(const std::vector<TriviaItem>& items) {
    // Names that fit a kind in any language: a wrong option must not be one of them
    // (the bird "turkey" and the country "Turkey").
    std::map<Kind, std::set<std::string>> namesOfKind;
    std::set<std::string> allNames;
    for (const auto& item : items)
        for (const Names& n : item.thing->names)
            namesOfKind[item.trivia->kind].insert(Lower(FoldAccents(n.label)));
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = i;
    Rng rng(Hash("trivia"));
    Shuffle(order, rng);

    std::vector<TriviaLine> lines;
    size_t countries = 0;
    for (size_t r : order) {
        const Trivia& q = *items[r].trivia;
        auto clashes = [&](size_t w) {
            for (const Names& n : items[w].thing->names) {
                std::string name = Lower(FoldAccents(n.label));
                if (namesOfKind[q.kind].count(name) || namesOfKind[Kind::Country].count(name)) return true;
                for (const Names& rn : items[r].thing->names)
                    if (Lower(FoldAccents(rn.label)) == name) return true;
            }
            return false;
        };
        std::vector<size_t> pool;
        for (size_t w = 0; w < items.size(); w++) {
            Kind k = items[w].trivia->kind;
            if (std::find(q.wrongKinds.begin(), q.wrongKinds.end(), k) != q.wrongKinds.end() && !clashes(w))
                pool.push_back(w);
        }
        if (pool.size() < 2) continue;
        size_t w1 = pool[rng.Below(pool.size())];
        // The second wrong option from another kind when there is one, for variety.
        std::vector<size_t> rest;
        for (size_t w : pool)
            if (w != w1 && items[w].trivia->kind != items[w1].trivia->kind) rest.push_back(w);
        if (rest.empty())
            for (size_t w : pool)
                if (w != w1) rest.push_back(w);
        bool distinct = true;
        size_t w2 = rest[rng.Below(rest.size())];
        for (const Names& a : items[w1].thing->names)
            for (const Names& b : items[w2].thing->names)
                if (Lower(FoldAccents(a.label)) == Lower(FoldAccents(b.label))) distinct = false;
        if (!distinct) continue;
        // Flags are a quarter of the things; keep them to one question in five so the
        // quiz stays varied.
        if (q.kind == Kind::Country) {
            if (countries * 4 > lines.size() - countries) continue;
            countries++;
        }
        lines.push_back({r, w1, w2});
    }
    return lines;
}

std::string TriviaOption(const Thing& t, Lang lang) {
    std::string s = CapitalizeFirst(t.names[lang].label);
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}

void Run(const Args& args) {
    auto started = std::chrono::steady_clock::now();
    if (!fs::exists(args.settings)) throw std::runtime_error("no settings file at " + args.settings.string());
    if (!engine::Settings::LoadFile(args.settings.string()) || !engine::Settings::Has("cipherKey"))
        throw std::runtime_error(args.settings.string() + " does not set cipherKey");
    Blocklist blocklist;
    if (!blocklist.LoadFile(args.blocklist.string()) || blocklist.size() == 0)
        throw std::runtime_error("cannot read the blocklist " + args.blocklist.string());

    std::vector<Thing> things = LoadCatalog(args.sources);
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));

    // Candidates for the picture levels.
    std::vector<Candidate> candidates;
    std::set<std::string> answers;
    for (const Thing& t : things) {
        const std::string& label = t.names[kEnglish].label;
        if (!CategoryOf(t) || kSkipped.count(label) || !BlockedWord(t, blocklist).empty()) continue;
        auto better = kBetterNames.find(label);
        std::string name(better != kBetterNames.end() ? better->second : std::string_view(label));
        auto answer = AnswerForm(name);
        if (!answer || !FitsAnswer(*answer) || !answers.insert(*answer).second) continue;
        Candidate c;
        c.thing = &t;
        c.answer = *answer;
        c.realWord = CapitalizeFirst(name);
        c.difficulty = Difficulty(t, *answer);
        c.picPlay = t.slug + ".webp";
        c.picPanel = t.fullSvg.empty() ? c.picPlay : t.slug + "-whole.webp";
        candidates.push_back(std::move(c));
    }

    // Flags that look alike (Monaco and Indonesia, Chad and Romania) can't both be
    // levels: keep the easier name.
    {
        std::vector<size_t> flags;
        for (size_t i = 0; i < candidates.size(); i++)
            if (candidates[i].thing->IsFlag()) flags.push_back(i);
        std::vector<std::vector<unsigned char>> thumbs(flags.size());
        ParallelFor(flags.size(), threads,
                    [&](size_t i) { thumbs[i] = Thumbnail(candidates[flags[i]].thing->svg, 48); });
        std::vector<bool> drop(candidates.size(), false);
        for (size_t a = 0; a < flags.size(); a++)
            for (size_t b = a + 1; b < flags.size(); b++) {
                if (drop[flags[a]] || drop[flags[b]] || Difference(thumbs[a], thumbs[b]) >= 0.005) continue;
                const Candidate& ca = candidates[flags[a]];
                const Candidate& cb = candidates[flags[b]];
                bool aEasier =
                    ca.difficulty != cb.difficulty ? ca.difficulty < cb.difficulty : ca.answer < cb.answer;
                drop[aEasier ? flags[b] : flags[a]] = true;
            }
        std::vector<Candidate> kept;
        for (size_t i = 0; i < candidates.size(); i++)
            if (!drop[i]) kept.push_back(std::move(candidates[i]));
        candidates = std::move(kept);
    }

    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.difficulty != b.difficulty) return a.difficulty < b.difficulty;
        // Within a step, mix the kinds of things rather than keep emoji order.
        return Hash(a.answer) < Hash(b.answer);
    });

    // The tutorial's two levels: the plainest pictures there are.
    for (const char* first : {"DOG", "CAT"}) {
        auto it = std::find_if(candidates.begin(), candidates.end(),
                               [&](const Candidate& c) { return c.answer == first; });
        if (it != candidates.end()) std::rotate(candidates.begin(), it, it + 1);
    }

    // Picture riddles take every n-th candidate past the first levels, so both lists
    // range from easy to hard; the main levels get the rest.
    std::vector<Candidate> levels, riddles;
    size_t stride = std::max<size_t>(2, (candidates.size() - 40) / kPictureRiddles);
    for (size_t i = 0; i < candidates.size(); i++) {
        bool riddle = i >= 40 && (i - 40) % stride == stride - 1 && riddles.size() < kPictureRiddles;
        (riddle ? riddles : levels).push_back(candidates[i]);
    }
    if (levels.size() < kMinLevels || riddles.size() < 50)
        throw std::runtime_error("only " + std::to_string(levels.size()) + " levels and " +
                                 std::to_string(riddles.size()) + " picture riddles from the sources");

    std::vector<std::string> allAnswers;
    for (const auto& c : candidates) allAnswers.push_back(c.answer);

    fs::path streaming = args.out / "StreamingAssets";
    fs::path pics = streaming / "LogoPics";
    // Pictures of an older run could linger under names no level uses any more.
    fs::remove_all(pics);
    fs::create_directories(pics);

    // Level table and the English level files.
    std::vector<PictureJob> jobs;
    std::string csv = "id,picName1,picName2,logoWord,keylist,realWord\n";
    std::vector<LevelEntry> english;
    for (size_t i = 0; i < levels.size(); i++) {
        const Candidate& c = levels[i];
        bool tutorial = i < 2;
        std::string keys = MakeKeys(c.answer, kEnglish, tutorial, allAnswers);
        csv += std::to_string(i + 1) + "," + c.picPanel + "," + c.picPlay + "," + c.answer + "," + keys +
               "," + c.realWord + "\n";
        english.push_back(
            {Clue(*c.thing, kEnglish, c.answer, false), c.answer, keys, Tip(c.answer, kEnglish)});
        jobs.push_back({c.thing->svg, pics / c.picPlay});
        if (c.picPanel != c.picPlay) jobs.push_back({c.thing->fullSvg, pics / c.picPanel});
    }

    // Spanish: the same things in the same order, named in Spanish, where the name fits.
    std::vector<LevelEntry> spanish;
    {
        std::set<std::string> seen;
        std::vector<std::string> esAnswers;
        std::vector<std::pair<const Candidate*, std::string>> named;
        for (const Candidate& c : levels) {
            auto answer = AnswerForm(c.thing->names[kSpanish].label);
            if (!answer || !FitsAnswer(*answer) || !seen.insert(*answer).second) continue;
            named.push_back({&c, *answer});
            esAnswers.push_back(*answer);
        }
        for (size_t i = 0; i < named.size(); i++) {
            const auto& [c, answer] = named[i];
            spanish.push_back({Clue(*c->thing, kSpanish, answer, false), answer,
                               MakeKeys(answer, kSpanish, i < 2, esAnswers), Tip(answer, kSpanish)});
        }
    }

    // Daily puzzles: clue and word only, every candidate in a fixed shuffled order.
    pugi::xml_document daily;
    size_t dailyCount = 0;
    {
        std::vector<const Candidate*> order;
        for (const auto& c : candidates) order.push_back(&c);
        Rng rng(Hash("daily"));
        Shuffle(order, rng);
        auto root = daily.append_child("Levels");
        for (const Candidate* c : order) {
            std::string clue = Clue(*c->thing, kEnglish, c->answer, true);
            // Without a picture, "A flag" would give "PIRATE FLAG" away.
            bool givesAway = false;
            for (const std::string& w : Words(c->answer))
                for (const std::string& q : Words(clue)) givesAway = givesAway || (w.size() >= 3 && w == q);
            if (givesAway) continue;
            auto level = root.append_child(("Level-" + std::to_string(++dailyCount)).c_str());
            level.append_child("ID").text() = static_cast<int>(dailyCount);
            level.append_child("Question").text() = clue.c_str();
            level.append_child("Answer").text() = c->answer.c_str();
            level.append_child("Key").text() = MakeKeys(c->answer, kEnglish, false, allAnswers).c_str();
        }
    }
    if (dailyCount < kMinDaily)
        throw std::runtime_error("too few daily puzzles: " + std::to_string(dailyCount));

    pugi::xml_document riddleDoc;
    {
        auto root = riddleDoc.append_child("Levels");
        for (size_t i = 0; i < riddles.size(); i++) {
            const Candidate& c = riddles[i];
            auto level = root.append_child(("Level-" + std::to_string(i + 1)).c_str());
            level.append_child("Picture").text() = c.picPlay.c_str();
            level.append_child("Answer").text() = c.answer.c_str();
            level.append_child("Key").text() = MakeKeys(c.answer, kEnglish, false, allAnswers).c_str();
            jobs.push_back({c.thing->svg, pics / c.picPlay});
        }
    }

    // Trivia: any thing whose kind has a question, whether or not its name fits a level.
    std::vector<TriviaItem> triviaItems;
    for (const Thing& t : things) {
        const Trivia* q = TriviaOf(t);
        if (!q || kSkipped.count(t.names[kEnglish].label) || !BlockedWord(t, blocklist).empty()) continue;
        triviaItems.push_back({&t, q});
    }
    std::vector<TriviaLine> triviaLines = PlanTrivia(triviaItems);
    if (triviaLines.size() < kMinTrivia)
        throw std::runtime_error("too few trivia questions: " + std::to_string(triviaLines.size()));
    auto triviaText = [&](Lang lang, bool alt) {
        std::string text;
        for (size_t i = 0; i < triviaLines.size(); i++) {
            const TriviaLine& l = triviaLines[i];
            const Trivia& q = *triviaItems[l.right].trivia;
            text += std::to_string(i + 1) + "\t" + std::string(alt ? q.questionAlt : q.question[lang]) +
                    "\t" + TriviaOption(*triviaItems[l.right].thing, lang) + "\t" +
                    TriviaOption(*triviaItems[l.wrong1].thing, lang) + "\t" +
                    TriviaOption(*triviaItems[l.wrong2].thing, lang) + "\n";
        }
        return text;
    };

    // Nothing goes out with a blocked word in it, whatever slipped past the filters.
    auto checkText = [&](const std::string& where, const std::string& text) {
        if (auto w = blocklist.Find(text); !w.empty())
            throw std::runtime_error(where + " holds the blocked word \"" + w + "\"");
    };
    for (size_t i = 0; i < english.size(); i++)
        checkText(
            "English level " + std::to_string(i + 1),
            english[i].question + " " + english[i].answer + " " + english[i].tip + " " + levels[i].realWord);
    for (size_t i = 0; i < spanish.size(); i++)
        checkText("Spanish level " + std::to_string(i + 1),
                  spanish[i].question + " " + spanish[i].answer + " " + spanish[i].tip);
    checkText("the daily puzzles", XmlText(daily));

    RenderPictures(jobs, threads);
    auto picturesDone = std::chrono::steady_clock::now();

    WriteFile(streaming / "level.csv", csv);
    std::string englishXml = LevelXml(english);
    WriteFile(args.out / "Level" / "English.txt", Encipher(englishXml));
    WriteFile(args.out / "English.txt", Encipher(englishXml));
    std::string spanishXml = LevelXml(spanish);
    WriteFile(args.out / "Level" / "Spanish.txt", Encipher(spanishXml));
    WriteFile(args.out / "Spanish.txt", Encipher(spanishXml));
    WriteFile(args.out / "DailyChallenge.txt", Encipher(XmlText(daily)));
    WriteFile(args.out / "PictureRiddles" / "test.txt", Encipher(XmlText(riddleDoc)));
    std::map<std::string, std::string> triviaFiles{
        {"DailyTrivia_English", triviaText(kEnglish, false)},
        {"DailyTrivia_English_Experimental", triviaText(kEnglish, true)},
        {"DailyTrivia_Spanish", triviaText(kSpanish, false)},
        {"DailyTrivia_Portuguese", triviaText(kPortuguese, false)},
    };
    for (const auto& [name, text] : triviaFiles) {
        checkText(name, text);
        WriteFile(args.out / (name + ".txt"), Encipher(text));
    }

    std::string twemoji = PackageVersion(args.sources / "@twemoji" / "svg");
    std::string emojibase = PackageVersion(args.sources / "emojibase-data");
    std::string credits =
        "Emblemix - credits for the built-in content\n"
        "\n"
        "Level pictures\n"
        "  Twemoji graphics by Twitter, Inc and other contributors, licensed under CC-BY 4.0:\n"
        "  https://creativecommons.org/licenses/by/4.0/\n"
        "  Taken as SVG from the npm package @twemoji/svg " +
        twemoji +
        " (packaging MIT,\n"
        "  Copyright (c) 2023 Samuel Kopp) and rendered to WebP at 420 x 420.\n"
        "\n"
        "Names and keywords (levels, clues, daily puzzles, trivia)\n"
        "  emojibase-data " +
        emojibase +
        ", Copyright (c) 2017-2019 Miles Johnson, MIT licence:\n"
        "  https://opensource.org/licenses/MIT\n"
        "  Its names and keywords come from the Unicode Common Locale Data Repository (CLDR),\n"
        "  Copyright (c) Unicode, Inc., under the Unicode License:\n"
        "  https://www.unicode.org/license.txt\n"
        "\n"
        "Fonts\n"
        "  DejaVu fonts (DejaVu Sans), Bitstream Vera derived, free licence:\n"
        "  https://dejavu-fonts.github.io/License.html\n";
    WriteFile(args.out / "CREDITS.txt", credits);

    auto finished = std::chrono::steady_clock::now();
    auto ms = [](auto d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); };
    std::cout << "contentgen: " << levels.size() << " levels (" << spanish.size() << " in Spanish), "
              << riddles.size() << " picture riddles, " << dailyCount << " daily puzzles, "
              << triviaLines.size() << " trivia questions, " << jobs.size() << " pictures; "
              << ms(finished - started) << " ms (" << ms(picturesDone - started) << " ms to the pictures, "
              << threads << " threads)\n";
    WriteFile(args.out / "content.stamp", "twemoji " + twemoji + "\nemojibase-data " + emojibase + "\n");
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetQuiet(true);
    try {
        Run(ParseArgs(argc, argv));
    } catch (const std::exception& e) {
        std::cerr << "contentgen: failed: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
