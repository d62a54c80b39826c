// The cross-promotion strip against a local server: the maker's tool publishes a promotion
// list into a folder, a local server serves it (or plays a broken server), and the game's
// cross-promotion object loads, caches, shows and reports it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/platform/Platform.h"
#include "engine/res/AssetBundle.h"
#include "engine/res/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/MPrefs.h"
#include "game/promo/PushConfig.h"
#include "game/promo/PushManager.h"
#include "game/promo/PushPanelCtrl.h"
#include "game/ui/LevelHooks.h"
#include "game/ui/SceneKit.h"
#include "support/RefusingPort.h"
#include "support/TestHttpServer.h"
#include "tests/game/support/TestWorld.h"
#include "tools/publish/Publish.h"

namespace fs = std::filesystem;
using namespace emblemix;
using emblemix::PushUtil::PushManager;
using nlohmann::json;

namespace {

// Ends in a slash so that a file name can be appended. With its leading slash it is a request path
// in the form the test server's counting, fault and answer calls take.
constexpr const char* kPromo = "/WordServer/CrossPromote_Quillory/";

// One entry of the list that Publish writes. The field order matters to the tests, which build
// entries by position: {"com.b", "dog.webp", true} is a package, its picture and the flag.
struct PromoApp {
    std::string package;
    std::string picture = "cat.webp";  // one of the built level pictures
    // Becomes the entry's own PushMode_Install, apart from the list-wide one of the same name that
    // Publish takes as installMode.
    bool installAnyway = false;
};

// The promotion fixture: a test world with a local server beside it. A test usually publishes,
// calls Start to load, then Enter to bring up the strip, and reads the result through Tiles,
// Reports and CachedBundles. The fields promoUrl, installed and configMax reach the game only
// through ConfigureRun, so a test that changes one must do so before it starts the run again.
struct Promo : emblemix::testing::TestWorld {
    fs::path list, served;
    std::unique_ptr<testsupport::TestHttpServer> server;
    // Collected over the whole test, restarts included, so a count covers every run since SetUp
    // unless the test clears it.
    std::vector<std::pair<double, std::string>> reports;  // (game time, "PushShow com.x")
    std::vector<std::string> opened;
    int logId = -1;
    std::string promoUrl;
    // Package names separated by commas, as in "com.a, com.b"; empty means that no other app is
    // installed.
    std::string installed;
    // Kept as text because settings are set as strings. The failing-server test lowers it to just
    // above the size of the cached configuration.
    std::string configMax = "262144";

    Promo() : TestWorld("promo") {}

    void SetUp() override {
        // Setting PROMO_LOG to anything shows the log while the tests run. The reports are read
        // through a listener, so they are collected in quiet mode too.
        engine::Log::SetQuiet(!getenv("PROMO_LOG"));
        TestWorld::SetUp();
        list = root / "list";
        served = root / "server";
        fs::create_directories(list);
        fs::create_directories(served);
        // The server is given the folder while it is still empty; Publish fills it later, and a
        // test may replace its contents between runs.
        server = std::make_unique<testsupport::TestHttpServer>(served);
        promoUrl = server->Url();
        // The server's address is known only now, so the settings are written here with the real
        // promoUrl. Moving this above the server's creation would leave the game with an empty
        // address.
        ConfigureRun();
        // Reports are observed through the log: each line that starts with the report prefix is
        // stored with the game time at which it was written, which lets tests check the spacing
        // between reports as well as their order.
        logId = engine::Log::AddListener([this](engine::LogLevel, const std::string& line) {
            constexpr std::string_view kReport = "PushStateReport ";
            if (!line.starts_with(kReport)) return;
            // "PushStateReport 0 PushShow com.x" -> "PushShow com.x"
            std::string rest(line.substr(kReport.size()));
            // If the rest had no space, find would give npos, and adding one wraps to 0, so the
            // text would be kept whole.
            reports.emplace_back(engine::Time::timeAsDouble(), rest.substr(rest.find(' ') + 1));
        });
    }
    // The listener captures this fixture, so it is removed before anything it writes to goes away.
    // The server is released only after the world's own teardown, so it outlasts the game that
    // talks to it.
    void TearDown() override {
        engine::Log::RemoveListener(logId);
        TestWorld::TearDown();
        server.reset();
        engine::Log::SetQuiet(false);
    }

    // Applies the base world's settings first, then the promotion's own on top. It reads the
    // fixture's fields each time it is called, which is how a changed installed or promoUrl gets
    // into the next run.
    void ConfigureRun() override {
        TestWorld::ConfigureRun();
        // The positions checked in the level-screen test rest on this size: a centre at 540 across
        // and 960 up.
        engine::Screen::SetSize(1080, 1920);
        engine::Settings::Set("promoUrl", promoUrl);
        engine::Settings::Set("promoInstalledApps", installed);
        // The strip comes up one second after a scene change; Enter's wait is matched to this
        // value.
        engine::Settings::Set("promoDelay", "1");
        engine::Settings::Set("promoConfigMaxBytes", configMax);
        // Records the address rather than handing it to the system, so a tap can be checked
        // without opening a browser.
        engine::Platform::SetOpenURLHandler([this](const std::string& url) { opened.push_back(url); });
        // Two scenes, so that a test can make a real change from one to the other. Each holds a
        // canvas named "Canvas", which the level-screen test looks up to attach its panel.
        for (const char* name : {"A", "B"}) {
            engine::SceneManager::Register(name, [] { scenekit::CreateCanvas("Canvas"); });
        }
    }

    // Publishes the apps with the maker's tool, as the maker does.
    void Publish(const std::vector<PromoApp>& apps, int minPushCount, bool random = false,
                 bool installMode = false) {
        // The list-wide switches go at the top of the document and each app's own flag goes into
        // its entry, under the same key PushMode_Install.
        json doc = {
            {"minPushCount", minPushCount}, {"PushMode_random", random}, {"PushMode_Install", installMode}};
        doc["apps"] = json::array();
        for (const PromoApp& a : apps) {
            // Pictures are placed beside promo.json because the entries name them without a
            // folder. Overwriting is needed since one test may publish the same picture several
            // times.
            fs::copy_file(fs::path(EMBLEMIX_RESOURCES) / "StreamingAssets/LogoPics" / a.picture,
                          list / a.picture, fs::copy_options::overwrite_existing);
            doc["apps"].push_back({{"packageName", a.package},
                                   {"title", a.package},
                                   {"picture", a.picture},
                                   {"PushMode_Install", a.installAnyway}});
        }
        // A failed ASSERT here returns from Publish only, not from the test that called it; the
        // test is still marked as failed but runs on.
        ASSERT_TRUE(engine::Files::WriteAtomic(list / "promo.json", doc.dump()));
        ASSERT_NO_THROW(publish::PublishPromo(list / "promo.json", served));
    }

    // Frames until nothing is on the wire for a while (the requests run on real time).
    void Settle() {
        // Counts idle frames in a row and wants ten. One idle frame is not enough, because the
        // answer to one request can lead to the next, as the configuration leads to its bundles;
        // any frame with a request out sets the count back to 0. After 20 real seconds it gives up
        // without a failure of its own, leaving the caller's checks to notice.
        int quiet = 0;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (quiet < 10 && std::chrono::steady_clock::now() < deadline) {
            rt->StepFrames(1);
            quiet = engine::Http::ActiveCount() == 0 ? quiet + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Turns seconds into whole frames at 60 a second. Adding a half rounds to the nearest, so a
    // product that falls just under a whole number does not lose a frame: 1.1 s gives 66 frames.
    void Run(float seconds) { rt->StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }

    // Starts the cross-promotion object and lets its load finish.
    PushManager* Start() {
        // Only the load is done on return. The strip appears after a scene change, so a test calls
        // Enter next.
        PushManager* pm = PushManager::Ensure();
        Settle();
        return pm;
    }
    // A scene change, and the strip's delay.
    void Enter(const char* scene) {
        // 1.1 s is the one-second promoDelay plus a few frames for the strip to appear.
        engine::SceneManager::LoadSceneNow(scene);
        Run(1.1f);
    }

    // Null while there is no manager, so Tiles can be called at any point in a test.
    PushUtil::PushPanelCtrl* Strip() const {
        return PushManager::instance ? PushManager::instance->panel() : nullptr;
    }
    // The package names on the strip, from first to last. The result is empty both when there is
    // no strip and when it is off screen, so a test that cares which one it is must also ask the
    // strip itself.
    std::vector<std::string> Tiles() const {
        std::vector<std::string> out;
        auto* strip = Strip();
        if (!strip || !strip->OnScreen()) return out;
        for (int i = 0; i < strip->content()->childCount(); i++)
            out.push_back(strip->content()->GetChild(i)->gameObject()->name());
        return out;
    }
    // What followed the given kind, in the order reported: for "PushShow", the entry "PushShow
    // com.a" gives "com.a". The extra one skips the space.
    std::vector<std::string> Reports(std::string_view kind) const {
        std::vector<std::string> out;
        for (const auto& [at, r] : reports)
            if (r.starts_with(kind)) out.push_back(r.substr(kind.size() + 1));
        return out;
    }
    // Passing an error code makes a folder that does not exist yet read as an empty set instead of
    // throwing.
    std::set<std::string> CachedBundles() const {
        std::set<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(PushManager::AssetFolder(), ec))
            out.insert(e.path().filename());
        return out;
    }
};

// ---------------------------------------------------------------- who is promoted

using Names = std::vector<std::string>;
using Apps = std::vector<PromoApp>;

// One row of the table below: strip holds the expected tiles in list order, and an empty one means
// that the strip must not come up at all.
struct InstallCase {
    const char* what;
    std::vector<PromoApp> apps;
    std::string installed;
    int minPushCount;
    bool configInstallMode;
    std::vector<std::string> strip;
};

// The minimum applies to the apps that are left once installed ones are dropped. With com.a and
// com.b listed and com.b installed, one remains: under a minimum of 2 nothing is shown, under a
// minimum of 1 com.a is. Either install flag keeps installed apps in the count.
TEST_F(Promo, InstalledAppsAndTheMinimumDecideWhatTheStripShows) {
    const std::vector<InstallCase> cases = {
        {"two apps, none installed", Apps{PromoApp{"com.a"}, PromoApp{"com.b", "dog.webp"}}, "", 2, false,
         Names{"com.a", "com.b"}},
        {"two apps, one installed, minPushCount 2", Apps{PromoApp{"com.a"}, PromoApp{"com.b", "dog.webp"}},
         "com.b", 2, false, Names{}},
        {"the same with minPushCount 1", Apps{PromoApp{"com.a"}, PromoApp{"com.b", "dog.webp"}}, "com.b", 1,
         false, Names{"com.a"}},
        {"installed but promoted anyway", Apps{PromoApp{"com.a"}, PromoApp{"com.b", "dog.webp", true}},
         "com.b", 2, false, Names{"com.a", "com.b"}},
        {"the configuration promotes installed apps", Apps{PromoApp{"com.a"}, PromoApp{"com.b", "dog.webp"}},
         "com.a, com.b", 2, true, Names{"com.a", "com.b"}},
        {"this app itself is never promoted",
         Apps{PromoApp{"com.a"}, PromoApp{"com.emblemix.game", "dog.webp"}}, "", 1, false, Names{"com.a"}},
    };
    for (const InstallCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The run ends before its folders are deleted, and both are cleared so that neither a
        // published list nor a cached one from the case before can decide this one. Publish fills
        // the server folder again, while the data folder is made anew here.
        EndRun();
        fs::remove_all(served);
        fs::remove_all(data);
        fs::create_directories(data);
        Publish(c.apps, c.minPushCount, false, c.configInstallMode);
        installed = c.installed;
        reports.clear();
        StartRun();
        Start();
        // Returning to A checks that the strip comes back unchanged in a scene that has already
        // been visited.
        for (const char* scene : {"A", "B", "A"}) {
            Enter(scene);
            EXPECT_EQ(Tiles(), c.strip) << "in " << scene;
        }
        if (c.strip.empty()) {
            EXPECT_FALSE(Strip()->shown());
            // At one show every five seconds, 20 s would have let several out, so silence here
            // means that none was queued.
            Run(20);
            EXPECT_TRUE(Reports("PushShow").empty());
        }
    }
}

// The app's stored state is kept in the preferences under its package name: 1 once it has been
// shown while not installed, 2 once its installation has been reported. The second restart finds 2
// and must not report it again.
TEST_F(Promo, AnAppInstalledAfterItWasSeenIsReportedOnceAndLeavesTheStrip) {
    // The minimum is 1 so that the strip stays up with com.a alone after com.b drops out.
    Publish({{"com.a"}, {"com.b", "dog.webp"}}, 1);
    Start();
    Enter("A");
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_EQ(MPrefs::GetInt("com.b"), 1);

    installed = "com.b";
    for (int start = 0; start < 2; start++) {
        RestartRun();
        Start();
        Enter("A");
        EXPECT_EQ(Tiles(), (std::vector<std::string>{"com.a"}));
    }
    EXPECT_EQ(Reports("PushInstalled"), (std::vector<std::string>{"com.b"}));
    EXPECT_EQ(MPrefs::GetInt("com.b"), 2);
}

// ---------------------------------------------------------------- taps and the report queue

TEST_F(Promo, ATapReportsAtOnceWhileShowsTrickleOutOnePerFiveSeconds) {
    Publish({{"com.a"}, {"com.b", "dog.webp"}, {"com.c", "sun.webp"}}, 1);
    Start();
    // Taken before the scene loads, so the times measured below include the strip's own delay.
    double sceneAt = engine::Time::timeAsDouble();
    Enter("A");  // the strip shows after its delay of 1 s, and its three shows are queued
    ASSERT_EQ(Tiles().size(), 3u);

    Run(0.5f);
    // Without random mode the tiles keep the list's order, so child 1 is com.b.
    auto* tile = Strip()->content()->GetChild(1)->gameObject();
    tile->GetComponent<engine::Button>()->onClick.Invoke();
    // Only about 1.6 s have passed since the scene change and three shows are waiting, yet the
    // click is already out: it does not join their queue.
    EXPECT_EQ(Reports("PushClick"), (std::vector<std::string>{"com.b"}));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.b"}));
    EXPECT_TRUE(Reports("PushShow").empty()) << "shows wait their turn";

    // This brings the clock to about 17.6 s after the scene change, past the third show, which is
    // due at 16 s.
    Run(16);
    std::vector<double> at;
    for (const auto& [when, r] : reports)
        if (r.starts_with("PushShow")) at.push_back(when - sceneAt);
    ASSERT_EQ(at.size(), 3u);
    // The strip appears at 1 s and the first show waits a full interval, so the three are due at
    // 6, 11 and 16 s.
    for (size_t i = 0; i < at.size(); i++) EXPECT_NEAR(at[i], 1 + 5.0 * (i + 1), 0.05) << "show " << i;
    EXPECT_EQ(Reports("PushShow"), (std::vector<std::string>{"com.a", "com.b", "com.c"}));
}

// The level screen as the strip sees it: a level controller with its complete panel.
struct LevelScreen final : LevelHooks {
    // Not owned here: the test creates the panel in the scene and sets this pointer. It is null
    // until then.
    engine::GameObject* panel = nullptr;
    // Marks the current scene as a level screen, which makes the strip wait for the complete panel
    // instead of showing after its delay.
    bool HasLevelController() const override { return true; }
    engine::GameObject* CompletePanel() const override { return panel; }
    bool AnswerComplete() const override { return false; }
    bool GuideShowing() const override { return false; }
    bool DailyTimeUp() const override { return false; }
    void SetLevelEscape(bool) override {}
    void SetLevelPause(bool) override {}
    void ShowCoinPanel() override {}
    void HideCoinPanel() override {}
    void NextLevel() override {}
    bool AddOwnedItems(std::string_view, int, float) override { return false; }
};

TEST_F(Promo, OnTheLevelScreenTheStripComesUpUnderEachCompletePanel) {
    Publish({{"com.a"}, {"com.b", "dog.webp"}}, 1);
    Start();
    LevelScreen level;
    LevelHooks::Install(&level);
    // Clears the hooks on every way out, an ASSERT's early return included. It is declared after
    // level and so destroyed before it, which keeps the installed pointer from outliving its
    // object.
    struct Uninstall {
        ~Uninstall() { LevelHooks::Install(nullptr); }
    } uninstall;
    // Loaded directly instead of through Enter, because the panel has to exist and be hidden
    // before the strip's delay runs out.
    engine::SceneManager::LoadSceneNow("A");
    // The panel as the level screen lays it out: 960 x 1480, 40 below the canvas's centre.
    level.panel =
        engine::GameObject::CreateUI("SuccessPanel", engine::GameObject::Find("Canvas")->transform());
    auto* panel = static_cast<engine::RectTransform*>(level.panel->transform());
    panel->SetSizeDelta({960, 1480});
    panel->SetAnchoredPosition({0, -40});
    level.panel->SetActive(false);
    Run(1.1f);
    // shown() and being on screen are two things: here the strip has been called up, but it stays
    // out of sight until the panel is active.
    ASSERT_TRUE(Strip()->shown());
    EXPECT_TRUE(Tiles().empty()) << "over the level it would cover the keyboard";
    // Long enough for a queued show to go out, so this proves that a strip nobody can see is not
    // counted as shown.
    Run(10);
    EXPECT_TRUE(Reports("PushShow").empty());

    // Runs twice because each complete panel must bring the strip up again and count its tiles
    // again: two reports after the first, four after the second.
    for (int complete = 1; complete <= 2; complete++) {
        level.panel->SetActive(true);
        Run(0.1f);
        EXPECT_EQ(Tiles(), (std::vector<std::string>{"com.a", "com.b"}));
        // Centred, its top 10 below the panel's lower edge (1920 / 2 - 40 - 740 = 180 above the bottom).
        engine::Vector2 corners[4];
        static_cast<engine::RectTransform*>(Strip()->transform())->GetWorldCorners(corners);
        // Corner 1 lies on the top edge and corner 0 on the bottom one. The top is 180 - 10 = 170
        // and the height 150, which leaves 20 between the strip and the bottom of the screen.
        EXPECT_NEAR(corners[1].y, 170, 0.5);
        EXPECT_NEAR(corners[1].y - corners[0].y, 150, 0.5);
        EXPECT_NEAR((corners[0].x + corners[2].x) / 2, 540, 0.5);
        // Two shows at five-second intervals need 10 s; the rest is margin.
        Run(11);
        EXPECT_EQ(Reports("PushShow").size(), 2u * complete);
        level.panel->SetActive(false);
        Run(0.1f);
        EXPECT_TRUE(Tiles().empty());
    }
}

// In random mode each tile moves to a random place among the tiles the strip held before, so
// the first strip moves each to the front in turn: the list reversed.
TEST_F(Promo, RandomModeMovesTilesAmongThoseShownBefore) {
    Publish({{"com.a"}, {"com.b", "dog.webp"}, {"com.c", "sun.webp"}}, 1, true);
    Start();
    Enter("A");
    // The order is fixed even though the mode is random: no tiles were there before, so the front
    // is the only place to move to. It grows as a, then b a, then c b a.
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"com.c", "com.b", "com.a"}));
    // Later pushes have three earlier tiles to move among, so the order is open. Only the set of
    // names is compared, which still catches a lost tile or a foreign one.
    for (int push = 0; push < 5; push++) {
        PushManager::instance->Push();
        auto tiles = Tiles();
        EXPECT_EQ(std::set<std::string>(tiles.begin(), tiles.end()),
                  (std::set<std::string>{"com.a", "com.b", "com.c"}));
    }
}

// A promotion button a screen places by itself opens its app's page and reports the tap.
TEST_F(Promo, APromotionButtonOpensItsStorePage) {
    // Start is not called, so the button has to work without a loaded promotion list.
    auto* go = engine::GameObject::Create("PromoButton");
    auto* button = go->AddComponent<PushUtil::Push>();
    button->OnClick();
    EXPECT_TRUE(opened.empty()) << "no package, nothing to open";
    button->packageName = "com.d";
    button->OnClick();
    // Exactly one address and one report, although OnClick ran twice: the click without a package
    // left no trace in either.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.d"}));
    EXPECT_EQ(Reports("PushClick"), (std::vector<std::string>{"com.d"}));
}

TEST_F(Promo, TheStoreAddressIsASettingAndThePackageStaysOneQueryValue) {
    // The base ends in a slash and the expected address has just one at the join, so the slash
    // must not be doubled.
    engine::Settings::Set("promoStoreUrl", "https://store.example/");
    EXPECT_EQ(PushUtil::AndroidUtil::StorePage("com.a"), "https://store.example/store/apps/details?id=com.a");
    // Left as they are, & would start another query parameter and the space would break the
    // address. Encoded as %26, %3D and %20, the whole name remains the value of id.
    EXPECT_EQ(PushUtil::AndroidUtil::StorePage("a&b=c d"),
              "https://store.example/store/apps/details?id=a%26b%3Dc%20d");
}

// ---------------------------------------------------------------- what the server may not do

TEST(PromoNames, OnlyPlainFileNamesAreSafe) {
    // Package names serve both as file names in the cache and as part of a request path, so the
    // rule is narrow: ASCII letters, digits, dots, dashes and underscores pass, but not a leading
    // dot or two dots together. The percent sign is refused as well, so an encoded ".." does not
    // get by.
    struct Case {
        const char* name;
        bool safe;
    };
    for (Case c : std::vector<Case>{{"com.example.app", true},
                                    {"a_b-c.9", true},
                                    {"", false},
                                    {"..", false},
                                    {"../../x", false},
                                    {"a/b", false},
                                    {"a\\b", false},
                                    {"com..app", false},
                                    {".hidden", false},
                                    {"space name", false},
                                    {"ünï", false},
                                    {"%2e%2e", false}}) {
        EXPECT_EQ(PushUtil::IsSafeName(c.name), c.safe) << '"' << c.name << '"';
    }
    EXPECT_FALSE(PushUtil::IsSafeName(std::string(129, 'a')));
    // The explicit length keeps the zero byte and the x after it. Built from the plain literal,
    // the view would end at "nul", which is an acceptable name.
    EXPECT_FALSE(PushUtil::IsSafeName(std::string_view("nul\0x", 5)));
}

// Numbers the configuration's fields cannot hold, and a list that is not one, are refused
// with a log line rather than converted (undefined past the range) or taken as empty.
TEST(PromoConfig, NumbersOutOfRangeAndAListThatIsNotOneAreRefused) {
    // There are two levels of refusal: ok is false when the whole configuration is turned down,
    // while a bad entry in a usable one only lowers apps.
    struct Case {
        const char* text;
        bool ok;
        // Read only when ok is true, since a refused configuration has no list to count.
        size_t apps;  // entries kept
    };
    // A whole number written as 2.0 is accepted for an integer field, but 2.5 is not, and neither
    // is -3000000000, which lies below the 32-bit minimum of -2147483648. PanelWidth may have a
    // fraction but must stay within range.
    const Case cases[] = {
        {R"({"minPushCount": 2, "PushList": [{"packageName": "a.b", "assetSize": 10}]})", true, 1},
        {R"({"minPushCount": 2.0, "PushList": []})", true, 0},
        {R"({"minPushCount": 1e20})", false, 0},
        {R"({"minPushCount": 2.5})", false, 0},
        {R"({"minPushCount": -3000000000})", false, 0},
        {R"({"PanelSetting": {"PanelWidth": 1e300}})", false, 0},
        {R"({"PanelSetting": {"PanelWidth": 400.5}})", true, 0},
        {R"({"PushList": {}})", false, 0},
        {R"({"PushList": "a.b"})", false, 0},
        {R"({"PushList": null})", false, 0},
        // A bad size refuses its entry only, as any other impossible size does.
        {R"({"PushList": [{"packageName": "a.b", "assetSize": 4e86}, {"packageName": "c.d", "assetSize": 7}]})",
         true, 1},
        {R"({"PushList": [{"packageName": "a.b", "assetSize": 10.5}]})", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case, so a "refused" line from an earlier case cannot satisfy
        // this one.
        engine::LogCapture log;
        engine::Log::SetQuiet(true);
        auto config = Server::Data::PushConfig::Parse(c.text, 1 << 20);
        engine::Log::SetQuiet(false);
        ASSERT_EQ(config.has_value(), c.ok);
        if (config) {
            EXPECT_EQ(config->PushList.size(), c.apps);
        } else {
            EXPECT_TRUE(log.Contains("refused")) << log.Text();
        }
        // Picks out the cases whose list had an entry and kept none, here the size 10.5. Looking
        // at the text is needed because an empty list, or no list at all, also gives 0 apps
        // without anything having been skipped.
        if (config && c.apps == 0 && std::string(c.text).find("PushList\": [{") != std::string::npos) {
            EXPECT_TRUE(log.Contains("skipped")) << log.Text();
        }
    }
}

// A server folder written by hand: what a hostile or broken server could answer.
TEST_F(Promo, HostileNamesOversizeBundlesAndBadPicturesAreSkipped) {
    fs::create_directories(served / kPromo);
    // Stores a bundle under the package name the configuration will announce. The ASSERT inside
    // returns from the lambda only.
    auto write = [&](const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(engine::Files::WriteAtomic(served / (std::string(kPromo).substr(1) + name), bytes));
    };
    auto picture = engine::Files::ReadAll(fs::path(EMBLEMIX_RESOURCES) / "StreamingAssets/LogoPics/cat.webp");
    ASSERT_TRUE(picture);
    // The one valid bundle. It stands last in the list below, so its tile also shows that the
    // entries refused before it do not stop the load.
    auto good = PushUtil::tilebundle::Build("com.good", "Good", *picture);
    ASSERT_TRUE(good);
    write("com.good", *good);
    // Announced smaller than it is: the download stops at the announced size.
    auto liar = PushUtil::tilebundle::Build("com.liar", "Liar", *picture);
    write("com.liar", *liar);
    // A bundle that is some other app's tile.
    write("com.other", *PushUtil::tilebundle::Build("com.elsewhere", "Else", *picture));
    // A picture that does not decode, and a picture that is SVG (text that could reference files).
    engine::AssetBundleWriter broken;
    // Put together entry by entry, so that the picture can be bytes that begin like a PNG and then
    // fail to decode.
    broken.Add("tile.json", R"({"packageName":"com.broken"})", engine::AssetKind::Text);
    broken.Add("tile.png", "\x89PNG\r\n\x1a\nnot really", engine::AssetKind::Sprite);
    write("com.broken", broken.Build());
    engine::AssetBundleWriter svg;
    svg.Add("tile.json", R"({"packageName":"com.svg"})", engine::AssetKind::Text);
    svg.Add("tile.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)",
            engine::AssetKind::Sprite);
    write("com.svg", svg.Build());
    auto size = [](const std::string& bytes) { return static_cast<long long>(bytes.size()); };
    // com.huge announces 64 MiB and com.none 0 bytes. Neither has a file on the server, because
    // both must be turned down on the announced size alone, before any request.
    json config = {{"minPushCount", 1},
                   {"PushList",
                    {{{"packageName", "../../x"}, {"assetSize", 10}},
                     {{"packageName", "a/b"}, {"assetSize", 10}},
                     {{"packageName", ".."}, {"assetSize", 10}},
                     {{"packageName", "com.huge"}, {"assetSize", 64ll << 20}},
                     {{"packageName", "com.none"}, {"assetSize", 0}},
                     {{"packageName", "com.liar"}, {"assetSize", size(*liar) / 2}},
                     {{"packageName", "com.other"}, {"assetSize", size(*good)}},
                     {{"packageName", "com.broken"}, {"assetSize", size(broken.Build())}},
                     {{"packageName", "com.svg"}, {"assetSize", size(svg.Build())}},
                     {{"packageName", "com.good"}, {"assetSize", size(*good)}}}}};
    write("PushConfig", config.dump());

    Start();
    Enter("A");
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"com.good"}));
    // The refused downloads must not stay in the cache either, where a later start could pick them
    // up.
    EXPECT_EQ(CachedBundles(), (std::set<std::string>{"com.good"}));
    // Nothing was asked of the server under an unsafe or oversize name, nothing landed outside.
    EXPECT_EQ(server->CountRequests(std::string(kPromo) + "com.huge"), 0u);
    // Of ten entries, five are refused before a request: three unsafe names, com.huge and
    // com.none. The other five are fetched once each, so a bad bundle is not asked for again
    // during the load.
    EXPECT_EQ(server->Requests().size(), 1u + 5);  // the configuration, then liar, other, broken, svg, good
    // These are places where "../../x" might end up if it were joined to a folder, and "a" is the
    // folder that "a/b" would create in the cache.
    EXPECT_FALSE(fs::exists(root / "x"));
    EXPECT_FALSE(fs::exists(data / "x"));
    EXPECT_FALSE(fs::exists(PushManager::AssetFolder() / "a"));
}

// ---------------------------------------------------------------- a broken server

TEST_F(Promo, AFailingServerLeavesTheCachedPromotionInPlace) {
    // With a minimum of 2, losing just one of the cached tiles would empty the whole strip, so
    // every case below needs both to survive.
    Publish({{"com.a"}, {"com.b", "dog.webp"}}, 2);
    Start();
    Enter("A");
    ASSERT_EQ(Tiles().size(), 2u);
    // The exact bytes of the good configuration, used both to build the oversize answer and to
    // check that the cache is left untouched.
    auto config = engine::Files::ReadAll(PushManager::ConfigCacheFile());
    ASSERT_TRUE(config);

    RefusingPort refusing;
    using Fault = testsupport::TestHttpServer::Fault;
    const std::string path = std::string(kPromo) + "PushConfig";
    // The last two flags are for failures that are not faults of the server: a body over the
    // game's limit, and an address where nothing answers.
    struct Case {
        const char* what;
        Fault fault;
        bool oversize, refuse;
    };
    for (Case c : {Case{"500", Fault::Error500, false, false},
                   Case{"a body cut short", Fault::Truncated, false, false},
                   Case{"a body past the limit", Fault::None, true, false},
                   Case{"no server", Fault::None, false, true},
                   Case{"an answer that never comes", Fault::Silent, false, false}}) {
        SCOPED_TRACE(c.what);
        // Only the configuration's path fails; the bundles could still be served.
        server->SetFault(c.fault, path);
        // Still a configuration, but longer than the game takes (there is room for the cached copy).
        if (c.oversize) server->Put(path, *config + std::string(config->size(), ' '));
        // With a cached configuration of n bytes the limit is n + 10: the cached copy fits, while
        // the oversize body of 2n bytes does not. Like promoUrl below, this must be set before
        // RestartRun to take effect.
        configMax = std::to_string(config->size() + 10);
        promoUrl = c.refuse ? "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/" : server->Url();
        RestartRun();
        Start();
        Enter("B");
        EXPECT_EQ(Tiles(), (std::vector<std::string>{"com.a", "com.b"}));
        // Compared byte for byte: a failed or refused answer must never be written over the cached
        // one.
        EXPECT_EQ(engine::Files::ReadAll(PushManager::ConfigCacheFile()), config);
        EXPECT_EQ(CachedBundles(), (std::set<std::string>{"com.a", "com.b"}));
        // Clears the fault, the replaced answer and any request still held open, so that one case
        // does not affect the next.
        server->SetFault(Fault::None, path);
        server->Remove(path);
        server->ReleaseHeld();
    }
}

TEST_F(Promo, WithNothingCachedAFailingServerIsAskedFiveTimesMore45SecondsApart) {
    Publish({{"com.a"}}, 1);
    const std::string path = std::string(kPromo) + "PushConfig";
    server->SetFault(testsupport::TestHttpServer::Fault::Error500, path);
    Start();
    // The request made at the start. It fails, and the five counted below come on top of it.
    ASSERT_EQ(static_cast<int>(server->CountRequests(path)), 1);
    // Game time at each request the server sees.
    std::vector<double> at;
    double start = engine::Time::timeAsDouble();
    // While a request is out, game time stands: however slow the machine, each wait is game time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Five waits of 45 s take 225 s of game time; the extra 100 s leave room for a sixth retry to
    // show up and fail the count. The real-time deadline only keeps a stuck run from looping for
    // ever.
    while (engine::Time::timeAsDouble() - start < 45 * 5 + 100 &&
           std::chrono::steady_clock::now() < deadline) {
        // Pumping the network without stepping a frame keeps the game clock still while an answer
        // is awaited.
        if (engine::Http::ActiveCount() > 0) {
            engine::Http::Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            rt->StepFrames(1);
        }
        // The 1 stands for the start's request, so this is true just when the server has seen a
        // retry that is not yet noted.
        if (static_cast<int>(server->CountRequests(path)) > 1 + static_cast<int>(at.size()))
            at.push_back(engine::Time::timeAsDouble());
    }
    Settle();
    ASSERT_EQ(at.size(), 5u);
    // The first is counted from after the start's few settling frames.
    EXPECT_GT(at[0] - start, 44.5);
    EXPECT_LE(at[0] - start, 45.1);
    // These gaps run from one request to the next, so the settling frames do not touch them and
    // the tolerance can be tight.
    for (size_t i = 1; i < at.size(); i++) EXPECT_NEAR(at[i] - at[i - 1], 45, 0.1) << "retry " << i + 1;
    Enter("A");
    EXPECT_TRUE(Tiles().empty());

    // The server mends: the next start finds it.
    server->SetFault(testsupport::TestHttpServer::Fault::None, path);
    RestartRun();
    Start();
    Enter("A");
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"com.a"}));
}

// A cached bundle is judged by comparing its size with the one the configuration announces: a
// match is used without a request, and anything else is downloaded again.
TEST_F(Promo, ABundleOfTheWrongSizeIsFetchedAgainAndARightOneIsNot) {
    Publish({{"com.a"}, {"com.b", "dog.webp"}}, 1);
    Start();
    const std::string a = std::string(kPromo) + "com.a", b = std::string(kPromo) + "com.b";
    EXPECT_EQ(static_cast<int>(server->CountRequests(a)), 1);
    // Five bytes in place of the real bundle, as an interrupted write might leave behind.
    ASSERT_TRUE(engine::Files::WriteAtomic(PushManager::AssetFolder() / "com.b", "short"));
    RestartRun();
    Start();
    Enter("A");
    // Still the single request of the first start: com.a came from the cache this time.
    EXPECT_EQ(static_cast<int>(server->CountRequests(a)), 1);
    EXPECT_EQ(static_cast<int>(server->CountRequests(b)), 2);
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"com.a", "com.b"}));
}

// ---------------------------------------------------------------- the maker's side

TEST_F(Promo, PublishingRefusesWhatTheGameWouldRefuseAndWritesNothingThen) {
    fs::copy_file(fs::path(EMBLEMIX_RESOURCES) / "StreamingAssets/LogoPics/cat.webp", list / "cat.webp");
    // Has the PNG signature but no picture after it, so a check of the first bytes alone would let
    // it through.
    ASSERT_TRUE(engine::Files::WriteAtomic(list / "fake.png", "\x89PNG\r\n\x1a\nnot a picture"));
    ASSERT_TRUE(engine::Files::WriteAtomic(list / "art.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)"));
    // The error field is a piece of the expected message, enough to tell that the publisher
    // refused for the intended reason and not for some other one.
    struct Case {
        const char* what;
        json app;
        const char* error;
    };
    for (const Case& c : std::vector<Case>{
             {"a path for a name", {{"packageName", "../x"}, {"picture", "cat.webp"}}, "package name"},
             {"no picture", {{"packageName", "com.a"}}, "no \"picture\""},
             {"a missing picture", {{"packageName", "com.a"}, {"picture", "gone.png"}}, "cannot be read"},
             {"a picture that does not decode",
              {{"packageName", "com.a"}, {"picture", "fake.png"}},
              "PNG or WebP"},
             {"an SVG picture", {{"packageName", "com.a"}, {"picture", "art.svg"}}, "PNG or WebP"},
         }) {
        SCOPED_TRACE(c.what);
        // The valid com.ok comes before the bad app, so a publisher that wrote each entry as it
        // went would leave files behind and fail the folder check below.
        json doc = {{"minPushCount", 1},
                    {"apps", {{{"packageName", "com.ok"}, {"picture", "cat.webp"}}, c.app}}};
        ASSERT_TRUE(engine::Files::WriteAtomic(list / "promo.json", doc.dump()));
        try {
            publish::PublishPromo(list / "promo.json", served);
            // Reached only when nothing was thrown. An exception of a type other than Problem is
            // not caught here and fails the test as well.
            ADD_FAILURE() << "published";
        } catch (const publish::Problem& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        EXPECT_FALSE(fs::exists(publish::PromoFolder(served)));
    }
    Publish({{"com.a"}, {"com.b", "dog.webp"}}, 2);
    auto text = engine::Files::ReadAll(publish::PromoFolder(served) / "PushConfig");
    ASSERT_TRUE(text);
    // Read back with the game's own parser, so this also checks that the tool and the game agree
    // on the format.
    auto config = Server::Data::PushConfig::Parse(*text, 1 << 30);
    ASSERT_TRUE(config);
    ASSERT_EQ(config->PushList.size(), 2u);
    for (const auto& item : config->PushList) {
        // The size has to be exact: the game stops a download at the announced size and fetches a
        // cached file again when its size differs.
        EXPECT_EQ(static_cast<long long>(fs::file_size(publish::PromoFolder(served) / item.packageName)),
                  item.assetSize);
        auto bytes = engine::Files::ReadAll(publish::PromoFolder(served) / item.packageName);
        // Reading takes the expected package name too, so a bundle stored under the wrong name
        // would not pass.
        EXPECT_TRUE(PushUtil::tilebundle::Read(*bytes, item.packageName)) << item.packageName;
    }
    EXPECT_EQ(config->minPushCount, 2);
}

}  // namespace
