/*
 * Packs small asset bundles in memory or on disk, loads them back and checks that entries keep
 * their bytes, names and types. The damage tests start from the same sample bundle, change bytes
 * at known offsets and expect the loader to return null with a log message. Where a checksum would
 * catch the change first, they recompute both checksums so that a later check has to refuse it. A
 * last test feeds the loader pseudo-random damage and uses whatever still loads. The byte offsets
 * depend on the table keeping the order in which entries were added.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "engine/core/Log.h"
#include "engine/res/AssetBundle.h"
#include "engine/res/Sprite.h"
#include "engine/res/TextAsset.h"
#include "engine/res/WebP.h"
#include "tests/engine/res/ResTestUtil.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kIconSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="12"><rect width="24" height="12"/></svg>)";

std::string PictureBytes() {
    SDL_Surface* s = restest::MakeSurface(6, 4, [](int, int) { return 0xFF336699u; });
    auto bytes = WebP::Encode(s, 100, true);
    SDL_FreeSurface(s);
    return *bytes;
}

// The entries are added out of alphabetical order, so the sorted name list in the round trip test
// proves something. The first one must stay first: the damage cases compute their offsets from its
// name.
std::string SampleBundle() {
    AssetBundleWriter w;
    EXPECT_TRUE(w.Add("levels/English.txt", "cat,dog", AssetKind::Text));
    EXPECT_TRUE(w.Add("ui/icon.svg", kIconSvg, AssetKind::Sprite));
    EXPECT_TRUE(w.Add("pictures/1.webp", PictureBytes(), AssetKind::Sprite));
    EXPECT_TRUE(w.Add("empty.bytes", "", AssetKind::Binary));
    return w.Build();
}

// Overwrites n bytes in place, lowest byte first, and does not grow the string. PutLe(b, 8, 5, 4)
// writes 05 00 00 00 at offsets 8 to 11.
void PutLe(std::string& bytes, size_t at, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Makes both checksums right again, so the damage has to be found by the other checks.
void Reseal(std::string& bytes) {
    // The order matters: the checksum of everything behind the header sits at offset 24, inside
    // the 28 bytes that the second checksum covers. Written the other way round, the second one
    // would be stale.
    PutLe(bytes, 24, AssetBundle::Crc32(std::string_view(bytes).substr(AssetBundle::kHeaderSize)), 4);
    PutLe(bytes, 28, AssetBundle::Crc32(std::string_view(bytes).substr(0, 28)), 4);
}

// Quiet mode does not stop LogCapture from seeing messages, so the tests can still check them.
class BundleFixture : public ::testing::Test {
protected:
    void SetUp() override { Log::SetQuiet(true); }
    void TearDown() override { Log::SetQuiet(false); }
};

using BundleRoundTrip = BundleFixture;

TEST_F(BundleRoundTrip, ReadsBackEveryEntryAsItsType) {
    auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"empty.bytes", "levels/English.txt",
                                                                    "pictures/1.webp", "ui/icon.svg"}));
    EXPECT_TRUE(bundle->Contains("ui/icon.svg"));
    // Bundle names must match in full, extension included.
    EXPECT_FALSE(bundle->Contains("ui/icon"));

    auto text = bundle->LoadAsset<TextAsset>("levels/English.txt");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "cat,dog");
    EXPECT_EQ(text->name(), "English");
    // An entry of zero bytes is still an entry: it loads as an empty asset, not as null.
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("empty.bytes")->bytes(), "");

    auto icon = bundle->LoadAsset<Sprite>("ui/icon.svg");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVector());
    EXPECT_EQ(icon->width(), 24);
    auto picture = bundle->LoadAsset<Sprite>("pictures/1.webp");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->height(), 4);
    // Comparing the pointers shows that the second load returns the same object, not an equal
    // copy.
    EXPECT_EQ(bundle->LoadAsset<Sprite>("pictures/1.webp"), picture) << "cached per name";

    LogCapture log;
    EXPECT_EQ(bundle->LoadAsset<Sprite>("levels/English.txt"), nullptr) << "text is not a sprite";
    EXPECT_EQ(bundle->LoadAsset<TextAsset>("missing"), nullptr);
    EXPECT_TRUE(log.Contains("missing"));
}

TEST_F(BundleRoundTrip, UnloadFreesDataButKeepsLoadedAssets) {
    // Both values of the flag must leave an asset alive that the caller still holds.
    for (bool all : {false, true}) {
        auto bundle = AssetBundle::LoadFromMemory(SampleBundle());
        ASSERT_NE(bundle, nullptr);
        auto icon = bundle->LoadAsset<Sprite>("ui/icon.svg");
        bundle->Unload(all);
        EXPECT_TRUE(bundle->isUnloaded());
        EXPECT_EQ(bundle->LoadAsset<TextAsset>("levels/English.txt"), nullptr);
        EXPECT_EQ(bundle->GetBytes("levels/English.txt"), std::nullopt);
        ASSERT_NE(icon, nullptr);
        // 48x24 is twice the icon's native 24x12 and was not drawn before, so the sprite has to
        // render it without the bundle's data.
        EXPECT_NE(icon->Rasterize(48, 24), nullptr);
    }
}

TEST_F(BundleRoundTrip, FilesAreWrittenWholeAndReadBack) {
    restest::ScratchDir dir;
    AssetBundleWriter w;
    ASSERT_TRUE(w.Add("a.txt", "alpha", AssetKind::Text));
    // A refused Add leaves the writer usable: the file written below holds just the first a.txt.
    EXPECT_FALSE(w.Add("a.txt", "again", AssetKind::Text));
    EXPECT_FALSE(w.Add("", "nameless", AssetKind::Text));
    EXPECT_FALSE(w.Add(std::string(AssetBundle::kMaxNameLength + 1, 'n'), "", AssetKind::Text));
    ASSERT_TRUE(w.WriteFile(dir.path() / "content.embx"));
    auto bundle = AssetBundle::LoadFromFile(dir.path() / "content.embx");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetAllAssetNames(), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(AssetBundle::LoadFromFile(dir.path() / "missing.embx"), nullptr);
}

TEST(BundleCrc, MatchesTheStandardCheckValue) {
    // CRC-32 of the digits 1 to 9 is the usual check value for this polynomial and bit order.
    EXPECT_EQ(AssetBundle::Crc32("123456789"), 0xCBF43926u);
    // The second argument carries on from an earlier checksum, so data hashed in two pieces gives
    // the same result as in one.
    EXPECT_EQ(AssetBundle::Crc32("56789", AssetBundle::Crc32("1234")), 0xCBF43926u);
}

using BundleDamage = BundleFixture;

TEST_F(BundleDamage, RefusesEachKindOfDamage) {
    const std::string good = SampleBundle();
    // The first table record starts right after the header.
    const size_t record = AssetBundle::kHeaderSize;
    // Must equal the length of the first name added in SampleBundle, or the offsets below point
    // into the wrong fields.
    const size_t firstNameLength = 18;  // "levels/English.txt"
    // A record is a 2-byte name length, the name, a 1-byte kind, an 8-byte offset and an 8-byte
    // size. Here the offset starts 2 + 18 + 1 = 21 bytes into the record and the size at 29.
    const size_t offsetAt = record + 2 + firstNameLength + 1;
    const size_t sizeAt = offsetAt + 8;
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"empty file", [](std::string& b) { b.clear(); }},
        {"cut inside the header", [](std::string& b) { b.resize(20); }},
        {"cut inside the table", [](std::string& b) { b.resize(40); }},
        {"last byte missing", [](std::string& b) { b.pop_back(); }},
        {"half a download", [](std::string& b) { b.resize(b.size() / 2); }},
        {"trailing bytes", [](std::string& b) { b += "x"; }},
        {"wrong magic", [](std::string& b) { b[0] = 'X'; }},
        {"newer version",
         [](std::string& b) {
             // The version is the 4-byte number at offset 4.
             PutLe(b, 4, 2, 4);
             Reseal(b);
         }},
        {"flipped data byte", [](std::string& b) { b[b.size() - 3] ^= 1; }},
        {"flipped table byte", [](std::string& b) { b[record + 5] ^= 1; }},
        {"flipped header byte", [](std::string& b) { b[9] ^= 1; }},
        {"offset beyond the data",
         [&](std::string& b) {
             // 1 << 20 is 1048576, far past the end of the tiny sample.
             PutLe(b, offsetAt, 1u << 20, 8);
             Reseal(b);
         }},
        {"size beyond the data",
         [&](std::string& b) {
             PutLe(b, sizeAt, ~uint64_t{0}, 8);
             Reseal(b);
         }},
        {"offset plus size wraps",
         [&](std::string& b) {
             // The offset becomes 2^64 - 3, and adding the size of 4 wraps round to 1. A check
             // that compares just the sum with the data size would let this through.
             PutLe(b, offsetAt, ~uint64_t{0} - 2, 8);
             PutLe(b, sizeAt, 4, 8);
             Reseal(b);
         }},
        {"name longer than the table",
         [](std::string& b) {
             // 0xFFFF is the largest length the 2-byte field can hold, so the name would run past
             // the table.
             PutLe(b, AssetBundle::kHeaderSize, 0xFFFF, 2);
             Reseal(b);
         }},
        {"empty name",
         [](std::string& b) {
             PutLe(b, AssetBundle::kHeaderSize, 0, 2);
             Reseal(b);
         }},
        {"unknown kind",
         [&](std::string& b) {
             // The kind byte follows the 2-byte length and the 18 characters of the name.
             b[record + 2 + firstNameLength] = 99;
             Reseal(b);
         }},
        {"more entries than the table holds",
         [](std::string& b) {
             // The entry count is at offset 8. The sample has four entries, so 5 asks for a record
             // that is not there, and 3 in the next case leaves one over.
             PutLe(b, 8, 5, 4);
             Reseal(b);
         }},
        {"fewer entries than the table holds",
         [](std::string& b) {
             PutLe(b, 8, 3, 4);
             Reseal(b);
         }},
        {"absurd entry count",
         [](std::string& b) {
             // A count this large has to be refused before it is used to reserve memory or to
             // multiply by a record size.
             PutLe(b, 8, 0xFFFFFFFF, 4);
             Reseal(b);
         }},
        {"absurd data size",
         [](std::string& b) {
             PutLe(b, 16, ~uint64_t{0}, 8);
             Reseal(b);
         }},
        {"duplicate name",
         [&](std::string& b) {
             AssetBundleWriter w;
             w.Add("same", "1", AssetKind::Text);
             w.Add("sAme", "2", AssetKind::Text);
             b = w.Build();
             // The writer refuses repeated names, so two names that differ in one letter are
             // packed and then made equal. The first record takes 2 + 4 + 1 + 16 = 23 bytes; the
             // second one's length takes 2 more, and 1 more reaches the capital A.
             b[AssetBundle::kHeaderSize + 2 + 4 + 1 + 16 + 2 + 1] = 'a';
             Reseal(b);
         }},
    };
    for (const auto& c : cases) {
        std::string bytes = good;
        c.damage(bytes);
        LogCapture log;
        EXPECT_EQ(AssetBundle::LoadFromMemory(bytes), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("damaged bundle")) << c.what;
    }
    // The undamaged bytes still load, so the refusals above come from the damage and not from the
    // sample.
    EXPECT_NE(AssetBundle::LoadFromMemory(good), nullptr);
}

TEST_F(BundleDamage, SurvivesRandomDamage) {
    const std::string good = SampleBundle();
    // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::mt19937 rng(12345);
    // Gives an index from 0 to n - 1; n must not be 0.
    auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
    int accepted = 0;
    // The four kinds of damage take turns, 100 rounds each.
    for (int round = 0; round < 400; ++round) {
        std::string bytes = good;
        switch (round % 4) {
            case 0:
                bytes.resize(pick(bytes.size()));
                break;
            case 1:
                for (int i = 0; i < 4; ++i) bytes[pick(bytes.size())] = static_cast<char>(rng());
                break;
            case 2:
                // Damage the header and table, then fix the checksums, so the bounds checks alone stand
                // guard.
                for (int i = 0; i < 3; ++i) bytes[pick(120)] = static_cast<char>(rng());
                Reseal(bytes);
                break;
            case 3:
                bytes = "EMBX";
                // With the four letters in front, these inputs are 4 to 203 bytes long.
                for (size_t i = 0, n = pick(200); i < n; ++i) bytes.push_back(static_cast<char>(rng()));
                break;
        }
        auto bundle = AssetBundle::LoadFromMemory(bytes);
        // Refusing is fine, and so is accepting harmless damage; what must not happen is a crash
        // here or in the loads below.
        if (!bundle) continue;
        ++accepted;
        // Whatever got through must be safe to use.
        for (const auto& name : bundle->GetAllAssetNames()) {
            bundle->LoadAsset<TextAsset>(name);
            // Each entry is loaded as both types whatever its kind, so that damaged content
            // reaches the decoders too.
            bundle->LoadAsset<Sprite>(name);
        }
    }
    EXPECT_LT(accepted, 400);
}

}  // namespace
