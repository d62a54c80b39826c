/*
 * Finds out which levels changed between the app version last seen and the running one, and marks
 * those the player has already solved. Awake loads the list, either from a saved file or, after a
 * version change, from the change lists shipped as resources; Start then gives the solved ones the
 * rating -1. The level select shows that rating and the per-package flags written here as update
 * tags. RemoveLevel takes a level off the list and saves what is left, so its mark does not return
 * at the next start.
 */
#include "game/content/LevelUpdating.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "game/boot/GameData.h"
#include "game/boot/LevelRecords.h"
#include "game/profile/GameDataStore.h"
#include "game/profile/MPrefs.h"

namespace fs = std::filesystem;
using engine::Log;

namespace emblemix {


namespace {

constexpr int kPackageSize = 50;
// A list file is a few numbers; anything far larger is not one.
constexpr std::uintmax_t kMaxListFile = 1 << 20;

// The highest level reached in `lang`: the profile's own check for the current language.
int LevelOf(const std::string& lang) {
    return lang == GameDataStore::lang() ? GameDataStore::level() : MPrefs::GetInt(lang + "Level", 1);
}

}  // namespace

// A destroyed instance counts as none, so a new object is made in its place.
LevelUpdating* LevelUpdating::Ensure() {
    if (instance && !instance->IsDestroyed()) return instance;
    return engine::GameObject::Create("LevelUpdating")->AddComponent<LevelUpdating>();
}

// An object that does not win the singleton claim stops here and leaves the shared list alone;
// Start makes the same check before it marks ratings.
void LevelUpdating::Awake() {
    if (!engine::ClaimSingleton(instance, this, engine::SingletonRule::Persistent)) return;
    new_levels = ReadUpdating();
}

void LevelUpdating::Start() {
    if (instance == this) SetUpdatedLevel();
}

void LevelUpdating::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

// The version is part of the name, so a list saved under another version is not picked up.
fs::path LevelUpdating::ListFile(const std::string& lang, const std::string& version) {
    return engine::Paths::persistentDataPath() / (lang + "_newLevel_" + version + ".new");
}

// A file that cannot be read gives an empty list without a warning, as a version without changes
// saves none; only unreadable content is logged.
std::vector<int> LevelUpdating::ReadList(const std::string& lang, const std::string& version) {
    auto text = engine::Files::ReadAll(ListFile(lang, version), kMaxListFile);
    if (!text) return {};
    auto list = ParseListFile(*text);
    if (!list) {
        Log::Warningf("LevelUpdating: ", ListFile(lang, version).string(), " is damaged; no changed levels");
        return {};
    }
    return *list;
}

std::optional<std::vector<int>> LevelUpdating::ParseListFile(std::string_view text) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which is not an object
    // and so fails the next test.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("list") || !j["list"].is_array()) return std::nullopt;
    std::vector<int> list;
    for (const auto& n : j["list"])
        if (n.is_number_integer()) list.push_back(n.get<int>());
    return list;
}

// Expects one level number per line. Nothing is returned when the first line is empty, whereas a
// text with only bad lines yields an empty list, which the caller still saves.
std::optional<std::vector<int>> LevelUpdating::ParseChangeList(std::string_view text, const std::string& lang) {
    std::vector<std::string_view> lines;
    // The <= lets an empty text produce one empty line, and "12\n57\n" produce "12", "57" and "".
    for (size_t at = 0; at <= text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (lines.empty() || lines.front().empty() || lines.front() == "\r") return std::nullopt;
    std::vector<int> parsed;
    for (std::string_view line : lines) {
        // Spaces and a Windows line end around a number are fine, as for any number parser.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty()) continue;  // the newline after the last number
        int n = 0;
        auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), n);
        // The whole line has to be used up: "12a" parses as 12 but stops before the "a", so it is
        // logged and skipped.
        if (ec != std::errc() || end != line.data() + line.size()) {
            Log::Warningf("LevelUpdating: not a level number: \"", line, "\" in the change list of ", lang);
            continue;
        }
        parsed.push_back(n);
    }
    return parsed;
}

void LevelUpdating::SaveList(const std::vector<int>& newlevel, const std::string& lang) {
    nlohmann::json j;
    j["list"] = newlevel;
    engine::Files::WriteAtomic(ListFile(lang, GameDataStore::AppVersion()), j.dump());
}

// With the version unchanged, this reads the saved list of the current language. Otherwise it goes
// through the offered languages, saves each one's list and package flags, and returns only the
// current language's levels.
std::vector<int> LevelUpdating::ReadUpdating() {
    std::string version = GameDataStore::AppVersion();
    if (MPrefs::GetString("LevelVersion") == version && MPrefs::HasKey("LevelVersion"))
        return ReadList(GameDataStore::lang(), version);

    // Without a recorded "LevelVersion", "StartVersion" serves as the version to compare from.
    // Going from 1.2 to 1.3, English would look for "updating/NewLevel_English_1.2_1.3".
    std::string old = MPrefs::HasKey("LevelVersion") ? MPrefs::GetString("LevelVersion")
                                                     : MPrefs::GetString("StartVersion");
    std::vector<int> result;
    // Every language that is played keeps its own list of changed levels.
    for (const std::string& lang : LevelRecords::Offered()) {
        std::string name = "updating/NewLevel_" + lang + "_" + old + "_" + version;
        // A version without changes ships no list for it: not worth a warning.
        if (!engine::Resources::Resolve(name, engine::TextAsset::ResourceExtensions())) continue;
        auto asset = engine::Resources::Load<engine::TextAsset>(name);
        if (!asset) continue;
        std::optional<std::vector<int>> list = ParseChangeList(asset->text(), lang);
        if (!list) {
            Log::Infof("LevelUpdating: the change list of ", lang, " from ", old, " is empty");
            continue;
        }
        const std::vector<int>& parsed = *list;
        SaveList(parsed, lang);
        int count = GameData::GetLevelCount(lang);
        int below = LevelOf(lang);
        // The 0 is written as well, so a flag left from an earlier update goes out when this one
        // changes nothing solved in that package.
        for (int p = 1; p <= (count - 1) / kPackageSize + 1; p++) {
            bool updated = PackageHasSolved(p, parsed, below);
            if (updated) Log::Infof("LevelUpdating: ", lang, " page ", p, " is updated");
            MPrefs::SetInt(lang + "_UpdatePage_" + std::to_string(p), updated ? 1 : 0);
        }
        if (lang == GameDataStore::lang()) result.insert(result.end(), parsed.begin(), parsed.end());
    }
    // Stored after the loop, so a run that ends partway through does the work again next time; the
    // lists are written whole, so repeating it adds no duplicates.
    MPrefs::SetString("LevelVersion", version);
    return result;
}

// Runs at each start and replaces whatever rating a listed level had. Levels not yet solved are
// passed over, having nothing to revisit.
void LevelUpdating::SetUpdatedLevel() {
    int current = GameDataStore::level();
    for (int level : new_levels) {
        if (level >= current) continue;
        GameDataStore::SetRated(level, -1);
        Log::Infof("LevelUpdating: level ", level, " is updated");
    }
}

// Package 2 covers 51 to 100. With below = 80, a changed level 75 counts, while 85 is unsolved and
// 49 belongs to package 1.
bool LevelUpdating::PackageHasSolved(int pack, const std::vector<int>& levels, int below) {
    return std::any_of(levels.begin(), levels.end(), [&](int x) {
        return x > kPackageSize * pack - kPackageSize && x <= kPackageSize * pack && x < below;
    });
}

bool LevelUpdating::isPackageUpdated(int pack, const std::vector<int>& levels) {
    return PackageHasSolved(pack, levels, GameDataStore::level());
}

bool LevelUpdating::isPackageUpdated(int pack) {
    return isPackageUpdated(pack, new_levels);
}

void LevelUpdating::RemoveLevel(int level) {
    auto it = std::find(new_levels->begin(), new_levels->end(), level);
    if (it == new_levels->end()) return;
    // Only the -1 mark is deleted; a like or dislike given since then stays.
    if (GameDataStore::HasRated(level) && GameDataStore::GetRated(level) == -1)
        GameDataStore::DeleteRated(level);
    new_levels->erase(it);
    SaveList(new_levels, GameDataStore::lang());
}

}  // namespace emblemix
