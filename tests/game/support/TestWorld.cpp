/*
 * Gives each test its own folder tree and engine runtime, and turns logged wiring misses into test
 * failures. SetUp attaches the log listener before it makes the folders and calls StartRun, so
 * misses during start-up are collected too. TearDown ends the run first, then detaches the
 * listener and reports the lines that no expected fragment covers. StartRun builds the Runtime,
 * and ConfigureRun then points the engine at the fixture's paths, store and clock. Both line lists
 * are guarded by logMutex_.
 */
#include "tests/game/support/TestWorld.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/res/Paths.h"
#include "engine/store/Prefs.h"

namespace fs = std::filesystem;

namespace emblemix::testing {

TestWorld::TestWorld(std::string name) : name_(std::move(name)) {
    static std::atomic<int> serial{0};
    // The process id keeps test processes running side by side apart, and the serial keeps worlds
    // within one process apart.
    root = fs::temp_directory_path() /
           ("emblemix-" + name_ + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    resources = EMBLEMIX_RESOURCES;
    streaming = root / "streaming";
    data = root / "data";
    prefsFile = data / "prefs.db";
}

void TestWorld::ExpectLogged(std::string fragment) {
    std::lock_guard lock(logMutex_);
    expected_.push_back(std::move(fragment));
}

void TestWorld::ClearLogged() {
    std::lock_guard lock(logMutex_);
    logged_.clear();
}

std::vector<std::string> TestWorld::UnexpectedLogged() const {
    std::lock_guard lock(logMutex_);
    std::vector<std::string> out;
    for (const std::string& line : logged_) {
        bool expected = false;
        // One fragment found anywhere in the line is enough; an empty fragment would cover every
        // line.
        for (const std::string& e : expected_) expected = expected || line.find(e) != std::string::npos;
        if (!expected) out.push_back(line);
    }
    return out;
}

TestWorld::~TestWorld() {
    // A fixture whose TearDown skips this one's still stops listening.
    if (logListener_) engine::Log::RemoveListener(logListener_);
}

void TestWorld::SetUp() {
    // Worker threads (the ad SDK's) log too.
    if (logListener_) engine::Log::RemoveListener(logListener_);
    logListener_ = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
        if (!engine::Log::IsWiringMiss(level, line)) return;
        std::lock_guard lock(logMutex_);
        logged_.push_back(line);
    });
    // A folder that cannot be removed is ignored here, while the create calls below throw on
    // failure.
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root);
    fs::create_directories(data);
    if (!streaming.empty()) fs::create_directories(streaming);
    StartRun();
}

void TestWorld::TearDown() {
    EndRun();
    engine::Log::RemoveListener(logListener_);
    logListener_ = 0;
    for (const std::string& line : UnexpectedLogged()) ADD_FAILURE() << "logged: " << line;
    std::error_code ec;
    fs::remove_all(root, ec);
}

void TestWorld::StartRun() {
    // Without this, make_unique would construct the new Runtime while the old one still existed.
    rt.reset();  // a run still going ends first
    rt = std::make_unique<engine::Runtime>();
    ConfigureRun();
}

void TestWorld::ConfigureRun() {
    engine::Paths::SetResourcesRoot(resources);
    if (!streaming.empty()) engine::Paths::SetStreamingAssetsPath(streaming);
    engine::Paths::SetPersistentDataPath(data);
    ASSERT_TRUE(engine::Prefs::Open(prefsFile.string())) << prefsFile;
    engine::Clock::SetNow(now);
    // A device with a connection, whatever the machine's own: a test that plays one without
    // says so.
    engine::Platform::SetNetworkReachableOverride(true);
}

void TestWorld::EndRun() {
    rt.reset();
}

void TestWorld::RestartRun() {
    EndRun();
    StartRun();
}

}  // namespace emblemix::testing
