// publish promo: the promotion server's folder, from a promotion list.
//
// The list is a JSON file:
//   {
//     "minPushCount": 1, "PushMode_random": false, "PushMode_Install": false,
//     "PanelSetting": {"PanelWidth": 1080, "PanelHeight": 150, "ItemWidth": 150, ...},   optional
//     "apps": [
//       {"packageName": "com.example.words", "title": "Words", "picture": "words.png",
//        "PushMode_Install": false},
//       ...
//     ]
//   }
// Pictures are PNG or WebP files, relative to the list's folder. The output is
//   OUT/WordServer/CrossPromote_Quillory/PushConfig      the configuration the game fetches
//   OUT/WordServer/CrossPromote_Quillory/<packageName>   one tile bundle per app
// and the folder is replaced whole, so a game never reads a configuration whose tiles are not
// there.
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/res/Files.h"
#include "game/promo/PushConfig.h"
#include "game/promo/PushManager.h"
#include "tools/publish/Publish.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace publish {

namespace {
constexpr std::uintmax_t kMaxList = 1u << 20;
constexpr std::uintmax_t kMaxPicture = 4u << 20;
}  // namespace

fs::path PromoFolder(const fs::path& out) {
    // The game's path ends in '/', which a folder to replace must not.
    std::string path = emblemix::PushUtil::PushManager::kServerPath;
    while (!path.empty() && path.back() == '/') path.pop_back();
    return out / path;
}

void PublishPromo(const fs::path& listFile, const fs::path& out) {
    using emblemix::Server::Data::PushConfig;
    using emblemix::Server::Data::PushItem;
    json list = json::parse(ReadFile(listFile, kMaxList), nullptr, false);
    if (!list.is_object() || !list.contains("apps") || !list["apps"].is_array())
        throw Problem(listFile.string() + ": not a promotion list (a JSON object with an \"apps\" array)");
    // The configuration's members read as the game reads them, so both agree on each.
    json members = list;
    members.erase("apps");
    auto config = PushConfig::Parse(members.dump(), 1);
    if (!config) throw Problem(listFile.string() + ": the configuration members are not valid");

    // Everything is built and checked before the first file is written.
    std::vector<std::pair<std::string, std::string>> bundles;
    std::set<std::string> seen;
    for (const json& app : list["apps"]) {
        std::string pkg = app.is_object() ? app.value("packageName", "") : "";
        std::string where = listFile.string() + ": app \"" + pkg + "\"";
        if (!emblemix::PushUtil::IsSafeName(pkg))
            throw Problem(where + ": the package name must be letters, digits, '.', '_' and '-' (no \"..\")");
        if (!seen.insert(pkg).second) throw Problem(where + ": listed twice");
        std::string picture = app.value("picture", "");
        if (picture.empty()) throw Problem(where + ": no \"picture\"");
        std::string bytes = ReadFile(listFile.parent_path() / picture, kMaxPicture);
        auto bundle = emblemix::PushUtil::tilebundle::Build(pkg, app.value("title", pkg), bytes);
        if (!bundle) throw Problem(where + ": " + picture + " is not a PNG or WebP picture that decodes");
        PushItem item;
        item.packageName = pkg;
        item.assetSize = static_cast<long long>(bundle->size());
        item.PushMode_Install = app.value("PushMode_Install", false);
        config->PushList.push_back(item);
        bundles.emplace_back(pkg, std::move(*bundle));
    }

    ReplaceFolder(PromoFolder(out), [&](const fs::path& staging) {
        for (const auto& [pkg, bytes] : bundles)
            if (!engine::Files::WriteAtomic(staging / pkg, bytes))
                throw Problem("cannot write " + (staging / pkg).string());
        if (!engine::Files::WriteAtomic(staging / emblemix::PushUtil::PushManager::kConfigName,
                                        config->ToJson()))
            throw Problem("cannot write the configuration in " + staging.string());
    });
}

int RunPromo(const Args& args) {
    fs::path out = args.Need("--out");
    PublishPromo(args.Need("--list"), out);
    std::cout << "publish promo: wrote " << PromoFolder(out).string() << "\n";
    return 0;
}

}  // namespace publish
