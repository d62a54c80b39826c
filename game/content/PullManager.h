#pragma once
// The level pull: corrected words and pictures of single levels, fetched from the content
// server into the data folder. Once per app start it copies the built-in word files (after a
// version change), checks the local configuration, then makes up to five configuration
// passes 10 s apart, each followed by a picture pass that fetches the pending levels'
// pictures one at a time and applies every level whose pictures all arrived.
//
// Everything runs on the main thread as step routines; each request is polled frame by frame
// and fails past its time limit, counted in real time (also headless, where frames run ahead). The server is the setting `levelPullUrl`
// (`--level-pull-url`); empty, the default, means no server: one pass over the cache, then
// nothing. Names from the server only become file names when IsSafeName allows them, sizes
// are capped before anything is written, and a picture that does not decode is not applied.
#include "engine/core/RunState.h"
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/content/ResourceModify.h"

namespace emblemix {

namespace pull_settings {
// The level-pull folder of the content server, http:// or https://, ending in "/".
inline constexpr std::string_view kUrl = "levelPullUrl";
// The largest configuration document and picture the pull accepts.
inline constexpr std::string_view kConfigMaxBytes = "levelPullConfigMaxBytes";
inline constexpr std::string_view kPictureMaxBytes = "levelPullPictureMaxBytes";
// The time limits of the configuration and of each picture, in real seconds.
inline constexpr std::string_view kConfigSeconds = "levelPullConfigSeconds";
inline constexpr std::string_view kPictureSeconds = "levelPullPictureSeconds";
}  // namespace pull_settings
void RegisterPullSettings();

class PullManager : public engine::Behaviour {
public:
    static constexpr engine::RunSlot<PullManager> instance{};
    // The running one, or a new one on an object of its own.
    static PullManager* Ensure();

    static constexpr float kConfigTimeout = 10;
    static constexpr float kPictureTimeout = 4;
    static constexpr float kPassInterval = 10;

    std::string appversion;
    std::string serveConfigURL;
    std::string serverAssetURL;
    std::filesystem::path innerXmlPath;
    std::filesystem::path localXmlPath;
    std::filesystem::path localWebpPath;
    std::filesystem::path localConfigPath;
    std::filesystem::path cacheConfigURL;
    std::filesystem::path tempPath;  // the downloaded pictures, before they are applied

    ResourceModify::ModifyConfig localConfig;
    ResourceModify::ModifyConfig serverConfig;
    std::vector<ResourceModify::ModifyItem> ModifyList;
    int ModifyCount = 0;
    bool isAllModified = false;
    int downloadTimes = 4;

    // Configuration passes started in this run, and whether one is still going (for tests
    // and the diagnostics).
    int configPasses = 0;
    bool isPulling() const { return pulling_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CopyWordFile();
    void DownLoadConfig();
    void PullWebpAssets();
    // Applies one item whose pictures are all in the temporary folder. (A pass applies the
    // items that arrive together, in batches: see ApplyReady.)
    void SaveLocalConfig(const ResourceModify::ModifyItem& item);
    // Edits the word file of `lang` with the item's record of that language.
    void SaveXml(const std::string& lang, const ResourceModify::ModifyItem& item);

    // Why the item cannot be fetched and applied safely (a level of no package, a language
    // the records lack, a picture name that is no plain file name, texts that are not
    // UTF-8), or "" when it can.
    static std::string Unsafe(const ResourceModify::ModifyItem& item);

    // The picture file of an applied level: "{package}-{level}_{language}.webp".
    static std::string PictureName(int package, int level, const std::string& lang);
    static constexpr int kPackageLevels = ResourceModify::kPackageLevels;
    // The main level (and word-file element) an item names: (package - 1) * 50 + level, for
    // packages from 1 and levels 1 to 50; 0 for anything else.
    static int LevelNumber(int package, int level);
    // The element earlier versions of the game edited for an item (package * 59 + level);
    // word files players already keep may hold a correction there. 0 when out of range.
    static int EarlierLevelNumber(int package, int level);

private:
    void InitLocalConfig();
    // The word file copy and the local configuration's check of Start.
    struct StartFiles;
    std::shared_ptr<StartFiles> MakeStartFiles() const;
    void GetModifyList();
    void DownloadWebpAsset();
    void ContinueDownLoad();
    bool ReplaceWord(const std::string& lang, const ResourceModify::LevelData& levelData, int p, int l);
    // Edits the word file of `lang` with every item's record of that language: one read and
    // one write however many items. False when the file cannot be read or written.
    bool EditWordFile(const std::string& lang, const std::vector<const ResourceModify::ModifyItem*>& items);
    static bool EditWordFileAt(const std::filesystem::path& file, const std::string& lang,
                               const std::vector<const ResourceModify::ModifyItem*>& items, std::string& problem);
    // Applies the items whose pictures have all arrived (ready_) together, on a worker thread.
    struct Batch;
    std::unique_ptr<Batch> TakeReady();
    engine::Routine ApplyReady();
    void Applied(Batch& batch);
    static bool Saves(const ResourceModify::ModifyConfig& instance, const std::filesystem::path& path);

    struct Fetched {
        bool ok = false;
        std::string body;
        std::string error;
    };
    engine::Routine Fetch(std::string url, float limit, long long maxBytes, Fetched& out);
    engine::Routine ConfigPass();
    engine::Routine PicturePass();

    std::vector<ResourceModify::ModifyItem> ready_;
    std::optional<ResourceModify::ModifyConfig> localRead_;  // read by the configuration pass
    bool pulling_ = false;
    bool started_ = false;
    int version_ = 0;  // V
};

}  // namespace emblemix
