/*
 * Checks how assets are found by path, cached, released and kept inside the resources root, and
 * how the folder settings and fonts behave. The fixture makes a fresh Runtime and a scratch folder
 * for each test and points the root at a subfolder, so a test can also place files just outside
 * it. Several tests change a file on disk after loading it: the old or new text then tells whether
 * the cache or the disk answered. Pointer comparisons show whether two requests share one asset.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Font.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/res/TextAsset.h"
#include "tests/engine/res/ResTestUtil.h"

using namespace engine;
using restest::ScratchDir;
namespace fs = std::filesystem;

namespace {

constexpr const char* kSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";

// Moves on by one character after each hit, so overlapping matches count too.
size_t Count(const std::string& text, std::string_view needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// Points the resources root at a scratch folder for one test.
class ResourcesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is one level below the scratch folder, which leaves room beside it for files
        // that must stay out of reach.
        root_ = dir_.path() / "resources";
        fs::create_directories(root_);
        Paths::SetResourcesRoot(root_);
        Log::SetQuiet(true);
    }
    void TearDown() override { Log::SetQuiet(false); }
    void Write(const fs::path& rel, const std::string& bytes) {
        dir_.Write(fs::path("resources") / rel, bytes);
    }

    // Declared first, so it is destroyed last, after the scratch folder is gone.
    Runtime rt_;
    ScratchDir dir_;
    fs::path root_;
};

using ResourcesLoad = ResourcesFixture;

TEST_F(ResourcesLoad, FindsTextByPathWithOrWithoutExtension) {
    Write("Level/English.txt", "english");
    Write("Config/settings.json", "{}");
    // Two files with the same stem: the bare path must pick .txt, while the full name still
    // reaches .json.
    Write("Config/both.txt", "txt wins");
    Write("Config/both.json", "json loses");
    Write("Data/Table.CSV", "a,b");
    // The explicit length keeps the leading zero byte, which would otherwise end the string at
    // once.
    Write("Data/raw.bytes", std::string("\0\1", 2));
    // The three bytes in front are a UTF-8 byte order mark, which text() must leave out.
    Write("Data/bom.txt", "\xEF\xBB\xBFtext");

    struct Case {
        const char* path;
        const char* text;
        const char* name;
    } cases[] = {
        {"Level/English", "english", "English"},
        {"Level/English.txt", "english", "English"},
        {"Config/settings", "{}", "settings"},
        {"Config/settings.json", "{}", "settings"},
        {"Config/both", "txt wins", "both"},
        {"Config/both.json", "json loses", "both"},
        {"level/english", "english", "English"},  // content written on case-blind systems
        {"Data/table", "a,b", "Table"},
        {"Level\\English", "english", "English"},
        {"./Level//English", "english", "English"},
        {"Data/bom", "text", "bom"},
    };
    // The expected name is the file's own stem, not the spelling asked for: level/english still
    // gives English.
    for (const auto& c : cases) {
        auto asset = Resources::Load<TextAsset>(c.path);
        ASSERT_NE(asset, nullptr) << c.path;
        EXPECT_EQ(asset->text(), c.text) << c.path;
        EXPECT_EQ(asset->name(), c.name) << c.path;
    }
    EXPECT_EQ(Resources::Load<TextAsset>("Data/raw")->bytes(), std::string("\0\1", 2));
}

TEST_F(ResourcesLoad, MissingAssetIsNullWithOneWarningPerPath) {
    LogCapture log;
    // The miss is repeated, but the path may appear in the log just once.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Resources::Load<TextAsset>("Level/Klingon"), nullptr);
    EXPECT_EQ(Count(log.Text(), "Level/Klingon"), 1u);
    // A sprite of that name is a different question and warns on its own.
    Write("Level/Klingon.txt", "tlhIngan");
    // The text file now exists, yet it cannot serve as a sprite. The count goes from 1 to 2
    // because misses are remembered per type as well as per path.
    EXPECT_EQ(Resources::Load<Sprite>("Level/Klingon"), nullptr);
    EXPECT_EQ(Count(log.Text(), "Level/Klingon"), 2u);
}

TEST_F(ResourcesLoad, RefusesPathsThatLeaveTheRoot) {
    // This file really exists next to the root, so a path that slipped through would load it
    // rather than fail for want of a file.
    dir_.Write("secret.txt", "outside");
    Write("Level/English.txt", "inside");
    const std::string absolute = (dir_.path() / "secret").string();
    // Level/.. would end at the root itself and is refused all the same, and so are backslash
    // spellings and absolute paths.
    const char* cases[] = {"../secret", "Level/../../secret", "..\\secret",
                           "Level/..",  "/etc/hostname",      absolute.c_str()};
    for (const char* path : cases) {
        LogCapture log;
        EXPECT_FALSE(Resources::IsSafePath(path)) << path;
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr) << path;
        EXPECT_TRUE(log.Contains("refused")) << path;
        EXPECT_TRUE(Resources::LoadAll<TextAsset>(path).empty()) << path;
    }
    // The 18 characters include a zero byte after the 13 of Level/English. Cut at that byte by a
    // C-style call, the path would find the real file.
    EXPECT_EQ(Resources::Load<TextAsset>(std::string("Level/English\0.txt", 18)), nullptr);
}

TEST_F(ResourcesLoad, CachesSharedAssetsUntilUnused) {
    Write("Level/English.txt", "v1");
    auto first = Resources::Load<TextAsset>("Level/English");
    EXPECT_EQ(Resources::Load<TextAsset>("Level/English"), first);
    EXPECT_EQ(Resources::Load<TextAsset>("Level/English.txt"), first) << "one file, one asset";

    // Changed on disk while the asset is held: the later load must return the old object, not the
    // new text.
    Write("Level/English.txt", "v2");
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::Load<TextAsset>("Level/English"), first) << "held assets stay cached";

    // A weak pointer watches the asset without keeping it in use.
    std::weak_ptr<TextAsset> weak = first;
    // Our own reference has to go first, or the asset would still count as used and stay cached.
    first.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(Resources::Load<TextAsset>("Level/English")->text(), "v2");
}

TEST_F(ResourcesLoad, ClearCacheForgetsMissingPaths) {
    EXPECT_EQ(Resources::Load<TextAsset>("Late/file"), nullptr);
    Write("Late/file.txt", "here now");
    // The file exists by now, but the earlier miss still answers until the cache is cleared.
    EXPECT_EQ(Resources::Load<TextAsset>("Late/file"), nullptr) << "misses are remembered";
    Resources::ClearCache();
    ASSERT_NE(Resources::Load<TextAsset>("Late/file"), nullptr);
}

TEST_F(ResourcesLoad, LoadAllReturnsOneAssetPerNameSortedByName) {
    Write("Texts/b.txt", "b");
    Write("Texts/a.json", "a");
    Write("Texts/c.bytes", "c");
    // Shares the name c with the .bytes file above; one asset per name is returned, and .txt wins.
    Write("Texts/c.txt", "c from txt");
    Write("Texts/sub/d.csv", "d");
    // Names with a leading dot are skipped; had it been loaded, it would show up in the list
    // below.
    Write("Texts/.hidden.txt", "temporary");
    Write("Texts/icon.svg", kSquareSvg);
    Write("Other/e.txt", "e");

    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& t : Resources::LoadAll<TextAsset>("Texts"))
        got.emplace_back(t->name(), std::string(t->text()));
    std::vector<std::pair<std::string, std::string>> want = {
        {"a", "a"}, {"b", "b"}, {"c", "c from txt"}, {"d", "d"}};
    EXPECT_EQ(got, want);

    // The folder is spelled in lower case on purpose: LoadAll matches it as Load does.
    auto sprites = Resources::LoadAll<Sprite>("texts");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->name(), "icon");
    EXPECT_EQ(sprites[0], Resources::Load<Sprite>("Texts/icon")) << "LoadAll fills the same cache";
    // An empty path means the whole root: a, b, c and d from Texts plus e from Other.
    EXPECT_EQ(Resources::LoadAll<TextAsset>("").size(), 5u);
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Nowhere").empty());
}

using ResourcesPaths = ResourcesFixture;

TEST_F(ResourcesPaths, StreamingAssetsFollowTheRootUnlessSet) {
    EXPECT_EQ(Paths::streamingAssetsPath(), root_ / "StreamingAssets");
    Paths::SetStreamingAssetsPath(dir_.path() / "stream");
    EXPECT_EQ(Paths::streamingAssetsPath(), dir_.path() / "stream");
}

TEST_F(ResourcesPaths, DataFolderIsCreatedOnFirstUse) {
    fs::path data = dir_.path() / "data" / "nested";
    Paths::SetPersistentDataPath(data);
    // Setting the path creates nothing; the getter below creates the folder, with its missing
    // parent.
    EXPECT_FALSE(fs::exists(data));
    EXPECT_EQ(Paths::persistentDataPath(), data);
    EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(ResourcesPaths, DataFolderDefaultsToXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied now, because setenv may invalidate the pointer that getenv returned. Afterwards that
    // pointer is just tested for null.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
    fs::path data;
    {
        Runtime fresh;  // a new run, without the fixture's folders
        data = Paths::persistentDataPath();
    }
    // Restored before the checks, and removed if it was not set before, so later tests see the
    // environment unchanged.
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(data, dir_.path() / "emblemix");
    EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(ResourcesPaths, ChangingTheRootDropsCachedAssets) {
    Write("Level/English.txt", "old root");
    ASSERT_NE(Resources::Load<TextAsset>("Level/English"), nullptr);
    dir_.Write("other/Level/English.txt", "new root");
    // Both roots hold the same relative path, so a cache entry that survived the switch would
    // return the old text.
    Paths::SetResourcesRoot(dir_.path() / "other");
    EXPECT_EQ(Resources::Load<TextAsset>("Level/English")->text(), "new root");
}

using ResourcesFont = ResourcesFixture;

TEST_F(ResourcesFont, OpensFontsAtEachSizeOnce) {
    auto font = Font::Default();
    ASSERT_NE(font, nullptr) << "the DejaVu fonts are a dependency of the build";
    TTF_Font* small = font->AtSize(16);
    TTF_Font* large = font->AtSize(48);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    // The same size must return the same open font, not a second one.
    EXPECT_EQ(font->AtSize(16), small);
    EXPECT_NE(small, large);
    // 48 is three times 16; asking for more than double leaves room for the rounding of font
    // metrics.
    EXPECT_GT(TTF_FontHeight(large), 2 * TTF_FontHeight(small));
}

TEST_F(ResourcesFont, LoadsNamedFontsAndFallsBackToTheDefault) {
    auto fallback = Font::Default();
    ASSERT_NE(fallback, nullptr);
    const fs::path system = fs::path(std::string(Font::kSystemFontDir)) / "DejaVuSans.ttf";
    // Copies a real system font under another name, so the test needs no font file of its own.
    Write("Fonts/Rounded.ttf", restest::ReadFile(system));
    Write("Fonts/Broken.ttf", "not a font at all");

    auto named = Resources::Load<Font>("Fonts/Rounded");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name(), "Rounded");
    EXPECT_NE(named->AtSize(20), nullptr);

    LogCapture log;
    // Unlike text and sprites, a font that is missing or unreadable gives the default font instead
    // of null.
    EXPECT_EQ(Resources::Load<Font>("Fonts/ARLRDBD"), fallback);
    EXPECT_EQ(Resources::Load<Font>("Fonts/Broken"), fallback);
    EXPECT_TRUE(log.Contains("Fonts/ARLRDBD"));
}

}  // namespace
