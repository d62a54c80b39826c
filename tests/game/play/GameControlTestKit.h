#pragma once
// A fresh "Game" scene for the level controller and complete panel tests: a runtime on the
// fixed frame step, a store and a data folder in a scratch directory, the built resources
// and a small level table of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Settings.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/boot/CSVReader.h"
#include "game/boot/GameData.h"
#include "game/boot/RiddlesReader.h"
#include "game/profile/MPrefs.h"
#include "game/boot/SaveClass.h"
#include "game/play/GameControl.h"
#include "game/play/KeyParent.h"
#include "game/play/SuccessPanel.h"
#include "game/play/ValueParent.h"
#include "game/play/Valuebtn.h"
#include "game/scenes/GameScene.h"
#include "tests/game/support/TestWorld.h"

namespace gamecontroltest {

namespace fs = std::filesystem;
using namespace emblemix;

// Levels 1-6; level 4 has a two-word answer.
inline constexpr const char* kLevels =
    "id,picName1,picName2,logoWord,keylist,realWord\n"
    "1,cat.webp,cat.webp,CAT,CATIEDANTNRI,Cat\n"
    "2,dog.webp,dog.webp,DOG,DOGFESRTCBBL,Dog\n"
    "3,sun.webp,sun.webp,SUN,OUOWAIANMNSH,Sun\n"
    "4,hot-dog.webp,hot-dog.webp,HOT DOG,NEHGDCTOHMOT,Hot dog\n"
    "5,rat.webp,rat.webp,RAT,WNITNSTARESE,Rat\n"
    "6,pig.webp,pig.webp,PIG,OAHHGPSYINOS,Pig\n";

class GameWorld : public emblemix::testing::TestWorld {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameWorld() : TestWorld("gamecontrol") {}

    void SetUp() override {
        engine::Log::SetQuiet(true);
        TestWorld::SetUp();
        ASSERT_TRUE(engine::Files::WriteAtomic(streaming / "level.csv", kLevels));
    }

    // A run on the test's folders and store, as a start of the game sets it up.
    void StartRun() override {
        TestWorld::StartRun();
        engine::Screen::SetSize(1080, 1920);
        RegisterGameScene();
    }

    void TearDown() override {
        TestWorld::TearDown();
        engine::Log::SetQuiet(false);
    }

    // A returning player (the profile exists) past the tutorial.
    void Profile(int highest, int playing, int bonus = 0, int coins = 0) {
        MPrefs::SetString("Language", "English");
        MPrefs::SetInt("Total Coin", coins);
        MPrefs::SetInt("Bonus Count", bonus);
        MPrefs::SetInt("EnglishLevel", highest);
        MPrefs::SetInt("EnglishPlayingLevel", playing);
        MPrefs::SetInt("Tutorial Step", -1);
        // Signed in today: a solved level goes on to the next one, not to the sign-in.
        MPrefs::SetString("Date", engine::Clock::Now().ToString("MM/dd/yyyy HH:mm:ss"));
        // The rate prompt of levels 5, 15 and 30 would stand in front of the level.
        MPrefs::SetInt("AlreadyRate", 1);
    }

    // The level documents (tips) load at start-up, one language a frame, before a level.
    void LoadLevelDocuments() {
        ASSERT_TRUE(engine::Settings::LoadFile(std::string(EMBLEMIX_RESOURCES) + "/settings.json"));
        GameData::Ensure();
        Frames(10);
        ASSERT_TRUE(RiddlesReader::single && RiddlesReader::single->isLoaded());
    }

    // Builds the scene and lets the level set itself up.
    void OpenGame() {
        engine::SceneManager::LoadSceneNow("Game");
        Frames(3);
    }

    void Frames(int n) {
        for (int i = 0; i < n; i++) rt->Step(kFrame);
    }
    void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    GameControl* gc() const { return GameControl::single; }
    ValueParent* slots() const { return ValueParent::single; }

    // Types the letters as the desktop keyboard does, one a frame.
    void Type(const std::string& letters) {
        for (const std::string& c : engine::Utf8::Graphemes(letters)) {
            gc()->TypeLetter(c);
            Frames(1);
        }
    }

    std::string Shown(int slot) const {
        Valuebtn* v = slots()->Slot(slot);
        return v ? v->letter : "?";
    }
    std::string Answer() const {
        std::string out;
        for (int i = 0; i < slots()->Length; i++) out += Shown(i);
        return out;
    }

    static int Played(const std::string& sound) {
        auto h = engine::Audio::History();
        return static_cast<int>(std::count_if(h.begin(), h.end(), [&](const std::string& s) {
            return s == sound || (s.size() > sound.size() && s.ends_with("/" + sound));
        }));
    }

    bool CompletePanelShown() const {
        return SuccessPanel::single && SuccessPanel::single->gameObject()->activeInHierarchy();
    }
};

}  // namespace gamecontroltest
