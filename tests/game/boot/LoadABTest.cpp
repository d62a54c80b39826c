#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boot/LoadAB.h"
#include "game/i18n/LanguageService.h"
#include "game/i18n/multiLangConst.h"
#include "game/profile/MPrefs.h"
#include "game/scenes/Scenes.h"
#include "tests/game/boot/BootTestKit.h"

using namespace emblemix;
namespace fs = std::filesystem;

namespace {

struct Loader : boottest::BootWorld {
    void SetUp() override {
        BootWorld::SetUp();
        RegisterScenes();
        ASSERT_TRUE(engine::Files::WriteAtomic(
            streaming / "level.csv",
            "id,picName1,picName2,logoWord,keylist,realWord\n1,a,a,SUN,SUNXYZ,Sun\n"));
    }
};

TEST(LoaderPercent, TheTextNeverShowsMoreThanOneHundred) {
    // The percentage is cut off, not rounded, so 0.999 shows 99. Values outside 0 to 1 are held at
    // the ends: 1.3 shows 100 and -0.2 shows 0.
    const std::pair<float, int> cases[] = {{0, 0},      {0.006f, 0}, {0.6f, 60}, {0.999f, 99},
                                           {1.0f, 100}, {1.3f, 100}, {-0.2f, 0}, {0.5f, 50}};
    for (auto [p, shown] : cases) EXPECT_EQ(LoadAB::Percent(p), shown) << p;
}

TEST_F(Loader, TheBarEasesTowardsARisingTargetOnTheFixedStep) {
    engine::SceneManager::LoadSceneNow("LoadAB");
    ASSERT_TRUE(LoadAB::instance);
    LoadAB& loader = *LoadAB::instance;
    // Frames of exactly one fixed step each, so the expected values follow the formula.
    float target = 0.2f, p = 0;
    for (int step = 0; step < 30; step++) {
        rt->Step(0.02f);
        // The target moves first and the bar then covers 6 % of the remaining gap. The first step
        // gives 0.208 and 0.208 * 0.06 = 0.01248; the other order would give 0.012. After 30 steps
        // the target is 0.44 and the bar about 0.30, well short of the 0.6 at which the table is
        // read.
        target += 0.4f * 0.02f;
        p += (target - p) * 0.06f;
        ASSERT_NEAR(loader.target, target, 1e-5f) << step;
        ASSERT_NEAR(loader.p, p, 1e-5f) << step;
    }
    auto* fill = engine::GameObject::Find("fillbar")->GetComponent<engine::Image>();
    EXPECT_NEAR(fill->fillAmount(), p, 1e-5f);
    EXPECT_EQ(fill->type(), engine::Image::Type::Filled);
    EXPECT_EQ(fill->fillMethod(), engine::Image::FillMethod::Horizontal);
    EXPECT_EQ(engine::GameObject::Find("loadProgress")->GetComponent<engine::Text>()->text(),
              std::to_string(static_cast<int>(100 * p)) + "%");
}

TEST_F(Loader, TheTableIsReadPastSixtyAndStartOpensOnlyPastNinetyNine) {
    engine::SceneManager::LoadSceneNow("LoadAB");
    LoadAB& loader = *LoadAB::instance;
    auto* text = engine::GameObject::Find("loadProgress")->GetComponent<engine::Text>();
    int lastShown = 0;
    bool sawSixty = false;
    for (int frame = 0; frame < 400 && engine::SceneManager::GetActiveScene()->name() == "LoadAB"; frame++) {
        rt->Step(1.0f / 60);
        // Activation is allowed exactly when the bar has passed 99 % and been filled.
        EXPECT_EQ(loader.isLoaded, loader.p == 1.0f);
        if (LoadAB::async) {
            EXPECT_EQ(LoadAB::async->allowSceneActivation, loader.isLoaded);
        }
        if (engine::SceneManager::GetActiveScene()->name() != "LoadAB") {
            EXPECT_TRUE(loader.isLoaded);
            lastShown = LoadAB::Percent(loader.p);
            break;
        }
        int shown = std::stoi(text->text());
        EXPECT_LE(shown, 100);
        EXPECT_GE(shown, lastShown);
        lastShown = shown;
        EXPECT_EQ(loader.loading, loader.p > 0.6f || sawSixty) << loader.p;
        if (loader.p > 0.6f) sawSixty = true;
        EXPECT_EQ(CSVReader::LeveldataList->size(), loader.loading ? 1u : 0u);
    }
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Start");
    EXPECT_EQ(lastShown, 100);
    EXPECT_EQ(loader.p, 1.0f);
    // The loader and the data object stay for the run.
    EXPECT_EQ(LoadAB::instance, &loader);
    EXPECT_TRUE(GameData::instance);
    rt->StepFrames(60);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Start");
}

TEST_F(Loader, ASceneOpenedDirectlyStopsTheLoader) {
    engine::SceneManager::LoadSceneNow("LoadAB");
    rt->StepFrames(2);
    engine::SceneManager::LoadScene("Demo");
    // 300 frames leave time for a loader that was still running to replace Demo with Start.
    rt->StepFrames(300);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Demo");
}

TEST_F(Loader, ASecondLoaderIsRefused) {
    engine::SceneManager::LoadSceneNow("LoadAB");
    LoadAB* first = LoadAB::instance;
    auto* go = engine::GameObject::Create("Another");
    go->AddComponent<LoadAB>();
    rt->StepFrames(1);
    EXPECT_EQ(LoadAB::instance, first);
    EXPECT_EQ(first->GetAssetBundle(0), nullptr);
    EXPECT_EQ(first->GetAssetBundle(7), nullptr);
}

// Every registered scene builds and runs headless without a warning or an error. The
// built resources are used; content the content tool has not produced yet is stood in
// for by small fixtures, so the sweep checks the real files once they exist.
TEST_F(Loader, EveryRegisteredSceneRunsCleanly) {
    fs::path built = EMBLEMIX_RESOURCES;
    fs::path mixed = root / "mixed";
    fs::create_directories(mixed);
    for (const auto& entry : fs::directory_iterator(built))
        fs::create_directory_symlink(entry.path(), mixed / entry.path().filename());
    auto ensure = [&](const fs::path& rel, const std::string& bytes) {
        if (fs::exists(mixed / rel)) return;
        fs::create_directories((mixed / rel).parent_path());
        ASSERT_TRUE(engine::Files::WriteAtomic(mixed / rel, bytes));
    };
    ensure("Level/English.txt", TextJiami::EncryptForStorage(boottest::LevelDocument(3)));
    ensure("PictureRiddles/test.txt",
           TextJiami::EncryptForStorage("<r><Level-1><Picture>p</Picture></Level-1></r>"));
    ensure("StreamingAssets/level.csv",
           "id,picName1,picName2,logoWord,keylist,realWord\n1,a,a,SUN,SUNXYZ,Sun\n");
    // Each scene gets a run of its own, set up as a start of the game would.
    auto configure = [&] {
        ConfigureRun();
        engine::Paths::SetResourcesRoot(mixed);
        engine::Paths::SetStreamingAssetsPath(mixed / "StreamingAssets");
        RegisterScenes();
    };
    configure();

    auto scenes = engine::SceneManager::RegisteredScenes();
    for (const char* name : {"LoadAB", "Start", "Demo"})
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), name), scenes.end()) << name;
    for (const std::string& name : scenes) {
        SCOPED_TRACE(name);
        engine::Prefs::DeleteAll();
        std::string problems;
        // Lines are collected, not counted, so that a failure prints them. The listener writes to
        // a local string and has to be removed before that string goes out of scope.
        int id = engine::Log::AddListener([&](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Info) problems += line + "\n";
        });
        {
            // The runtime ends with this block, before the listener is removed, so problems logged
            // during its teardown count too.
            engine::Runtime world;
            configure();
            engine::SceneManager::LoadSceneNow(name);
            // The bar needs more than a second to pass 0.6, so 30 frames, half a second, would end
            // before the table is read.
            world.StepFrames(name == "LoadAB" ? 200 : 30);
        }
        engine::Log::RemoveListener(id);
        EXPECT_EQ(problems, "");
    }
}

// A Spanish or Portuguese player sees no English: every scene, built in the language with
// all of its panels, shows no text that is one of the English texts of the shipped files
// (or of the built-in table) unless the language writes it the same way. Diagnostics aside.
TEST_F(Loader, NoSceneShowsEnglishInAnotherOfferedLanguage) {
    fs::path built = EMBLEMIX_RESOURCES;
    auto texts = [&](const std::string& language) {
        std::set<std::string> out;
        Language::LanguageService::ReadJsonFiles(language);
        for (const auto& [key, text] : Language::LanguageService::Strings) out.insert(text);
        if (const auto* table = multiLangConst::LangMap().count(language) ? &multiLangConst::LangMap().at(language) : nullptr)
            for (const auto& [key, text] : *table) out.insert(text);
        return out;
    };
    for (const std::string language : {"Spanish", "Portuguese"}) {
        std::set<std::string> english;
        {
            engine::Runtime world;
            ConfigureRun();
            engine::Paths::SetResourcesRoot(built);
            english = texts("English");
            for (const std::string& same : texts(language)) english.erase(same);
        }
        for (const char* same : {"OK", "No", "Emblemix", "Menu"}) english.erase(same);
        for (const std::string name : {"Start", "Game", "Level", "Trivia", "DailyGame", "Picture"}) {
            SCOPED_TRACE(language + " " + name);
            engine::Prefs::DeleteAll();
            engine::Runtime world;
            ConfigureRun();
            engine::Paths::SetResourcesRoot(built);
            engine::Paths::SetStreamingAssetsPath(built / "StreamingAssets");
            RegisterScenes();
            MPrefs::SetInt("Total Coin", 10);
            MPrefs::SetLanguage(language);
            MPrefs::SetInt(language + "Level", 20);
            MPrefs::SetInt("Tutorial Step", -1);
            MPrefs::SetInt("FirstTime", 1);
            // The texts are read at boot, before any of these scenes is built.
            GameData::LoadLocalization();
            engine::SceneManager::LoadSceneNow(name);
            world.StepFrames(60);
            std::vector<std::string> shown;
            engine::Scene* scene = engine::SceneManager::GetActiveScene();
            ASSERT_NE(scene, nullptr);
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                if (root->name() == "Diagnostics") continue;
                for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
                    // Single letters are the puzzles' tiles, not words of the interface.
                    if (engine::Utf8::GraphemeCount(t->text()) > 1 && english.count(t->text())) shown.push_back(t->gameObject()->name() + ": " + t->text());
            }
            EXPECT_EQ(shown, std::vector<std::string>{});
        }
    }
}

}  // namespace
