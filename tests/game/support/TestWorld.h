#pragma once
// The world every game test starts from: a scratch folder of its own, a fresh run (the
// engine's per-run state), the store and the data folder in that folder, the built
// resources, a fixed "now". The game's class-wide state lives in the run, so a fresh run
// starts it as a new process of the game would. Fixtures add only what their tests need: a level table, a canvas, a
// scene. None keeps a reset list of its own.
//
// A miss of the wiring fails the test that caused it: a layout path not found, an object the
// design expects missing, an exception caught in a behaviour, routine, handler or scene
// builder, a missing localization key or file and a missing sprite are logged, and each such
// line is a failure at the end of the test, unless the test says it expects it (ExpectLogged).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

namespace emblemix::testing {

class TestWorld : public ::testing::Test {
protected:
    // `name` starts the scratch folder's name, so a leftover folder says whose it was.
    explicit TestWorld(std::string name = "game");
    ~TestWorld() override;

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

    // Lines containing `fragment` are expected in this test: they fail nothing.
    void ExpectLogged(std::string fragment);
    // Forgets the problems logged so far (a test that checks a miss on purpose, then goes on).
    void ClearLogged();
    // The problems logged so far that no ExpectLogged covers.
    std::vector<std::string> UnexpectedLogged() const;

private:
    std::string name_;
    int logListener_ = 0;
    mutable std::mutex logMutex_;
    std::vector<std::string> logged_;
    std::vector<std::string> expected_;
};

}  // namespace emblemix::testing
