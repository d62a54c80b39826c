#include "tests/game/support/TestWorld.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "engine/platform/Platform.h"
#include "engine/res/Paths.h"
#include "engine/store/Prefs.h"

namespace fs = std::filesystem;

namespace emblemix::testing {

TestWorld::TestWorld(std::string name) : name_(std::move(name)) {
    static std::atomic<int> serial{0};
    root = fs::temp_directory_path() /
           ("emblemix-" + name_ + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    resources = EMBLEMIX_RESOURCES;
    streaming = root / "streaming";
    data = root / "data";
    prefsFile = data / "prefs.db";
}

void TestWorld::SetUp() {
    std::error_code ec;
    fs::remove_all(root, ec);
    fs::create_directories(root);
    fs::create_directories(data);
    if (!streaming.empty()) fs::create_directories(streaming);
    StartRun();
}

void TestWorld::TearDown() {
    EndRun();
    std::error_code ec;
    fs::remove_all(root, ec);
}

void TestWorld::StartRun() {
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
