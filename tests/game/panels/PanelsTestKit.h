#pragma once
// A fresh world for the panel, coin and box tests: a runtime on the fixed frame step, a
// store in a scratch folder, the built resources (sprites and sounds), and a canvas in an
// empty scene of a chosen name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/play/LevelScreenHooks.h"
#include "tests/game/support/TestWorld.h"

namespace panelstest {

namespace fs = std::filesystem;

class PanelsWorld : public emblemix::testing::TestWorld {
protected:
    engine::Transform* canvas = nullptr;
    double elapsed = 0;  // seconds of frames run since the scene was built

    static constexpr float kFrame = 1.0f / 60.0f;

    // The store and the files sit in the scratch folder itself.
    PanelsWorld() : TestWorld("panels") {
        data = root;
        prefsFile = root / "prefs.db";
        streaming.clear();
    }

    void StartRun() override {
        TestWorld::StartRun();
        // The panel tests put answer slots and a level controller in by hand.
        emblemix::InstallLevelScreenHooks();
    }

    // Loads an empty scene called `name` with one 1080 x 1920 canvas in it.
    void OpenScene(const std::string& name) {
        engine::SceneManager::Register(name, [] {
            auto* go = engine::GameObject::CreateUI("Canvas");
            go->AddComponent<engine::Canvas>();
        });
        engine::SceneManager::LoadSceneNow(name);
        canvas = engine::GameObject::Find("Canvas")->transform();
        elapsed = 0;
    }

    void Frames(int n) {
        for (int i = 0; i < n; i++) {
            rt->Step(kFrame);
            elapsed += kFrame;
        }
    }
    // Runs frames until `seconds` have passed since the scene was built.
    void RunUntil(double seconds) {
        while (elapsed + 1e-6 < seconds) Frames(1);
    }
    // One frame with the key pressed, then released.
    void PressKey(engine::KeyCode key) {
        engine::Input::FeedKey(key, true);
        Frames(1);
        engine::Input::FeedKey(key, false);
        Frames(1);
    }
    void Tap(engine::Vector2 screen) {
        engine::Input::FeedPointer(0, engine::TouchPhase::Began, screen);
        Frames(1);
        engine::Input::FeedPointer(0, engine::TouchPhase::Ended, screen);
        Frames(1);
    }
    static int Count(const std::string& clip) {
        int n = 0;
        for (auto& c : engine::Audio::History()) n += c == clip;
        return n;
    }
};

}  // namespace panelstest
