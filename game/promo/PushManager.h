#pragma once
// The cross-promotion object: it loads the promotion server's configuration and the tile
// bundles of the apps to promote (caching both in the data folder), skips apps already
// installed, shows the strip of tiles on scene changes, opens an app's store page when its
// tile is tapped, and reports shows, taps and installs. It survives scene changes.
//
// Settings (`--set KEY=VALUE`, or a settings file):
//   promoUrl             the promotion server's base address (http or https); empty, the
//                        default, means no server: the cached configuration is used, if any
//                        (also `--promo-url URL`)
//   promoInstalledApps   the desktop's "installed apps": package names, comma-separated
//   promoStoreUrl        the app store's address ("https://play.google.com")
//   promoDelay           seconds from a scene change to the strip (1)
//   promoConfigMaxBytes  the most a configuration may hold (262144)
//   promoBundleMaxBytes  the most a tile bundle may announce (`assetSize`) and hold (4194304)
//   appId                this app's package: it is never promoted to itself
#include "engine/core/RunState.h"
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/promo/PushConfig.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace emblemix::PushUtil {

class PushPanelCtrl;

enum class SizeMode { Auto = 0, Custom = 1, Server = 2 };
enum class ShowMode { Auto = 0, Custom = 1 };

// Report types of FlurryReport::PushStateReport.
enum PushReport { PushShow = 0, PushClick = 1, PushInstalled = 2 };

// Geometry shared by the cross-promotion object and the strip.
struct PanelSettingData {
    static constexpr engine::RunValue<engine::Vector2> DesignSize{150, 150};
    static constexpr engine::RunValue<SizeMode> sizeMode{SizeMode::Auto};
    static constexpr engine::RunValue<engine::Vector2> PanelSize{1080, 200};
    static constexpr engine::RunValue<engine::Vector2> CellSize{150, 150};
    static constexpr engine::RunValue<engine::Vector2> CellSpacing{20, 0};
    static constexpr engine::RunValue<float> PanelHeight{150};
    // As a new run starts them.
    static void Reset();
};

// The phone's package manager and store, on the desktop.
struct AndroidUtil {
    // Whether the package is in the `promoInstalledApps` list of the settings (or what a
    // test set through engine::Platform).
    static bool IsPackageInstalled(const std::string& package);
    // Opens the store page of the package in the browser: `promoStoreUrl` with the path
    // "/store/apps/details" and the query key "id".
    static bool JumpToGoolge(const std::string& package);
    // The address JumpToGoolge opens.
    static std::string StorePage(const std::string& package);
};

class PushManager : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<PushManager> instance{};
    // The paths below the promotion server's base, fixed by the server's layout.
    static constexpr const char* kServerPath = "WordServer/CrossPromote_Quillory/";
    static constexpr const char* kConfigName = "PushConfig";
    static constexpr float kConfigTimeout = 4, kBundleTimeout = 8, kRetryWait = 45, kReportGap = 5;

    // Makes the persistent object (when none exists) and answers it.
    static PushManager* Ensure();

    // Editor fields.
    bool multiCanvas = false;
    std::string canvasTag;  // the name of the canvas object to use when `multiCanvas`
    engine::Vector2 DesignCellSize{150, 150};
    SizeMode sizeMode = SizeMode::Auto;
    engine::Vector2 PanelSize{1080, 200}, CellSize{150, 150}, CellSpacing{20, 0};
    float PanelHeight = 150;
    ShowMode showMode = ShowMode::Auto;
    float Delay = 1;
    std::string serverURL, configURL;
    std::string resourceURL = "Config/PushConfig";
    bool eliminateSelf = true;
    std::string appPackageName;

    // Run-time state.
    std::optional<Server::Data::PushConfig> pushConfig;
    std::map<std::string, PushTile> assetDic;
    std::map<std::string, engine::GameObject*> showedDic;
    std::vector<std::string> InstalledList;
    bool isLoadOver = false;
    bool isAllAssetLoad = true;
    int pushCount = 0;
    std::deque<std::pair<std::string, int>> queue;
    int DownLoadTimes = 4;

    void Awake() override;
    void OnDestroy() override;

    // Shows the strip (after `Delay` on every scene change in Auto show mode).
    void Push();
    // No effect: the level controllers call it on their way to the next level.
    void Pull() {}
    int ShowedCount() const { return static_cast<int>(showedDic.size()); }
    // The strip of the current scene (nullptr before the first scene change).
    PushPanelCtrl* panel() const { return panel_; }

    // The cache: "<data>/PushConfig" and "<data>/PushAsset/<package>".
    static std::filesystem::path ConfigCacheFile();
    static std::filesystem::path AssetFolder();

    // The configuration load, from the server or else the cache or the built-in copy.
    engine::Routine LoadConfig();
    // Queues a report; the queue sends one every kReportGap seconds.
    void QueueReport(const std::string& package, int type);

private:
    void OnSceneChanged(engine::Scene* next);
    void ApplyConfig(std::string text, bool downloaded);
    void CheckInstalled();
    void CopyGeometry();
    engine::Routine DownloadBundles();
    void LoadCachedBundles();
    void ScheduleRetry();
    engine::Routine SendReports();
    engine::Routine PushAfter(float seconds);
    engine::GameObject* MakeTile(const PushTile& tile, engine::Transform* grid);

    PushPanelCtrl* panel_ = nullptr;
    int sceneChangedId_ = -1;
    bool loading_ = false;
};

}  // namespace emblemix::PushUtil
