// publish levels: the corrected levels of one app version.
//
// The list is a JSON file:
//   {
//     "appVersion": "3.4",                       the app's version string, as the game has it
//     "levels": [
//       { "package": 2, "level": 7,              or "number": 57 (= (package - 1) * 50 + level,
//                                                the level's number in the game)
//         "version": 1,                          raise it to make players fetch the level again
//         "languages": {
//           "English": { "word": "LION", "left": "", "right": "", "picture": "pics/lion.webp" }
//         } }
//     ]
//   }
// Pictures are WebP files, relative to the list's folder. The output is
//   OUT/<appVersion>/ServerConfig        the configuration document the game fetches
//   OUT/<appVersion>/<textureID>.webp    one picture per level and language
// with textureID = "<package>-<level>_<language>_v<version>", so a raised version is a new file
// and no cache between the server and the players serves the old picture under the new one.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/res/Files.h"
#include "engine/res/WebP.h"
#include "game/content/ResourceModify.h"
#include "game/profile/GameDataStore.h"
#include "tools/publish/Publish.h"

namespace fs = std::filesystem;
using nlohmann::json;
namespace rm = emblemix::ResourceModify;

namespace publish {

namespace {

// The game refuses larger ones, so publishing them would only make players fetch in vain.
constexpr std::uintmax_t kMaxPicture = 2u << 20;
constexpr std::uintmax_t kMaxList = 16u << 20;
// As in the game: package p holds levels 50 * p - 49 to 50 * p.
constexpr int kLevelsPerPackage = rm::kPackageLevels;

int IntField(const json& entry, const char* key, const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end()) throw Problem(where + ": \"" + key + "\" is missing");
    if (!it->is_number_integer()) throw Problem(where + ": \"" + key + "\" is not a whole number");
    return it->get<int>();
}

std::string TextField(const json& entry, const char* key, const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return "";
    if (!it->is_string()) throw Problem(where + ": \"" + key + "\" is not a text");
    return it->get<std::string>();
}

struct Picture {
    fs::path source;
    std::string textureID;
};

}  // namespace

int RunLevels(const Args& args) {
    fs::path listFile = args.Need("--list");
    fs::path out = args.Need("--out");
    json list = json::parse(ReadFile(listFile, kMaxList), nullptr, false);
    if (list.is_discarded() || !list.is_object()) throw Problem(listFile.string() + ": not a JSON object");

    std::string appVersion = TextField(list, "appVersion", listFile.string());
    if (!rm::IsSafeName(appVersion))
        throw Problem(listFile.string() + ": \"appVersion\" must be like \"3.4\"");
    std::optional<int> v = emblemix::GameDataStore::VersionNumber(appVersion);
    if (!v) throw Problem(listFile.string() + ": \"appVersion\" " + appVersion + " is not a decimal number");

    auto levels = list.find("levels");
    if (levels == list.end() || !levels->is_array())
        throw Problem(listFile.string() + ": \"levels\" is not a list");

    rm::ModifyConfig config;
    config.appVersion = *v;
    std::vector<Picture> pictures;
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < levels->size(); i++) {
        const json& entry = (*levels)[i];
        std::string where = listFile.string() + ": level entry " + std::to_string(i + 1);
        if (!entry.is_object()) throw Problem(where + " is not an object");
        rm::ModifyItem item;
        if (entry.contains("number")) {
            int n = IntField(entry, "number", where);
            if (n < 1) throw Problem(where + ": \"number\" must be 1 or more");
            item.Package = (n - 1) / kLevelsPerPackage + 1;
            item.Level = (n - 1) % kLevelsPerPackage + 1;
        } else {
            item.Package = IntField(entry, "package", where);
            item.Level = IntField(entry, "level", where);
            if (item.Package < 1 || item.Level < 1 || item.Level > kLevelsPerPackage)
                throw Problem(where + ": \"package\" must be 1 or more and \"level\" 1 to " +
                              std::to_string(kLevelsPerPackage));
        }
        where += " (package " + std::to_string(item.Package) + ", level " + std::to_string(item.Level) + ")";
        if (!seen.insert({item.Package, item.Level}).second) throw Problem(where + " is listed twice");
        item.version = IntField(entry, "version", where);
        if (item.version < 1) throw Problem(where + ": \"version\" must be 1 or more");

        auto languages = entry.find("languages");
        if (languages == entry.end() || !languages->is_object() || languages->empty())
            throw Problem(where + ": \"languages\" must name at least one language");
        item.ModifyLang.clear();
        // In the records' order, so the output does not depend on how the list was written.
        for (std::string_view lang : rm::WordItem::kLanguages) {
            auto it = languages->find(std::string(lang));
            if (it == languages->end()) continue;
            std::string at = where + ", " + std::string(lang);
            if (!it->is_object()) throw Problem(at + " is not an object");
            rm::LevelData d;
            d.word = TextField(*it, "word", at);
            d.left = TextField(*it, "left", at);
            d.right = TextField(*it, "right", at);
            if (d.word.empty()) throw Problem(at + ": \"word\" is empty");
            std::string picture = TextField(*it, "picture", at);
            if (picture.empty()) throw Problem(at + ": \"picture\" is missing");
            fs::path source =
                fs::path(picture).is_absolute() ? fs::path(picture) : listFile.parent_path() / picture;
            std::string bytes = ReadFile(source, kMaxPicture);
            if (!engine::WebP::Decode(bytes))
                throw Problem(at + ": " + source.string() + " is not a WebP picture");
            d.textureID = std::to_string(item.Package) + "-" + std::to_string(item.Level) + "_" +
                          std::string(lang) + "_v" + std::to_string(item.version);
            item.WordItem.SetData(d, lang);
            item.ModifyLang.emplace_back(lang);
            pictures.push_back({source, d.textureID});
        }
        for (const auto& [lang, value] : languages->items())
            if (!item.WordItem.GetData(lang))
                throw Problem(where + ": \"" + lang + "\" is not a language the game takes corrections for");
        config.ModifyList.push_back(std::move(item));
    }

    fs::path folder = out / appVersion;
    ReplaceFolder(folder, [&](const fs::path& staging) {
        for (const Picture& p : pictures) fs::copy_file(p.source, staging / (p.textureID + ".webp"));
        if (!engine::Files::WriteAtomic(staging / "ServerConfig", rm::ToDocument(config)))
            throw Problem("cannot write " + (staging / "ServerConfig").string());
    });
    std::cout << "publish levels: " << config.ModifyList.size() << " levels, " << pictures.size()
              << " pictures in " << folder.string() << "\n";
    return 0;
}

}  // namespace publish
