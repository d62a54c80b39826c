#pragma once
// A fresh world for the boot tests: a runtime, a store, and resource, streaming-assets
// and data folders in a scratch directory that goes away with the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/app/Settings.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "game/boot/CSVReader.h"
#include "game/boot/GameData.h"
#include "game/boot/SaveClass.h"
#include "game/boot/TextJiami.h"
#include "tests/game/support/TestWorld.h"

namespace boottest {

namespace fs = std::filesystem;

class BootWorld : public emblemix::testing::TestWorld {
protected:
    // Resources of the test's own, next to the streaming and data folders.
    BootWorld() : TestWorld("boot") { resources = root / "resources"; }

    void SetUp() override {
        TestWorld::SetUp();
        fs::create_directories(resources);
        // Resources of the test's own hold only what the test puts there: the texts, pictures
        // and level files it leaves out are expected misses.
        for (const char* miss : {"Resources: nothing at", "Localization Key Not Found"})
            ExpectLogged(miss);
    }

    // The current run on the test's folders, store and fixed "now", as a start sets it up.
    void ConfigureRun() override {
        TestWorld::ConfigureRun();
        engine::Settings::Set("version", "1.0");
        emblemix::TextJiami::SetKeyForTests("qmrtw83v");
    }

    void TearDown() override {
        TestWorld::TearDown();
        engine::Log::SetQuiet(false);
    }

    // Stores `text` enciphered, as the content tool does, at resources/<path>.txt.
    void WriteEnciphered(const std::string& path, const std::string& text) {
        ASSERT_TRUE(engine::Files::WriteAtomic(resources / (path + ".txt"),
                                               emblemix::TextJiami::EncryptForStorage(text)));
        engine::Resources::ClearCache();
    }
};

// A level document with `n` levels, level k answering "WORDk".
inline std::string LevelDocument(int n, bool withTips = true) {
    std::string xml = "<Levels>";
    for (int k = 1; k <= n; k++) {
        std::string s = std::to_string(k);
        xml += "<Level-" + s + "><Question>Question " + s + "</Question><Answer>WORD" + s +
               "</Answer><Key>KEYS" + s + "</Key>" + (withTips ? "<Tip>Tip " + s + "</Tip>" : "") +
               "</Level-" + s + ">";
    }
    return xml + "</Levels>";
}

// Deterministic junk for the fuzz loops.
struct Junk {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    std::string Bytes(size_t n) {
        std::string s;
        for (size_t i = 0; i < n; i++) s += static_cast<char>(Next());
        return s;
    }
    // `text` truncated, with a few bytes overwritten, or with junk spliced in.
    std::string Damage(std::string text) {
        switch (Next() % 4) {
            case 0:
                text.resize(text.empty() ? 0 : Next() % text.size());
                break;
            case 1:
                for (int i = 0; i < 4 && !text.empty(); i++)
                    text[Next() % text.size()] = static_cast<char>(Next());
                break;
            case 2:
                text.insert(text.empty() ? 0 : Next() % text.size(), Bytes(Next() % 40));
                break;
            default:
                text = Bytes(Next() % 300);
                break;
        }
        return text;
    }
};

}  // namespace boottest
