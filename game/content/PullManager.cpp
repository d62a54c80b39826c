#include "game/content/PullManager.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "engine/app/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/net/Http.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/res/WebP.h"
#include "game/content/LevelCorrections.h"
#include "game/profile/GameDataStore.h"

namespace fs = std::filesystem;
using engine::Log;

namespace emblemix {

using ResourceModify::LevelData;
using ResourceModify::ModifyConfig;
using ResourceModify::ModifyItem;

namespace {

constexpr long long kDefaultConfigMaxBytes = 1 << 20;
constexpr long long kDefaultPictureMaxBytes = 2 << 20;
// Word-file edits stay in reach of an int and of the file; no level is anywhere near.
constexpr int kMaxPart = 100000;
// Corrections applied together: one write of each word file and of the configuration.
constexpr size_t kBatch = 50;

// A setting that is zero or negative falls back too, so it cannot turn the size limit off.
long long SettingBytes(std::string_view key, long long fallback) {
    int n = engine::Settings::GetInt(key, 0);
    return n > 0 ? n : fallback;
}

float SettingSeconds(std::string_view key, float fallback) {
    std::string text = engine::Settings::Get(key);
    float s = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
    bool whole = ec == std::errc() && end == text.data() + text.size();
    return whole && s > 0 && s <= 600 ? s : fallback;
}

// Gives the named child, adding it at the end when the parent has none, so ReplaceWord can also
// fill entries that lack a field.
pugi::xml_node Child(pugi::xml_node parent, const char* name) {
    pugi::xml_node node = parent.child(name);
    return node ? node : parent.append_child(name);
}

// Runs `work` on a worker thread and ends when it has, frames going on meanwhile. `work`
// owns what it touches (it may outlive the routine's owner by the time it takes).
engine::Routine OnWorker(std::function<void()> work) {
    auto done = std::make_shared<std::future<void>>(std::async(std::launch::async, std::move(work)));
    engine::WaitUntil finished([done] { return done->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    co_await finished;
    done->get();
}

}  // namespace

void RegisterPullSettings() {
    // No server by default: a player who never gets one loses nothing.
    engine::Settings::SetDefault(pull_settings::kUrl, "");
    engine::Settings::SetDefault(pull_settings::kConfigMaxBytes, std::to_string(kDefaultConfigMaxBytes));
    engine::Settings::SetDefault(pull_settings::kPictureMaxBytes, std::to_string(kDefaultPictureMaxBytes));
    engine::Settings::SetDefault(pull_settings::kConfigSeconds, "10");
    engine::Settings::SetDefault(pull_settings::kPictureSeconds, "4");
}


PullManager* PullManager::Ensure() {
    if (instance && !instance->IsDestroyed()) return instance;
    return engine::GameObject::Create("PullManager")->AddComponent<PullManager>();
}

void PullManager::Awake() {
    engine::ClaimSingleton(instance, this, engine::SingletonRule::Persistent);
    // What the pull stores is what the levels show.
    LevelCorrections::Install();
}

void PullManager::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

// Package 2, level 7 in "en" gives "2-7_en.webp". SaveLocalConfig stores and deletes pictures by
// this name, so a change here would orphan the ones already stored.
std::string PullManager::PictureName(int package, int level, const std::string& lang) {
    return std::to_string(package) + "-" + std::to_string(level) + "_" + lang + ".webp";
}

int PullManager::LevelNumber(int package, int level) {
    if (package < 1 || level < 1 || level > kPackageLevels || package > kMaxPart) return 0;
    return (package - 1) * kPackageLevels + level;
}

int PullManager::EarlierLevelNumber(int package, int level) {
    if (package < 0 || level < 1 || package > kMaxPart || level > kMaxPart) return 0;
    return package * 59 + level;
}

void PullManager::Start() {
    if (instance != this || started_) return;
    started_ = true;
    appversion = GameDataStore::AppVersion();
    std::optional<int> v = GameDataStore::VersionNumber(appversion);
    // The version text becomes a folder in the server address, so it must be a plain name as well
    // as a number. Returning here leaves the paths unset and starts no pass.
    if (!v || !ResourceModify::IsSafeName(appversion)) {
        Log::Errorf("PullManager: the app version \"", appversion,
                    "\" names no server folder; no level pull");
        return;
    }
    version_ = *v;
    std::string base = engine::Settings::Get(pull_settings::kUrl);
    if (!base.empty() && !base.starts_with("https://") && !base.starts_with("http://")) {
        Log::Errorf("PullManager: ", pull_settings::kUrl, " \"", base,
                    "\" is not an http:// or https:// address");
        // From here on a bad address counts as no server, and the cached configuration is still
        // used.
        base.clear();
    }
    if (!base.empty() && !base.ends_with("/")) base += "/";
    if (!base.empty()) {
        // With version "1.2" the configuration is read from "1.2/ServerConfig" below the base
        // address, and the pictures from the same folder. Both addresses stay empty without a
        // base, which later steps test to see whether there is a server.
        serveConfigURL = base + appversion + "/ServerConfig";
        serverAssetURL = base + appversion + "/";
    }
    fs::path data = engine::Paths::persistentDataPath();
    innerXmlPath = engine::Paths::streamingAssetsPath();
    localXmlPath = data / "WordFile";
    localWebpPath = data / "ModifyAssets";
    localConfigPath = data / "ModifyConfig";
    cacheConfigURL = data / "ServerConfig";
    tempPath = data / "PullCache";
    std::error_code ec;
    for (const fs::path& folder : {localXmlPath, localWebpPath, tempPath}) {
        // An existing folder is not an error here. A failure is only logged, and the later writes
        // into that folder then fail one by one.
        fs::create_directories(folder, ec);
        if (ec) Log::Errorf("PullManager: cannot make ", folder.string(), ": ", ec.message());
    }
    // On the main thread, unlike the pull's other file work: "AppVersion" is stored here, and
    // what a start stores must not depend on how fast a disk is (the runs are deterministic).
    CopyWordFile();
    InitLocalConfig();
    DownLoadConfig();
}

// The start's file work, by value.
struct PullManager::StartFiles {
    fs::path inner, words, pictures, downloads, config;
    std::vector<std::string> languages;
    int version = 0;
    bool newVersion = false;
    bool allInPlace = true;

    void CopyWordFiles();
    void InitLocalConfig();
};

std::shared_ptr<PullManager::StartFiles> PullManager::MakeStartFiles() const {
    auto files = std::make_shared<StartFiles>();
    files->inner = innerXmlPath;
    files->words = localXmlPath;
    files->pictures = localWebpPath;
    files->downloads = tempPath;
    files->config = localConfigPath;
    files->languages = GameDataStore::language;
    files->version = version_;
    files->newVersion = GameDataStore::VersionChanged();
    return files;
}

void PullManager::StartFiles::CopyWordFiles() {
    // The version is stored only once every copy is in place (by the caller): a start killed
    // between the two copies again at the next start. A copy that went missing later (the
    // player's cleaning, a failed disk) is taken again too, with the corrections already
    // applied to it.
    std::optional<ModifyConfig> applied;
    for (const std::string& lang : languages) {
        fs::path to = words / (lang + ".xml");
        std::error_code ec;
        if (!newVersion && fs::is_regular_file(to, ec)) continue;
        fs::path from = inner / (lang + ".xml");
        std::optional<std::string> bytes = engine::Files::ReadAll(from);
        if (!bytes) {
            Log::Warningf("PullManager: no built-in word file ", from.string());
            continue;
        }
        if (!engine::Files::WriteAtomic(to, *bytes)) {
            allInPlace = false;
            continue;
        }
        if (newVersion) continue;
        Log::Infof("PullManager: the word file ", to.string(), " was missing; copied again");
        if (!applied) {
            applied = ModifyConfig{};
            std::string error;
            if (auto text = engine::Files::ReadAll(config))
                if (auto parsed = ResourceModify::ParseConfig(*text, error); parsed && parsed->appVersion == version)
                    applied = std::move(*parsed);
        }
        std::vector<const ModifyItem*> items;
        for (const ModifyItem& item : applied->ModifyList) items.push_back(&item);
        std::string problem;
        EditWordFileAt(to, lang, items, problem);
        if (!problem.empty()) Log::Warningf("PullManager: ", problem);
    }
}

void PullManager::StartFiles::InitLocalConfig() {
    ModifyConfig empty;
    empty.appVersion = version;
    if (auto text = engine::Files::ReadAll(config)) {
        std::string error;
        if (auto parsed = ResourceModify::ParseConfig(*text, error)) {
            if (parsed->appVersion >= version) return;
            // A new app version: what was applied belongs to the old content, and so do the
            // downloads that never got applied.
            std::error_code ec;
            for (const fs::path& folder : {pictures, downloads}) {
                fs::remove_all(folder, ec);
                fs::create_directories(folder, ec);
            }
        } else {
            Log::Warningf("PullManager: ", config.string(), " is damaged (", error, "); starting afresh");
        }
    }
    Saves(empty, config);
}

void PullManager::CopyWordFile() {
    auto files = MakeStartFiles();
    files->CopyWordFiles();
    if (files->newVersion && files->allInPlace) GameDataStore::IsUpdateVersion();
}

void PullManager::InitLocalConfig() {
    MakeStartFiles()->InitLocalConfig();
}

bool PullManager::Saves(const ModifyConfig& config, const fs::path& path) {
    return engine::Files::WriteAtomic(path, ResourceModify::ToDocument(config));
}

void PullManager::DownLoadConfig() {
    // Version 0 never starts a pass.
    if (version_ == 0) return;
    StartCoroutine(ConfigPass());
}

engine::Routine PullManager::Fetch(std::string url, float limit, long long maxBytes, Fetched& out) {
    std::shared_ptr<engine::HttpRequest> request;
    try {
        // The limit counts real time, in a window and headless alike (where frames run
        // ahead of real time): the request itself ends when it runs out.
        request = engine::HttpRequest::Get(url, limit, maxBytes);
    } catch (const std::exception& e) {
        out.error = e.what();
        co_return;
    }
    // A backstop in case the transfer's own limit is not seen in time.
    double deadline = engine::Http::WallSeconds() + limit + 1;
    engine::WaitUntil answered([request, deadline] {
        request->Poll();
        return request->isDone() || engine::Http::WallSeconds() >= deadline;
    });
    co_await answered;
    std::ostringstream limitStream;
    limitStream << limit;
    std::string limitText = limitStream.str();
    if (!request->isDone()) {
        request->Abort();
        out.error = "no answer within " + limitText + " s";
    } else if (!request->error().empty()) {
        out.error = request->error().find("timeout") != std::string::npos ? "no answer within " + limitText + " s"
                                                                          : request->error();
    } else {
        out.ok = true;
        const auto& bytes = request->bytes();
        out.body.assign(bytes.begin(), bytes.end());
    }
}

engine::Routine PullManager::ConfigPass() {
    pulling_ = true;
    configPasses++;
    std::string text;
    bool fromServer = false;
    if (serveConfigURL.empty()) {
        Log::Info("PullManager: no content server set (levelPullUrl); using the cached configuration");
    } else {
        Fetched fetched;
        co_await Fetch(serveConfigURL, SettingSeconds(pull_settings::kConfigSeconds, kConfigTimeout),
                       SettingBytes(pull_settings::kConfigMaxBytes, kDefaultConfigMaxBytes), fetched);
        if (fetched.ok) {
            text = std::move(fetched.body);
            fromServer = true;
        } else {
            Log::Infof("PullManager: configuration not fetched (", fetched.error, "); using the cached one");
        }
    }
    // Reading and writing documents of many levels takes milliseconds: off the main thread.
    struct Read {
        std::optional<ModifyConfig> server, local;
        std::vector<std::string> problems;
    };
    auto read = std::make_shared<Read>();
    // (Named before it is awaited: GCC 12 frees a lambda's captures twice in a co_await.)
    std::function<void()> work = [read, text = std::move(text), fromServer, cache = cacheConfigURL,
                                  local = localConfigPath] {
        std::string error;
        if (fromServer) {
            read->server = ResourceModify::ParseConfig(text, error);
            if (!read->server) read->problems.push_back("the server's configuration is damaged: " + error);
        } else {
            // The previous pass's cache, else the local configuration (nothing pending). A
            // damaged cache is passed over rather than ending the pull.
            for (const fs::path& file : {cache, local}) {
                auto cached = engine::Files::ReadAll(file);
                if (!cached) continue;
                read->server = ResourceModify::ParseConfig(*cached, error);
                if (read->server) break;
                read->problems.push_back(file.string() + " is damaged: " + error);
            }
        }
        if (read->server) Saves(*read->server, cache);
        if (auto bytes = engine::Files::ReadAll(local)) read->local = ResourceModify::ParseConfig(*bytes, error);
    };
    co_await OnWorker(std::move(work));
    for (const std::string& problem : read->problems) Log::Warningf("PullManager: ", problem);
    if (!read->server) {
        Log::Info("PullManager: no configuration is available");
        pulling_ = false;
        co_return;
    }
    serverConfig = std::move(*read->server);
    localRead_ = std::move(read->local);
    DownloadWebpAsset();
    if (serveConfigURL.empty()) pulling_ = false;  // nothing can change without a server
}

void PullManager::GetModifyList() {
    ModifyList.clear();
    localConfig = ModifyConfig{};
    if (localRead_) {
        localConfig = std::move(*localRead_);  // read by the pass just now
        localRead_.reset();
    } else if (auto text = engine::Files::ReadAll(localConfigPath)) {
        std::string error;
        if (auto config = ResourceModify::ParseConfig(*text, error)) localConfig = std::move(*config);
    }
    if (serverConfig.appVersion != localConfig.appVersion) {
        Log::Infof("PullManager: the configuration is for version ", serverConfig.appVersion, ", not ",
                   localConfig.appVersion, "; nothing to fetch");
    } else {
        for (const ModifyItem& item : serverConfig.ModifyList) {
            const ModifyItem* local = localConfig.GetModifyItemFromLocal(item);
            if (!local || local->version < item.version) ModifyList.push_back(item);
        }
    }
    ModifyCount = static_cast<int>(ModifyList.size());
}

void PullManager::DownloadWebpAsset() {
    GetModifyList();
    if (serveConfigURL.empty()) {
        // Without a server nothing can be fetched; what is pending stays for a later start.
        isAllModified = ModifyCount <= 0 && !localConfig.ModifyList.empty();
        return;
    }
    PullWebpAssets();
}

void PullManager::PullWebpAssets() {
    StartCoroutine(PicturePass());
}

std::string PullManager::Unsafe(const ModifyItem& item) {
    if (LevelNumber(item.Package, item.Level) == 0)
        return "package " + std::to_string(item.Package) + ", level " + std::to_string(item.Level) +
               " names no level (packages count from 1 and hold " + std::to_string(kPackageLevels) + " levels)";
    for (const std::string& lang : item.ModifyLang) {
        const LevelData* d = item.WordItem.GetData(lang);
        if (!d) return "\"" + engine::Utf8::Escape(lang) + "\" is not a language of the records";
        if (!ResourceModify::IsSafeName(d->textureID))
            return "the picture name \"" + engine::Utf8::Escape(d->textureID) + "\" of " + lang +
                   " is not a plain file name";
        if (!engine::Utf8::IsValid(d->word) || !engine::Utf8::IsValid(d->left) ||
            !engine::Utf8::IsValid(d->right))
            return "the texts of " + lang + " are not UTF-8";
    }
    return "";
}

engine::Routine PullManager::PicturePass() {
    pulling_ = true;
    long long maxBytes = SettingBytes(pull_settings::kPictureMaxBytes, kDefaultPictureMaxBytes);
    float pictureLimit = SettingSeconds(pull_settings::kPictureSeconds, kPictureTimeout);
    std::vector<ModifyItem> pending = ModifyList;
    for (const ModifyItem& item : pending) {
        std::string tag = std::to_string(item.Package) + "-" + std::to_string(item.Level);
        if (std::string why = Unsafe(item); !why.empty()) {
            Log::Warningf("PullManager: level ", tag, " skipped: ", why);
            continue;
        }
        size_t expected = item.ModifyLang.size();
        size_t received = 0;
        for (const std::string& lang : item.ModifyLang) {
            const std::string& id = item.WordItem.GetData(lang)->textureID;
            Fetched fetched;
            co_await Fetch(serverAssetURL + id + ".webp", pictureLimit, maxBytes, fetched);
            if (fetched.ok) {
                // Decoded off the main thread (a picture costs milliseconds), frames going on.
                auto body = std::make_shared<std::string>(std::move(fetched.body));
                auto decodes = std::make_shared<bool>(false);
                std::function<void()> work = [body, decodes] { *decodes = engine::WebP::Decodes(*body); };
                co_await OnWorker(std::move(work));
                fetched.body = std::move(*body);
                if (!*decodes) {
                    fetched.ok = false;
                    fetched.error = "not a WebP picture";
                }
            }
            if (!fetched.ok) {
                Log::Infof("Assets load failed :<p-l> ", tag, " (", id, ".webp: ", fetched.error, ")");
                break;
            }
            // Flushed with its batch (ApplyReady), not one by one.
            if (!engine::Files::WriteAtomicUnflushed(tempPath / (id + ".webp"), fetched.body)) break;
            received++;
        }
        if (received == expected) {
            ready_.push_back(item);
            if (ready_.size() >= kBatch) co_await ApplyReady();
        }
    }
    co_await ApplyReady();
    if (ModifyCount <= 0 && !localConfig.ModifyList.empty()) {
        isAllModified = true;
        pulling_ = false;
        co_return;
    }
    isAllModified = false;
    if (downloadTimes <= 0) {
        pulling_ = false;
        co_return;
    }
    co_await engine::WaitForSeconds(kPassInterval);
    ContinueDownLoad();
}

void PullManager::ContinueDownLoad() {
    if (downloadTimes > 0) {
        // Lowered before the pass starts, so downloadTimes counts the extra passes: a value of 3
        // allows the first pass and three more.
        downloadTimes--;
        DownLoadConfig();
    } else {
        pulling_ = false;
    }
}

// ---------------------------------------------------------------- applying a batch

namespace {

// Sets the level's element of a word file to a corrected record.
bool ReplaceInDocument(pugi::xml_document& doc, const LevelData& levelData, int number);

}  // namespace

// What applying a batch needs, by value: it runs on a worker thread, frames going on.
struct PullManager::Batch {
    fs::path wordFolder, pictureFolder, downloadFolder, configFile;
    std::vector<std::string> languages;
    std::vector<ModifyItem> items;
    ModifyConfig config;  // what is applied so far

    // Filled in by Apply.
    std::vector<ModifyItem> placed;  // applied and recorded
    bool recorded = false;
    std::vector<std::string> notes;  // log lines, written by the main thread afterwards
    std::vector<std::string> problems;

    void Apply();
    bool EditWordFile(const std::string& lang);
};

bool PullManager::Batch::EditWordFile(const std::string& lang) {
    std::vector<const ModifyItem*> list;
    for (const ModifyItem& item : items) list.push_back(&item);
    std::string problem;
    bool ok = EditWordFileAt(wordFolder / (lang + ".xml"), lang, list, problem);
    if (!problem.empty()) problems.push_back(problem);
    return ok;
}

void PullManager::Batch::Apply() {
    // Every picture of an item must be downloaded, or the item waits for a later pass.
    std::erase_if(items, [&](const ModifyItem& item) {
        for (const std::string& lang : item.ModifyLang) {
            std::error_code ec;
            const std::string& id = item.WordItem.GetData(lang)->textureID;
            if (!fs::is_regular_file(downloadFolder / (id + ".webp"), ec)) {
                problems.push_back("the picture " + id + ".webp is not downloaded; level " +
                                   std::to_string(item.Package) + "-" + std::to_string(item.Level) +
                                   " stays pending");
                return true;
            }
        }
        return false;
    });
    if (items.empty()) return;
    // The word files first, each read and written once for the whole batch. A kill before
    // the configuration below records the batch leaves word files that no longer match
    // what it records, and players then see the built-in levels (never a new picture with
    // an old word); the batch is applied again on the next pass.
    for (const std::string& lang : languages) {
        fs::path file = wordFolder / (lang + ".xml");
        std::error_code ec;
        if (!fs::exists(file, ec)) {
            notes.push_back("XmlFile is null : " + file.string());
            continue;
        }
        EditWordFile(lang);
    }
    // The pictures, each moved into place (or copied, when another level of the batch moved
    // the same download already).
    std::map<std::string, fs::path> movedTo;
    for (const ModifyItem& item : items) {
        bool ok = true;
        for (const std::string& lang : item.ModifyLang) {
            const std::string& id = item.WordItem.GetData(lang)->textureID;
            fs::path from = downloadFolder / (id + ".webp");
            fs::path to = pictureFolder / PictureName(item.Package, item.Level, lang);
            bool placedOne = false;
            if (::rename(from.c_str(), to.c_str()) == 0) {
                movedTo[id] = to;
                placedOne = true;
            } else if (auto earlier = movedTo.find(id); earlier != movedTo.end()) {
                placedOne = engine::Files::PlaceCopy(earlier->second, to);
            }
            if (!placedOne) {
                problems.push_back("the picture " + id + ".webp could not be stored; level " +
                                   std::to_string(item.Package) + "-" + std::to_string(item.Level) +
                                   " stays pending");
                ok = false;
                break;
            }
        }
        if (!ok) continue;
        if (const ModifyItem* earlier = config.GetModifyItemFromLocal(item)) {
            for (const std::string& lang : earlier->ModifyLang) {
                if (item.IsContainLanguage(lang) || !item.WordItem.GetData(lang)) continue;
                std::error_code ec;
                fs::remove(pictureFolder / PictureName(item.Package, item.Level, lang), ec);
            }
        }
        placed.push_back(item);
    }
    if (placed.empty()) return;
    // The downloads were written unflushed: one flush of the file system for the batch puts
    // them, and their new names, on disk before anything records them.
    engine::Files::SyncFileSystem(pictureFolder);
    // Recorded once everything is in place: one write of the configuration per batch.
    for (const ModifyItem& item : placed) config.Replace(item.Package, item.Level, item);
    recorded = Saves(config, configFile);
    if (!recorded) problems.push_back("the applied levels could not be recorded; they stay pending");
    // Applied: the downloads have done their work (a later version has pictures of its own).
    for (const ModifyItem& item : placed)
        for (const std::string& lang : item.ModifyLang) {
            std::error_code ec;
            fs::remove(downloadFolder / (item.WordItem.GetData(lang)->textureID + ".webp"), ec);
        }
}

std::unique_ptr<PullManager::Batch> PullManager::TakeReady() {
    if (ready_.empty()) return nullptr;
    auto batch = std::make_unique<Batch>();
    batch->wordFolder = localXmlPath;
    batch->pictureFolder = localWebpPath;
    batch->downloadFolder = tempPath;
    batch->configFile = localConfigPath;
    batch->languages = GameDataStore::language;
    batch->items = std::move(ready_);
    ready_.clear();
    batch->config = localConfig;
    return batch;
}

void PullManager::Applied(Batch& batch) {
    for (const std::string& note : batch.notes) Log::Info(note);
    for (const std::string& problem : batch.problems) Log::Errorf("PullManager: ", problem);
    LevelCorrections::Forget();  // the levels read from now on are the corrected ones
    if (!batch.recorded) return;
    localConfig = std::move(batch.config);
    ModifyCount -= static_cast<int>(batch.placed.size());
}

void PullManager::SaveLocalConfig(const ModifyItem& item) {
    ready_.push_back(item);
    if (auto batch = TakeReady()) {
        batch->Apply();
        Applied(*batch);
    }
}

engine::Routine PullManager::ApplyReady() {
    std::shared_ptr<Batch> batch = TakeReady();
    if (!batch) co_return;
    // File work and its flushes take their time on a busy disk: off the main thread, which
    // only waits for the outcome.
    std::function<void()> work = [batch] { batch->Apply(); };
    co_await OnWorker(std::move(work));
    Applied(*batch);
}

void PullManager::SaveXml(const std::string& lang, const ModifyItem& item) {
    EditWordFile(lang, {&item});
}

namespace {

bool ReplaceInDocument(pugi::xml_document& doc, const LevelData& levelData, int number) {
    std::string name = "Level-" + std::to_string(number);
    pugi::xml_node level = number > 0 ? doc.document_element().child(name.c_str()) : pugi::xml_node();
    if (!level) return false;
    Child(level, "Word").text() = levelData.word.c_str();
    Child(level, "Left").text() = levelData.left.c_str();
    Child(level, "Right").text() = levelData.right.c_str();
    Child(level, "ID").text() = levelData.textureID.c_str();
    // The keyboard starts with the answer's letters: swap them for the new word's (its
    // letters only; the spaces between words are no tiles).
    std::string letters;
    for (char c : levelData.word)
        if (c != ' ') letters += c;
    pugi::xml_node keyNode = Child(level, "Key");
    std::string key = keyNode.text().get();
    std::string old = engine::Utf8::Prefix(key, engine::Utf8::GraphemeCount(letters));
    if (!old.empty()) {
        std::string out;
        for (size_t at = 0;;) {
            size_t hit = key.find(old, at);
            out += key.substr(at, hit == std::string::npos ? std::string::npos : hit - at);
            if (hit == std::string::npos) break;
            out += letters;
            at = hit + old.size();
        }
        keyNode.text() = out.c_str();
    }
    return true;
}

}  // namespace

bool PullManager::EditWordFile(const std::string& lang, const std::vector<const ModifyItem*>& items) {
    std::string problem;
    bool ok = EditWordFileAt(localXmlPath / (lang + ".xml"), lang, items, problem);
    if (!problem.empty()) Log::Warningf("PullManager: ", problem);
    return ok;
}

bool PullManager::EditWordFileAt(const fs::path& file, const std::string& lang,
                                 const std::vector<const ModifyItem*>& items, std::string& problem) {
    pugi::xml_document doc;
    bool loaded = false;
    bool changed = false;
    for (const ModifyItem* item : items) {
        // A correction that does not cover a language leaves that language's word alone; its
        // record is empty and would blank the word.
        if (!item->IsContainLanguage(lang)) continue;
        const LevelData* d = item->WordItem.GetData(lang);
        if (!d || d->word.empty()) continue;
        if (!loaded) {
            auto bytes = engine::Files::ReadAll(file);
            if (!bytes || !doc.load_buffer(bytes->data(), bytes->size())) {
                problem = "the word file " + file.string() + " cannot be read";
                return false;
            }
            loaded = true;
        }
        int number = LevelNumber(item->Package, item->Level);
        if (!ReplaceInDocument(doc, *d, number)) {
            problem += (problem.empty() ? "" : "; ") + std::string("the word file ") + file.string() +
                       " has no level " + std::to_string(number) + " (package " + std::to_string(item->Package) +
                       ", level " + std::to_string(item->Level) + ")";
            continue;
        }
        changed = true;
    }
    if (!changed) return loaded || items.empty();
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return engine::Files::WriteAtomic(file, text.str());
}

bool PullManager::ReplaceWord(const std::string& lang, const LevelData& levelData, int p, int l) {
    ModifyItem item;
    item.Package = p;
    item.Level = l;
    item.ModifyLang = {lang};
    item.WordItem.SetData(levelData, lang);
    return EditWordFile(lang, {&item});
}

}  // namespace emblemix
