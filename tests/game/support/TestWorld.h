#pragma once
// The world every game test starts from: a scratch folder of its own, a fresh run (the
// engine's per-run state), the store and the data folder in that folder, the built
// resources, a fixed "now". The game's class-wide state lives in the run, so a fresh run
// starts it as a new process of the game would. Fixtures add only what their tests need: a level table, a canvas, a
// scene. None keeps a reset list of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace emblemix::testing {

class TestWorld : public ::testing::Test {
protected:
    // `name` starts the scratch folder's name, so a leftover folder says whose it was.
    explicit TestWorld(std::string name = "game");

    // The scratch folder of this test (made empty before, removed after).
    std::filesystem::path root;
    std::unique_ptr<engine::Runtime> rt;

    // The run's folders and clock; a fixture may change them in its constructor.
    std::filesystem::path resources;  // the built resources
    std::filesystem::path streaming;  // root / "streaming"; empty: the built one
    std::filesystem::path data;       // root / "data", the persistent data folder
    std::filesystem::path prefsFile;  // data / "prefs.db"
    engine::DateTime now{2026, 3, 1, 10, 0, 0};

    void SetUp() override;
    void TearDown() override;

    // Ends the run and starts a new one on the same folders and store, as the next start
    // of the game does (the game's class-wide state starts fresh with the run).
    void RestartRun();

    // A fresh run on the folders above; SetUp calls it. Fixtures add what every run of
    // theirs needs (a scene to register, a screen size).
    virtual void StartRun();
    // Points the current run at the folders, store and clock above (for a run a test makes).
    virtual void ConfigureRun();
    void EndRun();

private:
    std::string name_;
};

}  // namespace emblemix::testing
