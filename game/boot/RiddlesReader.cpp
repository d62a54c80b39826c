#include "game/boot/RiddlesReader.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "game/boot/GameData.h"
#include "game/boot/LevelXml.h"

namespace emblemix {

using engine::Log;

RiddlesReader* RiddlesReader::single = nullptr;

namespace {

std::vector<Riddle> ReadRiddleList(const pugi::xml_document& doc, std::string_view name) {
    std::vector<Riddle> out;
    int count = LevelXml::LevelCount(doc);
    int missing = 0;
    for (int n = 1; n <= count; n++) {
        pugi::xml_node level = LevelXml::Level(doc, n);
        if (!level) missing++;
        out.push_back({LevelXml::ChildText(level, "Question"), LevelXml::ChildText(level, "Answer"),
                       LevelXml::ChildText(level, "Key"), LevelXml::ChildText(level, "Tip")});
    }
    if (missing)
        Log::Warningf("RiddlesReader: \"", name, "\" lacks ", missing, " of its Level-1..", count,
                      " elements");
    return out;
}

std::vector<PictureRiddle> ReadPictureRiddleList(const pugi::xml_document& doc, std::string_view name) {
    std::vector<PictureRiddle> out;
    int count = LevelXml::LevelCount(doc);
    int missing = 0;
    for (int n = 1; n <= count; n++) {
        pugi::xml_node level = LevelXml::Level(doc, n);
        if (!level) missing++;
        out.push_back({LevelXml::ChildText(level, "Picture"), LevelXml::ChildText(level, "Answer"),
                       LevelXml::ChildText(level, "Key")});
    }
    if (missing)
        Log::Warningf("RiddlesReader: \"", name, "\" lacks ", missing, " of its Level-1..", count,
                      " elements");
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
    PictureRiddles["English"] =
        LevelXml::Load(path, doc) ? ReadPictureRiddleList(doc, path) : std::vector<PictureRiddle>{};
    picturesLoaded_ = true;
    co_return;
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
    if (it == RiddlesDict.end() || level < 1 || level > static_cast<int>(it->second.size())) {
        Log::Warningf("RiddlesReader: no level ", level, " in ", language);
        return {};
    }
    return it->second[static_cast<size_t>(level - 1)];
}

PictureRiddle RiddlesReader::GetPictureRiddlesData(int level, const std::string& language) const {
    auto it = PictureRiddles.find(language);
    if (it == PictureRiddles.end() || level < 1 || level > static_cast<int>(it->second.size())) {
        Log::Warningf("RiddlesReader: no picture riddle ", level, " in ", language);
        return {};
    }
    return it->second[static_cast<size_t>(level - 1)];
}

int RiddlesReader::GetDicCount(const std::string& language) const {
    auto it = RiddlesDict.find(language);
    return it == RiddlesDict.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace emblemix
