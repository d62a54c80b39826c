/*
 * Loads the promotion's configuration and tiles, and shows them as a strip on a canvas of the
 * active scene. LoadConfig finds the text on the server, in the cache file or among the resources;
 * ApplyConfig derives the geometry and install states from it, and the tiles reach assetDic by way
 * of the files in AssetFolder. Separately, OnSceneChanged makes an empty panel and Push fills it
 * from whatever assetDic holds by then. The two paths meet in pushConfig, pushCount and
 * isLoadOver. loading_ stays set until a load has ended, so two loads do not overlap.
 */
#include "game/promo/PushManager.h"

#include <algorithm>
#include <system_error>

#include "engine/app/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Singleton.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/FlurryReport.h"
#include "game/profile/MPrefs.h"
#include "game/promo/PushPanelCtrl.h"

using namespace engine;

namespace emblemix::PushUtil {



// The fields are static, so they outlast any one PushManager and keep the last geometry until
// CopyGeometry or this sets them again.
void PanelSettingData::Reset() {
    DesignSize = {150, 150};
    sizeMode = SizeMode::Auto;
    PanelSize = {1080, 200};
    CellSize = {150, 150};
    CellSpacing = {20, 0};
    PanelHeight = 150;
}

namespace {

long long MaxConfigBytes() {
    // At least 1, so a setting of zero or below still gives a positive limit.
    return std::max(1, Settings::GetInt("promoConfigMaxBytes", 262144));
}

long long MaxBundleBytes() {
    // Used three times over: as the largest assetSize Parse accepts, and so as the bound on a
    // download, and as the limit for reading a cached tile.
    return std::max(1, Settings::GetInt("promoBundleMaxBytes", 4194304));
}

// Splits at commas, trims blanks and tabs, and drops empty items: "a, ,b" gives "a" and "b".
std::vector<std::string> SplitList(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::string item = list.substr(start, end - start);
        item.erase(0, item.find_first_not_of(" \t"));
        // For an item of blanks the line above has already emptied it; find_last_not_of then
        // returns npos, and npos + 1 wraps to 0, so this erases nothing.
        item.erase(item.find_last_not_of(" \t") + 1);
        if (!item.empty()) out.push_back(item);
        start = end + 1;
    }
    return out;
}

// Percent-encodes everything but the unreserved characters, so a package name stays one
// query value whatever it holds.
std::string QueryEscape(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters twice: isalnum is undefined for negative values, and c >> 4 must
    // stay within 0 to 15 to index `hex`. A slash (0x2F) becomes "%2F".
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// Waits for a request, and drives it too: tests run frames without the main loop that
// otherwise does.
WaitUntil Finished(HttpRequest* r) {
    // The lambda holds a bare pointer, so the caller has to keep the request alive until the wait
    // is over.
    return WaitUntil([r] {
        r->Poll();
        return r->isDone();
    });
}

}  // namespace

// ---------------------------------------------------------------- the desktop's phone services

bool AndroidUtil::IsPackageInstalled(const std::string& package) {
    // The setting is asked first, so an app listed there counts as installed whatever the platform
    // says.
    for (const std::string& p : SplitList(Settings::Get("promoInstalledApps")))
        if (p == package) return true;
    return Platform::IsPackageInstalled(package);
}

std::string AndroidUtil::StorePage(const std::string& package) {
    std::string store = Settings::Get("promoStoreUrl", "https://play.google.com");
    while (!store.empty() && store.back() == '/') store.pop_back();
    // The loop above has removed trailing slashes from the setting, so the path's own slash is the
    // only one at the join.
    return store + "/store/apps/details?id=" + QueryEscape(package);
}

bool AndroidUtil::JumpToGoolge(const std::string& package) {
    return Platform::OpenURL(StorePage(package));
}

// ---------------------------------------------------------------- the cross-promotion object

PushManager* PushManager::Ensure() {
    // A destroyed instance counts as none, and a new object is made in its place.
    if (instance && !instance->IsDestroyed()) return instance;
    return GameObject::Create("PushManager")->AddComponent<PushManager>();
}

std::filesystem::path PushManager::ConfigCacheFile() {
    return Paths::persistentDataPath() / kConfigName;
}

std::filesystem::path PushManager::AssetFolder() {
    return Paths::persistentDataPath() / "PushAsset";
}

void PushManager::Awake() {
    // A second manager that fails to claim the place stops here, without subscribing to scene
    // changes or starting a load.
    if (!ClaimSingleton(instance, this, SingletonRule::Persistent)) return;
    std::string base = Settings::Get("promoUrl");
    if (!base.empty()) {
        // Both URLs are built by plain joining, so the base must end in a slash. With no base they
        // stay empty, and an empty configURL later means there is no server to ask.
        if (base.back() != '/') base += '/';
        serverURL = base + kServerPath;
        configURL = serverURL + kConfigName;
    }
    appPackageName = Settings::Get("appId", "com.emblemix.game");
    // atof gives 0 for text that is no number, and max lifts a negative delay to 0.
    Delay = std::max(0.0f, static_cast<float>(std::atof(Settings::Get("promoDelay", "1").c_str())));
    sceneChangedId_ =
        SceneManager::activeSceneChanged().Add([this](Scene*, Scene* next) { OnSceneChanged(next); });
    StartCoroutine(LoadConfig());
}

void PushManager::OnDestroy() {
    // Only the manager that holds the place has a subscription to remove, so this test must come
    // before ReleaseSingleton gives the place up. The callback captures `this` and must not
    // outlive the object.
    if (instance == this && sceneChangedId_ >= 0 && Runtime::HasCurrent())
        SceneManager::activeSceneChanged().Remove(sceneChangedId_);
    ReleaseSingleton(instance, this);
}

Routine PushManager::LoadConfig() {
    // A second call during a load ends at once. The flag is cleared by ApplyConfig or, after a
    // download, at the end of DownloadBundles.
    if (loading_) co_return;
    loading_ = true;
    std::string text;
    bool downloaded = false;
    if (configURL.empty()) {
        Log::Infof("PushManager: no promotion server (the setting promoUrl is empty)");
    } else {
        // `request` lives in the coroutine's frame, which keeps the object behind `r` alive across
        // the wait.
        auto request = HttpRequest::Get(configURL, kConfigTimeout, MaxConfigBytes());
        HttpRequest* r = request.get();
        WaitUntil done = Finished(r);
        co_await done;
        if (!r->error().empty()) {
            // Parsed here just to judge the answer; ApplyConfig parses the same text again for
            // use.
            Log::Warningf("PushManager: the configuration did not load: ", r->error());
        } else if (!Server::Data::PushConfig::Parse(r->text(), MaxBundleBytes())) {
            // Kept out of the cache, so a bad answer never replaces a good copy.
            Log::Warningf("PushManager: the server's configuration is not one");
        } else {
            text = r->text();
            downloaded = true;
            // A failed write costs the cached copy only: the downloaded text is still applied in
            // this run.
            if (!Files::WriteAtomic(ConfigCacheFile(), text))
                Log::Errorf("File Write error:", " cannot write ", ConfigCacheFile().string());
        }
    }
    if (!downloaded) {
        std::error_code ec;
        // The cache file comes before the built-in configuration, which is looked up only when no
        // such file exists. If neither gives text, ApplyConfig gets an empty string and treats it
        // as no configuration.
        if (std::filesystem::is_regular_file(ConfigCacheFile(), ec)) {
            if (auto cached = Files::ReadAll(ConfigCacheFile(), MaxConfigBytes())) text = std::move(*cached);
        } else if (auto builtIn = Resources::Load<TextAsset>(resourceURL)) {
            text = std::string(builtIn->text());
        }
    }
    ApplyConfig(std::move(text), downloaded);
}

void PushManager::ApplyConfig(std::string text, bool downloaded) {
    // The old configuration goes first, so after a failed parse Push finds none and shows nothing.
    pushConfig.reset();
    if (!text.empty()) pushConfig = Server::Data::PushConfig::Parse(text, MaxBundleBytes());
    if (!pushConfig) {
        Log::Infof("PushManager: no promotion configuration");
        // Nothing to show; a server that did not answer is asked again later.
        isAllAssetLoad = false;
        loading_ = false;
        ScheduleRetry();
        return;
    }
    // Must come before CheckInstalled, which counts the list: the game's own entry would otherwise
    // be part of pushCount.
    if (eliminateSelf) {
        std::erase_if(pushConfig->PushList,
                      [this](const Server::Data::PushItem& i) { return i.packageName == appPackageName; });
    }
    CopyGeometry();
    CheckInstalled();
    // Only a configuration fresh from the server leads to downloads. DownloadBundles then clears
    // loading_ and schedules the retry itself, as the other branch does here.
    if (downloaded) {
        StartCoroutine(DownloadBundles());
    } else {
        // The cached bundles are all there is until the server answers.
        isAllAssetLoad = false;
        LoadCachedBundles();
        loading_ = false;
        ScheduleRetry();
    }
}

// Copies the chosen geometry into the static fields that MakeTile reads. Tiles made earlier keep
// the sizes they were built with.
void PushManager::CopyGeometry() {
    PanelSettingData::DesignSize = DesignCellSize;
    PanelSettingData::sizeMode = sizeMode;
    PanelSettingData::PanelHeight = PanelHeight;
    switch (sizeMode) {
        case SizeMode::Auto:
            // Auto derives everything but the panel's width from PanelHeight: a height of 150
            // gives square cells of 150 and gaps of 15.
            PanelSettingData::CellSize = {PanelHeight, PanelHeight};
            PanelSettingData::PanelSize = {PanelSize.x, PanelHeight};
            PanelSettingData::CellSpacing = {PanelHeight * 0.1f, 0};
            break;
        case SizeMode::Custom:
            PanelSettingData::PanelSize = PanelSize;
            PanelSettingData::CellSize = CellSize;
            PanelSettingData::CellSpacing = CellSpacing;
            // Replaces the PanelHeight set above, so that it agrees with the custom panel size.
            PanelSettingData::PanelHeight = PanelSize.y;
            break;
        case SizeMode::Server: {
            // Reads pushConfig without a test, so it must be set before this is called;
            // ApplyConfig returns early when it is not.
            const auto& s = pushConfig->panelSetting;
            PanelSettingData::PanelSize = {s.PanelWidth, s.PanelHeight};
            PanelSettingData::CellSize = {s.ItemWidth, s.ItemHeight};
            PanelSettingData::CellSpacing = {s.SpacingWidth, s.SpaceHeight};
            PanelSettingData::PanelHeight = s.PanelHeight;
            break;
        }
    }
}

// Keeps one integer per app in the profile, under the package name itself: 0 for never looked at,
// 1 for seen while not installed, 2 for installed. A 2 is never lowered here, so an app that was
// removed again still counts as installed.
void PushManager::CheckInstalled() {
    InstalledList.clear();
    for (const auto& item : pushConfig->PushList) {
        const std::string& pkg = item.packageName;
        bool installed = AndroidUtil::IsPackageInstalled(pkg);
        int state = MPrefs::GetInt(pkg, 0);
        if (state == 0) {
            // An app already present at the first look goes straight to 2 without a report, since
            // the promotion did not bring it.
            state = installed ? 2 : 1;
            MPrefs::SetInt(pkg, state);
        } else if (state == 1 && installed) {
            // The step from 1 to 2 is stored, so the install is reported once and not again at the
            // next load.
            state = 2;
            MPrefs::SetInt(pkg, state);
            FlurryReport::PushStateReport(PushInstalled, pkg);
        }
        // Either flag, the one for the whole list or the one for this entry, keeps an installed
        // app in the strip.
        if (state == 2 && !pushConfig->PushMode_Install && !item.PushMode_Install)
            InstalledList.push_back(pkg);
    }
    // What may be shown: 5 entries with 2 of them in InstalledList give 3. Push holds this against
    // minPushCount.
    pushCount = static_cast<int>(pushConfig->PushList.size() - InstalledList.size());
}

Routine PushManager::DownloadBundles() {
    // Starts as success; each failure below clears it, and ScheduleRetry reads it at the end.
    isAllAssetLoad = true;
    std::error_code ec;
    std::filesystem::create_directories(AssetFolder(), ec);
    std::map<std::string, std::uintmax_t> cached;
    // With `ec` a folder that cannot be read gives an empty loop instead of an exception. A size
    // that cannot be read comes back as the largest value, which matches no assetSize, so that
    // tile is fetched again.
    for (const auto& entry : std::filesystem::directory_iterator(AssetFolder(), ec))
        if (entry.is_regular_file(ec)) cached[entry.path().filename().string()] = entry.file_size(ec);
    // A copy: the list may be replaced while a download waits.
    const std::vector<Server::Data::PushItem> list = pushConfig->PushList;
    for (const auto& item : list) {
        auto hit = cached.find(item.packageName);
        // The size alone decides whether a cached tile is current; its content is checked when
        // LoadCachedBundles reads it.
        if (hit != cached.end() && static_cast<long long>(hit->second) == item.assetSize) continue;
        Log::Infof("PushManager: downloading the tile of ", item.packageName);
        // A body longer than announced fails the request before it is all read.
        auto request = HttpRequest::Get(serverURL + item.packageName, kBundleTimeout, item.assetSize);
        HttpRequest* r = request.get();
        WaitUntil done = Finished(r);
        co_await done;
        if (!r->error().empty()) {
            Log::Warningf("PushManager: the tile of ", item.packageName, " did not load: ", r->error());
            isAllAssetLoad = false;
            continue;
        }
        std::string bytes = r->text();
        // The request's limit stops a body that is too long; this also catches one that is too
        // short.
        if (static_cast<long long>(bytes.size()) != item.assetSize) {
            Log::Warningf("PushManager: the tile of ", item.packageName, " has ", bytes.size(),
                          " bytes, not the announced ", item.assetSize);
            isAllAssetLoad = false;
            continue;
        }
        // Read takes its bytes by value, so `bytes` is still whole for the write below. Checking
        // before writing keeps a bad bundle from replacing a good file.
        if (!tilebundle::Read(bytes, item.packageName)) {
            isAllAssetLoad = false;
            continue;
        }
        // The package name becomes a file name here, which holds because Parse lets only names
        // through that pass IsSafeName.
        if (!Files::WriteAtomic(AssetFolder() / item.packageName, bytes)) {
            Log::Errorf("File Write error:", " cannot write the tile of ", item.packageName);
            isAllAssetLoad = false;
            continue;
        }
        Log::Infof("PushManager: stored the tile of ", item.packageName);
    }
    // Runs after failures too: a tile whose download failed may still have an earlier file in the
    // folder, and that one is used.
    LoadCachedBundles();
    loading_ = false;
    ScheduleRetry();
}

void PushManager::LoadCachedBundles() {
    if (pushConfig) {
        for (const auto& item : pushConfig->PushList) {
            // A tile already in memory is kept and its file is not read again, so repeated loads
            // add only what was absent.
            if (assetDic.count(item.packageName)) continue;
            std::filesystem::path file = AssetFolder() / item.packageName;
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) {
                Log::Infof("PushManager: no tile of ", item.packageName, " yet");
                continue;
            }
            auto bytes = Files::ReadAll(file, static_cast<std::uintmax_t>(MaxBundleBytes()));
            if (!bytes) {
                Log::Warningf("PushManager: cannot read the tile of ", item.packageName);
                continue;
            }
            if (auto tile = tilebundle::Read(std::move(*bytes), item.packageName))
                assetDic.emplace(item.packageName, std::move(*tile));
        }
    }
    // Set even when no tile was found. It says that a load has run its course, not that there is
    // something to show.
    isLoadOver = true;
}

void PushManager::ScheduleRetry() {
    // There is nothing to ask for once every tile of a downloaded list is in place, or when no
    // server is set.
    if (isAllAssetLoad || configURL.empty()) return;
    if (DownLoadTimes-- < 0) {
        Log::Infof("PushManager: no more retries of the promotion load");
        return;
    }
    Log::Infof("PushManager: loading the promotion again in ", kRetryWait, " s");
    // Begins again with the configuration, not with the tile that failed. DownloadBundles then
    // passes over the tiles whose cached size already fits.
    Invoke([this] { StartCoroutine(LoadConfig()); }, kRetryWait);
}

// ---------------------------------------------------------------- scenes and the strip

void PushManager::OnSceneChanged(Scene* next) {
    // The old strip went with the old scene.
    showedDic.clear();
    // Dropped before the search below, so a scene without a canvas leaves no pointer to the old
    // panel behind.
    panel_ = nullptr;
    Canvas* target = nullptr;
    // Takes the first canvas of the new scene in the order of Canvas::All(). With multiCanvas set,
    // its object's name must also equal canvasTag.
    for (Canvas* c : Canvas::All()) {
        GameObject* go = c->gameObject();
        if (go->scene() != next) continue;
        if (multiCanvas && go->name() != canvasTag) continue;
        target = c;
        break;
    }
    if (!target) {
        Log::Infof("PushManager: the scene ", next ? next->name() : std::string("?"),
                   " has no canvas for the strip");
        return;
    }
    panel_ = PushPanelCtrl::Create(target->transform());
    if (showMode == ShowMode::Auto) StartCoroutine(PushAfter(Delay));
}

Routine PushManager::PushAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    Push();
}

GameObject* PushManager::MakeTile(const PushTile& tile, Transform* grid) {
    // The object is named after the package because Push reads the name back to report which tile
    // was shown.
    GameObject* go = GameObject::CreateUI(tile.packageName, grid);
    auto* hit = go->AddComponent<Image>();
    hit->SetColor({1, 1, 1, 0});  // the cell takes the taps; the picture only draws
    GameObject* art = GameObject::CreateUI("Picture", go->transform());
    auto* rt = static_cast<RectTransform*>(art->transform());
    rt->SetSizeDelta(PanelSettingData::DesignSize);
    Vector2 cell = PanelSettingData::CellSize;
    Vector2 design = PanelSettingData::DesignSize;
    // The picture is laid out at the design size and scaled to the cell: a design of 150 in a cell
    // of 75 gives 0.5. A zero design size would divide by zero, so the scale is then left alone.
    if (design.x > 0 && design.y > 0)
        art->transform()->SetLocalScale({cell.x / design.x, cell.y / design.y, 1});
    auto* img = art->AddComponent<Image>();
    img->SetSprite(tile.picture);
    img->SetPreserveAspect(true);
    // Otherwise the picture, which lies over the cell, could take the taps meant for the button.
    img->SetRaycastTarget(false);
    auto* button = go->AddComponent<Button>();
    // The click can come long after this call, so the handler captures its own copy of the name.
    std::string pkg = tile.packageName;
    button->onClick.Add([pkg] {
        AndroidUtil::JumpToGoolge(pkg);
        FlurryReport::PushStateReport(PushClick, pkg);
    });
    return go;
}

void PushManager::Push() {
    // With pushCount 3 and minPushCount 4 nothing is shown at all. A call before the first load
    // has ended does nothing either, and is not repeated from here.
    if (!isLoadOver || !pushConfig || pushCount < pushConfig->minPushCount) return;
    if (!Optional(panel_)) return;
    Transform* grid = panel_->content();
    int before = panel_->TileCount();
    if (ShowedCount() < pushCount) {
        for (const auto& item : pushConfig->PushList) {
            const std::string& pkg = item.packageName;
            auto tile = assetDic.find(pkg);
            // Passes over apps without a loaded tile, apps already in this strip and apps held
            // back as installed. Because of showedDic, a later Push adds only tiles that are new.
            if (tile == assetDic.end() || showedDic.count(pkg) ||
                std::find(InstalledList.begin(), InstalledList.end(), pkg) != InstalledList.end())
                continue;
            showedDic[pkg] = MakeTile(tile->second, grid);
        }
    }
    // Read before Show, which may change the answer.
    bool wasOnScreen = panel_->OnScreen();
    // A copy of the children, since SetSiblingIndex reorders the grid while the loop below runs.
    std::vector<Transform*> tiles;
    for (int i = 0; i < grid->childCount(); i++) tiles.push_back(grid->GetChild(i));
    if (pushConfig->PushMode_random)
        for (Transform* t : tiles) t->SetSiblingIndex(Random::Range(0, before));
    // A strip that comes on screen now reports its shows itself (so does the level screen's,
    // each time the complete panel brings it up); one already up reports them here.
    panel_->Show();
    if (wasOnScreen)
        for (Transform* t : tiles) QueueReport(t->gameObject()->name(), PushShow);
}

void PushManager::QueueReport(const std::string& package, int type) {
    queue.emplace_back(package, type);
    // A report stays in the queue until its wait is over, so a size of 1 means that no SendReports
    // is running. Later reports join the one already at work.
    if (queue.size() == 1) StartCoroutine(SendReports());
}

Routine PushManager::SendReports() {
    while (!queue.empty()) {
        // Waits before each report, the first included, so a strip of many tiles sends its reports
        // spaced out and not in one burst.
        co_await WaitForSeconds(kReportGap);
        // Tested again because other code can run during the wait, and front() needs an entry.
        if (queue.empty()) break;
        // Copied out, because pop_front destroys the entry before the report is sent.
        auto [package, type] = queue.front();
        queue.pop_front();
        FlurryReport::PushStateReport(type, package);
    }
}

}  // namespace emblemix::PushUtil
