/*
 * Turns level documents into lists of riddles per language and answers lookups by level number.
 * The two coroutines fill the maps at start-up, and the Ensure methods add a single language on
 * demand; both go through LevelXml and then ReadTexts, which yields one row of strings per level.
 * A key in RiddlesDict means "already read", even when its list is empty, whereas PictureRiddles
 * gets no key for a language without its own document, and lookups there fall back to English.
 * Level numbers start at 1, list positions at 0.
 */
#include "game/boot/RiddlesReader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/core/Singleton.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "game/boot/GameData.h"
#include "game/boot/LevelXml.h"

namespace emblemix {

using engine::Log;


namespace {

// One entry per level, in order; a missing level, or one whose texts are not UTF-8,
// reads as an empty entry (logged), so the numbers of the others stay.
std::vector<std::vector<std::string>> ReadTexts(const pugi::xml_document& doc, std::string_view name,
                                                std::initializer_list<const char*> fields) {
    std::vector<pugi::xml_node> levels = LevelXml::Levels(doc);
    std::vector<std::vector<std::string>> out;
    out.reserve(levels.size());
    int missing = 0, notText = 0;
    for (size_t i = 0; i < levels.size(); i++) {
        std::vector<std::string> texts;
        for (const char* field : fields) texts.push_back(LevelXml::ChildText(levels[i], field));
        if (!levels[i]) missing++;
        // One bad text empties the whole entry, so a question never appears with a damaged answer.
        // The warning is given for the first 20 such levels only, which keeps a wholly damaged
        // document from flooding the log.
        if (!std::all_of(texts.begin(), texts.end(), [](const std::string& t) { return engine::Utf8::IsValid(t); })) {
            if (notText++ < 20) Log::Warningf("RiddlesReader: \"", name, "\" Level-", i + 1, " is not UTF-8 text; read as empty");
            // Keeps the number of fields, because the callers index the row without checking its
            // size.
            texts.assign(texts.size(), "");
        }
        out.push_back(std::move(texts));
    }
    if (missing)
        Log::Warningf("RiddlesReader: \"", name, "\" lacks ", missing, " of its Level-1..", levels.size(),
                      " elements");
    return out;
}

std::vector<Riddle> ReadRiddleList(const pugi::xml_document& doc, std::string_view name) {
    std::vector<Riddle> out;
    // The order of the names here must match both the indexes below and the member order of
    // Riddle, since the entry is built by position. All are strings, so a swap would compile and
    // silently mix up the texts.
    for (auto& t : ReadTexts(doc, name, {"Question", "Answer", "Key", "Tip", "Picture"}))
        out.push_back({std::move(t[0]), std::move(t[1]), std::move(t[2]), std::move(t[3]), std::move(t[4])});
    return out;
}

std::vector<PictureRiddle> ReadPictureRiddleList(const pugi::xml_document& doc, std::string_view name) {
    std::vector<PictureRiddle> out;
    for (auto& t : ReadTexts(doc, name, {"Picture", "Answer", "Key"}))
        out.push_back({std::move(t[0]), std::move(t[1]), std::move(t[2])});
    return out;
}

}  // namespace

void RiddlesReader::Awake() {
    engine::ClaimSingleton(single, this, engine::SingletonRule::Persistent);
}
void RiddlesReader::OnDestroy() {
    engine::ReleaseSingleton(single, this);
}

const std::vector<std::string>& RiddlesReader::languages() {
    return GameData::language;
}

void RiddlesReader::ReadRiddlesDic() {
    StartCoroutine(LoadData());
}
void RiddlesReader::ReadPictureRiddles() {
    StartCoroutine(LoadPictureRiddlesData());
}

engine::Routine RiddlesReader::LoadData() {
    // The loop holds a reference into the language list across frames, so that list must not
    // change until riddlesLoaded_ is set. Each language is stored unconditionally, replacing a
    // list that EnsureLanguage may have read before.
    for (const std::string& language : languages()) {
        std::string path = "Level/" + language;
        pugi::xml_document doc;
        RiddlesDict[language] = LevelXml::Load(path, doc) ? ReadRiddleList(doc, path) : std::vector<Riddle>{};
        Log::Infof("RiddlesReader: ", language, " has ", RiddlesDict[language].size(), " levels");
        co_await engine::NextFrame{};
    }
    riddlesLoaded_ = true;
}

engine::Routine RiddlesReader::LoadPictureRiddlesData() {
    pugi::xml_document doc;
    const char* path = "PictureRiddles/test";
    // English comes first because EnsurePictureLanguage compares the size of every other list with
    // it. The key is stored even when the load fails, then with an empty list.
    PictureRiddles["English"] =
        LevelXml::Load(path, doc) ? ReadPictureRiddleList(doc, path) : std::vector<PictureRiddle>{};
    for (const std::string& language : languages()) EnsurePictureLanguage(language);
    picturesLoaded_ = true;
    // Nothing is awaited here, so this statement is what makes the function a coroutine; all the
    // documents are read in one go.
    co_return;
}

void RiddlesReader::EnsurePictureLanguage(const std::string& language) {
    if (language == "English" || PictureRiddles.count(language)) return;
    std::string path = "PictureRiddles/" + language;
    // Leaving without storing a key keeps the fallback to English working, and a later call looks
    // for the document again.
    if (!engine::Resources::Resolve(path, engine::TextAsset::ResourceExtensions())) return;
    pugi::xml_document doc;
    if (!LevelXml::Load(path, doc)) return;
    std::vector<PictureRiddle> list = ReadPictureRiddleList(doc, path);
    auto english = PictureRiddles.find("English");
    // A riddle is addressed by its number alone, so lists of different length cannot match picture
    // for picture. The list is still stored; the warning points at the document.
    if (english != PictureRiddles.end() && !english->second.empty() && list.size() != english->second.size())
        Log::Warningf("RiddlesReader: \"", path, "\" has ", list.size(), " picture riddles, English ",
                      english->second.size());
    PictureRiddles[language] = std::move(list);
}

const std::vector<PictureRiddle>& RiddlesReader::PictureRiddleList(const std::string& language) const {
    // Static, so that the returned reference stays valid when not even English has been loaded.
    static const std::vector<PictureRiddle> kNone;
    auto it = PictureRiddles.find(language);
    // An own list that is empty counts as none, so a document without usable entries also plays
    // the English riddles.
    if (it != PictureRiddles.end() && !it->second.empty()) return it->second;
    it = PictureRiddles.find("English");
    return it == PictureRiddles.end() ? kNone : it->second;
}

std::vector<Riddle> RiddlesReader::ParseRiddles(std::string_view xmlText, std::string_view name) {
    pugi::xml_document doc;
    if (!LevelXml::Parse(xmlText, name, doc)) return {};
    return ReadRiddleList(doc, name);
}

std::vector<PictureRiddle> RiddlesReader::ParsePictureRiddles(std::string_view xmlText,
                                                              std::string_view name) {
    pugi::xml_document doc;
    if (!LevelXml::Parse(xmlText, name, doc)) return {};
    return ReadPictureRiddleList(doc, name);
}

Riddle RiddlesReader::GetLevelData(int level, const std::string& language) const {
    auto it = RiddlesDict.find(language);
    // With 40 entries, levels 1 to 40 are valid and map to positions 0 to 39; 0 and 41 give the
    // empty entry.
    if (it == RiddlesDict.end() || level < 1 || level > static_cast<int>(it->second.size())) {
        Log::Warningf("RiddlesReader: no level ", level, " in ", language);
        return {};
    }
    return it->second[static_cast<size_t>(level - 1)];
}

void RiddlesReader::EnsureLanguage(const std::string& language) {
    if (RiddlesDict.count(language)) return;
    std::string path = "Level/" + language;
    // A language the game ships no levels for is simply not played (nor offered).
    if (!engine::Resources::Resolve(path, engine::TextAsset::ResourceExtensions())) {
        // The stored empty list makes the count check above succeed next time, so the lookup is
        // not repeated.
        RiddlesDict[language] = {};
        Log::Infof("RiddlesReader: no levels in ", language);
        return;
    }
    pugi::xml_document doc;
    RiddlesDict[language] = LevelXml::Load(path, doc) ? ReadRiddleList(doc, path) : std::vector<Riddle>{};
    Log::Infof("RiddlesReader: ", language, " has ", RiddlesDict[language].size(), " levels");
}

Riddle RiddlesReader::GetLevelDataFor(int level, const std::string& picture, int tableLevels,
                                      const std::string& language) const {
    auto it = RiddlesDict.find(language);
    if (it == RiddlesDict.end()) return GetLevelData(level, language);
    const std::vector<Riddle>& list = it->second;
    // One named entry is enough to treat the whole list as named; from then on position alone
    // never decides, and an unnamed entry cannot be matched.
    bool named = std::any_of(list.begin(), list.end(), [](const Riddle& r) { return !r.picture.empty(); });
    if (!named) {
        // For a table of 100 levels, an unnamed list of 100 is read by position, but one of 90 is
        // refused, as any level after a gap would get its neighbour's question. An empty list goes
        // to GetLevelData for its warning.
        if (static_cast<int>(list.size()) >= tableLevels || list.empty()) return GetLevelData(level, language);
        Log::Infof("RiddlesReader: ", language, " lists ", list.size(), " of ", tableLevels,
                   " levels without their pictures; level ", level, " cannot be matched");
        return {};
    }
    if (!picture.empty()) {
        // Usually at or before the level's own position (a list only skips levels).
        size_t guess = static_cast<size_t>(std::clamp(level, 1, static_cast<int>(list.size())) - 1);
        // The list has at least one entry here, since one was named, so the clamp range is valid.
        // Level 50 in a list of 45 tries position 44 first; if the picture differs, the whole list
        // is searched and the first match wins.
        if (list[guess].picture == picture) return list[guess];
        auto found = std::find_if(list.begin(), list.end(), [&](const Riddle& r) { return r.picture == picture; });
        if (found != list.end()) return *found;
    }
    Log::Infof("RiddlesReader: ", language, " has no entry for level ", level, " (", picture, ")");
    return {};
}

PictureRiddle RiddlesReader::GetPictureRiddlesData(int level, const std::string& language) const {
    const std::vector<PictureRiddle>& list = PictureRiddleList(language);
    // The range is that of the list actually used, which may be the English one.
    if (level < 1 || level > static_cast<int>(list.size())) {
        Log::Warningf("RiddlesReader: no picture riddle ", level, " in ", language);
        return {};
    }
    return list[static_cast<size_t>(level - 1)];
}

int RiddlesReader::GetDicCount(const std::string& language) const {
    // Uses find because operator[] would insert an empty list, which EnsureLanguage would take for
    // a language already read.
    auto it = RiddlesDict.find(language);
    return it == RiddlesDict.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace emblemix
