#include "game/boot/GameData.h"

#include <algorithm>
#include <charconv>
#include <future>
#include <map>
#include <memory>

#include "engine/app/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "game/analytics/AnalyticsInit.h"
#include "game/analytics/FlurryMsg.h"
#include "game/analytics/FlurryNetwork.h"
#include "game/boot/CSVReader.h"
#include "game/boot/LevelRecords.h"
#include "game/boot/LevelXml.h"
#include "game/boot/PingRequest.h"
#include "game/boot/TextJiami.h"
#include "game/experiments/Experiments.h"
#include "game/experiments/PolicyManager.h"
#include "game/i18n/LanguageService.h"
#include "game/profile/MPrefs.h"
#include "game/profile/PlayerKeyManager.h"
#include "game/themes/Themes.h"
#include "sdk/SimulatedAd.h"

namespace emblemix {

using engine::Log;


// The reader is added before GameData so that Awake finds it with GetComponent; Awake adds one
// itself when the object was put together without it.
GameData* GameData::Ensure() {
    if (instance && !instance->IsDestroyed()) return instance;
    auto* go = engine::GameObject::Create("GameData");
    go->AddComponent<RiddlesReader>();
    return go->AddComponent<GameData>();
}

void GameData::Awake() {
    if (!engine::ClaimSingleton(instance, this, engine::SingletonRule::Persistent)) return;
    if (engine::Application::isTestMode()) TestMode = true;
    LevelRecords::InstallCount();
    riddles = GetComponent<RiddlesReader>();
    if (!riddles) riddles = gameObject()->AddComponent<RiddlesReader>();
    // The phone build also switched multi-touch off, kept running in the background and
    // kept the screen awake; the desktop loop always runs and has no screen sleep.
    // Readiness of the analytics service is asked for first, so early events are held.
    AnalyticsInit::Ensure();
    // The region plans follow the network country on every start.
    PolicyManager::InitPolicy();
    InitData();
    installDays = InstallDays();
    LoadLocalization();
}

void GameData::Start() {
    if (instance != this) return;
    Invoke([] { RunNetworkChecks(); }, 0.1f);
    if (riddles) {
        riddles->ReadRiddlesDic();
        riddles->ReadPictureRiddles();
    }
}

void GameData::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

// Reports on losing focus, not on regaining it, and only from the claimed instance, so a duplicate
// object adds no second report.
void GameData::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus && instance == this) ReportCoinBalance();
}

void GameData::InitData() {
    if (!MPrefs::HasKey(PlayerKeyManager::coin)) {
        // The desktop's language when the settings offer it (it has levels), else English.
        std::string device = engine::Platform::DeviceLanguage();
        std::string chosen = LevelRecords::IsOffered(device) ? device : "English";
        MPrefs::SetLanguage(chosen);
        MPrefs::SetString("InstallLanguage", chosen);
        MPrefs::SetString("StartVersion", AppVersion());
        MPrefs::SetString("InstallTime", engine::Clock::Now().ToString("MM/dd/yyyy HH:mm:ss"));
        SetThemeForNewPlayer(1);
        Invoke([this] { OnNewPlayer(); }, engine::Time::deltaTime() / 2);
    } else {
        if (!MPrefs::HasKey(PlayerKeyManager::LANGUAGE)) MPrefs::SetLanguage("English");
        Invoke([] { test(); }, 1.0f);
    }
    auto ensure = [](std::string_view key, int value) {
        if (!MPrefs::HasKey(key)) MPrefs::SetInt(key, value);
    };
    ensure(PlayerKeyManager::BONUS_COUNT, 0);
    for (const std::string& l : language) ensure(l + "Level", 1);
    ensure(PlayerKeyManager::coin, 0);
    ensure(PlayerKeyManager::sound, 1);
    ensure(PlayerKeyManager::music, 1);
    ensure(PlayerKeyManager::tutorialstep, 1);
}

void GameData::test() {
    // The stored level as its getter clamps it (to the table's levels + 1), never the raw
    // value: a damaged store holding 2147483647 would otherwise keep this loop going for
    // ever. The table may not be read yet this early in the start.
    if (CSVReader::LeveldataList->empty()) CSVReader::GetData();
    int last = GameDataStore::level("English");
    int moved = 0;
    for (int i = 1; i <= last; i++) {
        std::string oldKey = "RatedLevel_" + std::to_string(i);
        std::string newKey = "English_RatedLevel_" + std::to_string(i);
        if (MPrefs::HasKey(oldKey)) {
            MPrefs::SetInt(newKey, MPrefs::GetInt(oldKey));
            MPrefs::DeleteKey(oldKey);
            moved++;
        } else if (MPrefs::HasKey(newKey)) {
            break;  // migrated before
        }
    }
    if (moved) Log::Infof("rating keys migrated: ", moved);
}

void GameData::OnNewPlayer() {
    Log::Info("OnNewPlayer");
    InitTest();
}

int GameData::GetLevelCount() {
    return LevelRecords::Count();
}

// Loads, deciphers and parses the whole document for a single number, so a caller that needs the
// count often should keep it.
int GameData::GetLevelCount(const std::string& lang) {
    std::string path = lang == "English" && UseShortKeyLevels() ? "English_ShortKey" : lang;
    pugi::xml_document doc;
    if (!LevelXml::Load(path, doc)) return 0;
    return LevelXml::LevelCount(doc);
}


// The network-country checks belong to the experiments, which every caller shares.
bool GameData::isTestArea(const std::vector<std::string>& areas) { return Experiments::isTestArea(areas); }
bool GameData::isTestArea(const std::string& area) { return Experiments::isTestArea(area); }
std::string GameData::GetISOCountryCode() { return Experiments::GetISOCountryCode(); }

std::shared_ptr<PingRequest> GameData::PingNetAddress(const std::string& address) {
    return PingRequest::Start(address);
}

void GameData::onLanguageChange() {
    Log::Info("reset riddles");
}

Riddle GameData::GetValue(int level) {
    if (!RiddlesReader::single) {
        Log::Warning("GetValue: the riddles are not loaded");
        return {};
    }
    LevelRecord r = LevelRecords::Get(level);
    return {r.question, r.logoWord, r.keylist, r.tip, r.picName2};
}

PictureRiddleValue GameData::GetPictureRiddles(int level) {
    PictureRiddleValue out;
    if (!RiddlesReader::single) {
        Log::Warning("GetPictureRiddles: the picture riddles are not loaded");
        return out;
    }
    // The player's language's riddles (the English ones when it ships none).
    RiddlesReader::single->EnsurePictureLanguage(lang());
    PictureRiddle r = RiddlesReader::single->GetPictureRiddlesData(level, lang());
    out.picture = r.picture;
    Log::Infof("Pic ", out.picture);
    size_t start = 0;
    while (start <= r.answer.size()) {
        size_t space = r.answer.find(' ', start);
        if (space == std::string::npos) space = r.answer.size();
        if (space > start) out.words.push_back(r.answer.substr(start, space - start));
        start = space + 1;
    }
    out.keys = r.key;
    for (const auto& w : out.words) out.answer += w;
    return out;
}

namespace {

// The player's language's own puzzles ("DailyChallenge_Spanish") when the game ships them.
std::string DailyPath() {
    std::string path = "DailyChallenge";
    if (std::string own = path + "_" + GameData::lang();
        GameData::lang() != "English" && engine::Resources::Resolve(own, engine::TextAsset::ResourceExtensions()))
        path = own;
    return path;
}

// The daily documents of the run, parsed once (their text is the resource cache's, which
// never changes within a run), or being parsed on a worker thread.
struct DailyDocuments : engine::Service {
    std::map<std::string, std::shared_future<std::shared_ptr<pugi::xml_document>>> byPath;
};

// Null when the document does not load; LevelXml::Load then says why, on the main thread.
std::shared_ptr<pugi::xml_document> ParseQuietly(const std::string& path) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset || asset->bytes().size() > LevelXml::kMaxBytes) return nullptr;
    std::string text = TextJiami::Decrypt(asset->text());
    auto doc = std::make_shared<pugi::xml_document>();
    if (text.empty() || !doc->load_buffer(text.data(), text.size()) || !doc->document_element()) return nullptr;
    return doc;
}

}  // namespace

void GameData::DailyQuestionsAhead() {
    auto& docs = engine::Runtime::Current().Service<DailyDocuments>().byPath;
    std::string path = DailyPath();
    if (!docs.count(path)) docs[path] = std::async(std::launch::async, ParseQuietly, path).share();
}

std::optional<DailyQuestion> GameData::GetDailyQuestion(int index) {
    std::string path = DailyPath();
    auto& docs = engine::Runtime::Current().Service<DailyDocuments>().byPath;
    std::shared_ptr<pugi::xml_document> kept;
    if (auto it = docs.find(path); it != docs.end()) kept = it->second.get();
    pugi::xml_document own;
    if (!kept) {
        if (!LevelXml::Load(path, own)) return std::nullopt;
    }
    const pugi::xml_document& doc = kept ? *kept : own;
    pugi::xml_node node = LevelXml::Level(doc, index);
    if (!node) {
        Log::Warningf("GetDailyQuestion: no Level-", index, " in ", path);
        return std::nullopt;
    }
    DailyQuestion q{LevelXml::ChildText(node, "Question"), LevelXml::ChildText(node, "Answer"),
                    LevelXml::ChildText(node, "Key"), 0};
    std::string id = LevelXml::ChildText(node, "ID");
    auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), q.id);
    if (ec != std::errc() || end != id.data() + id.size()) {
        Log::Warningf("GetDailyQuestion: Level-", index, " has the id \"", id, "\", not a number");
        q.id = 0;
    }
    return q;
}

void GameData::InitTest() { Experiments::InitTest(); }
bool GameData::UseShortKeyLevels() {
    return false;
}
void GameData::SetThemeForNewPlayer(int theme) {
    themes::SetThemeForNewPlayer(theme);
}
void GameData::RunNetworkChecks() { FlurryNetwork::RunChecks(); }
void GameData::LoadLocalization() {
    Language::LanguageService::ReadJsonFiles();
    // The simulated ads and banner speak the player's language: their English texts are
    // keys of the shipped text files, read at the moment an ad shows.
    sdk::SetAdTextTranslator([](const std::string& english) {
        const auto& strings = *Language::LanguageService::Strings;
        auto it = strings.find(english);
        return it == strings.end() ? english : it->second;
    });
}
void GameData::ReportCoinBalance() { FlurryMsg::Report_Coins(); }

}  // namespace emblemix
