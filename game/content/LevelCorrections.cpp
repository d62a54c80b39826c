#include "game/content/LevelCorrections.h"

#include <sys/stat.h>

#include <map>
#include <optional>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/RunState.h"
#include "engine/core/Utf8.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/res/WebP.h"
#include "game/boot/WebpResources.h"
#include "game/content/PullManager.h"
#include "game/content/ResourceModify.h"
#include "game/profile/GameDataStore.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Utf8;

namespace emblemix::LevelCorrections {

namespace {

// A file as last seen, so a changed one is read again. Every write of the pull replaces the
// file (a new inode), so the inode tells a rewrite within one tick of the clock.
struct Stamp {
    bool exists = false;
    unsigned long long inode = 0;
    long long size = 0, modified = 0;
    bool operator==(const Stamp&) const = default;
};

Stamp StampOf(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return {true, static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
            static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

struct Correction {
    std::string answer, keys;  // upper-cased, as the tiles show them
    std::string pictureFile;   // under the data folder
    std::optional<bool> pictureOk;  // decoded once, when first needed
    Stamp pictureStamp;
};

// The usable corrections of one language, by level.
struct Index {
    fs::path data;
    int version = 0;
    Stamp config, words;
    std::map<int, Correction> levels;
};

// Per language; kept by the run, so a new run (a test's, or a new start) reads afresh.
constexpr engine::RunValue<std::map<std::string, Index>> indexes{};

bool Spellable(const std::string& answer, const std::string& keys) {
    std::map<std::string, int> tiles;
    for (const std::string& c : Utf8::Graphemes(keys)) tiles[c]++;
    for (const std::string& c : Utf8::Graphemes(answer))
        if (c != " " && tiles[c]-- <= 0) return false;
    return true;
}

Index Build(const std::string& language, const fs::path& data, int version) {
    Index index;
    index.data = data;
    index.version = version;
    fs::path configFile = data / "ModifyConfig", wordFile = data / "WordFile" / (language + ".xml");
    index.config = StampOf(configFile);
    index.words = StampOf(wordFile);
    if (!index.config.exists || !index.words.exists) return index;
    auto text = engine::Files::ReadAll(configFile);
    std::string error;
    auto config = text ? ResourceModify::ParseConfig(*text, error) : std::nullopt;
    if (!config) {
        Log::Warningf("LevelCorrections: ", configFile.string(), " is damaged (", error, "); no corrections");
        return index;
    }
    if (config->appVersion != version) return index;  // applied for another version
    auto bytes = engine::Files::ReadAll(wordFile);
    pugi::xml_document doc;
    if (!bytes || !doc.load_buffer(bytes->data(), bytes->size())) {
        Log::Warningf("LevelCorrections: the word file ", wordFile.string(), " is damaged; no corrections");
        return index;
    }
    pugi::xml_node root = doc.document_element();
    for (const ResourceModify::ModifyItem& item : config->ModifyList) {
        if (!item.IsContainLanguage(language)) continue;
        const ResourceModify::LevelData* d = item.WordItem.GetData(language);
        int level = PullManager::LevelNumber(item.Package, item.Level);
        if (!d || d->word.empty() || level == 0 || !Utf8::IsValid(d->word)) continue;
        // The word file must hold this very correction: a file edited for an earlier one, or
        // cut short by a kill, does not go with the recorded picture.
        std::string keys;
        bool found = false;
        for (int element : {level, PullManager::EarlierLevelNumber(item.Package, item.Level)}) {
            if (element <= 0) continue;
            pugi::xml_node node = root.child(("Level-" + std::to_string(element)).c_str());
            if (node && node.child("Word").text().get() == d->word) {
                keys = node.child("Key").text().get();
                found = true;
                break;
            }
        }
        std::string answer = Utf8::Upper(d->word);
        keys = Utf8::Upper(keys);
        if (!found || !Utf8::IsValid(keys) || !Spellable(answer, keys)) {
            Log::Warningf("LevelCorrections: ", language, " level ", level, " (package ", item.Package, ", level ",
                          item.Level, "): the word file does not hold its correction; the built-in level stays");
            continue;
        }
        Correction c;
        c.answer = answer;
        c.keys = keys;
        c.pictureFile = "ModifyAssets/" + PullManager::PictureName(item.Package, item.Level, language);
        index.levels[level] = std::move(c);
    }
    return index;
}

}  // namespace

LevelRecord Apply(int level, const std::string& language, LevelRecord record) {
    std::optional<int> version = GameDataStore::VersionNumber(GameDataStore::AppVersion());
    if (!version) return record;
    fs::path data = engine::Paths::persistentDataPath();
    Index& index = indexes->operator[](language);
    if (index.data != data || index.version != *version || index.config != StampOf(data / "ModifyConfig") ||
        index.words != StampOf(data / "WordFile" / (language + ".xml")))
        index = Build(language, data, *version);
    auto it = index.levels.find(level);
    if (it == index.levels.end()) return record;
    Correction& c = it->second;
    // The picture must be there and whole; checked once (and again when the file changes).
    Stamp picture = StampOf(data / c.pictureFile);
    if (!c.pictureOk || c.pictureStamp != picture) {
        c.pictureStamp = picture;
        auto bytes = picture.exists ? engine::Files::ReadAll(data / c.pictureFile, WebpResources::kMaxBytes)
                                    : std::nullopt;
        c.pictureOk = bytes && engine::WebP::Decodes(*bytes);
        if (!*c.pictureOk)
            Log::Warningf("LevelCorrections: the picture ", c.pictureFile, " of ", language, " level ", level,
                          " is missing or damaged; the built-in level stays");
    }
    if (!*c.pictureOk) return record;
    bool sameAnswer = c.answer == record.logoWord;
    record.picName1 = record.picName2 = std::string(WebpResources::kDataPrefix) + c.pictureFile;
    record.logoWord = c.answer;
    record.keylist = c.keys;
    if (!sameAnswer) {
        record.realWord = LevelRecords::NameOfAnswer(c.answer);
        record.question.clear();
        record.tip.clear();
    }
    return record;
}

void Forget() {
    indexes->clear();
}

void Install() {
    LevelRecords::correct = &Apply;
}

}  // namespace emblemix::LevelCorrections
