// The level pull applying many corrected levels at once: a loopback content server lists
// 750 levels (packages 1 to 15, English, one picture each), and a headless run pulls them
// into a fresh data folder with the built-in word file. Measured on the main thread, which
// is where the pull runs: its CPU time from start to the last level applied, the longest
// frame (wall clock and CPU), and the frames it took; and the pull's own share: the CPU time
// less that of as many frames of a run with nothing to pull. Prints min / median / max of several
// runs (default 3; `bench_pull RUNS [LEVELS]`).
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/store/Prefs.h"
#include "game/content/PullManager.h"
#include "game/content/ResourceModify.h"
#include "support/TestHttpServer.h"

namespace fs = std::filesystem;
namespace rm = emblemix::ResourceModify;

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Figures {
    double cpu = 0;         // main-thread CPU seconds of the whole pull
    double longest = 0;     // longest frame, wall clock, seconds
    double longestCpu = 0;  // longest frame, main-thread CPU, seconds
    int frames = 0;
    int longestAt = 0;      // the frame it was
    double longestLater = 0;  // longest frame but the first (the start: word file copy and all)
    double idleCpu = 0;     // main-thread CPU of as many frames with no pull
    size_t applied = 0;
};

// The same frames with nothing to pull: what the frame loop itself costs.
double IdleCpu(int frames, const fs::path& data) {
    engine::Runtime rt;
    engine::Paths::SetResourcesRoot(EMBLEMIX_RESOURCES);
    engine::Paths::SetPersistentDataPath(data);
    double cpu0 = ThreadCpuSeconds();
    for (int frame = 0; frame < frames; frame++) {
        rt.StepFrames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return ThreadCpuSeconds() - cpu0;
}

Figures RunOnce(int levels, const fs::path& root) {
    fs::remove_all(root);
    fs::path streaming = root / "streaming", data = root / "data";
    fs::create_directories(streaming);
    fs::create_directories(data);
    fs::path built = fs::path(EMBLEMIX_RESOURCES) / "StreamingAssets";
    fs::copy_file(built / "English.xml", streaming / "English.xml");
    std::string picture = engine::Files::ReadAll(built / "LogoPics" / "cat.webp").value_or("");

    testsupport::TestHttpServer server;
    rm::ModifyConfig config;
    config.appVersion = 34;
    for (int n = 0; n < levels; n++) {
        rm::ModifyItem item;
        item.Package = n / 50 + 1;
        item.Level = n % 50 + 1;
        item.version = 1;
        std::string id = std::to_string(item.Package) + "-" + std::to_string(item.Level) + "_English_v1";
        item.WordItem.SetData("LION", "", "", id, "English");
        config.ModifyList.push_back(item);
        server.Put("/pull/3.4/" + id + ".webp", picture);
    }
    server.Put("/pull/3.4/ServerConfig", rm::ToDocument(config));

    Figures f;
    {
        engine::Runtime rt;
        engine::Paths::SetResourcesRoot(EMBLEMIX_RESOURCES);
        engine::Paths::SetStreamingAssetsPath(streaming);
        engine::Paths::SetPersistentDataPath(data);
        engine::Prefs::Open((data / "prefs.db").string());
        engine::Settings::Set("version", "3.4");
        engine::Settings::Set(emblemix::pull_settings::kUrl, server.Url("/pull/"));
        double cpu0 = ThreadCpuSeconds();
        emblemix::PullManager* pull = emblemix::PullManager::Ensure();
        for (int frame = 0; frame < 1'000'000; frame++) {
            double w0 = WallSeconds(), c0 = ThreadCpuSeconds();
            rt.StepFrames(1);
            if (WallSeconds() - w0 > f.longest) f.longestAt = frame;
            if (frame > 0) f.longestLater = std::max(f.longestLater, WallSeconds() - w0);
            f.longest = std::max(f.longest, WallSeconds() - w0);
            f.longestCpu = std::max(f.longestCpu, ThreadCpuSeconds() - c0);
            f.frames++;
            if (frame > 1 && (!pull->isPulling() || pull->isAllModified)) break;
            // Frames come at their own pace (faster than a window's, so the pull is not
            // slowed); the wait between them is not the game's work.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        f.cpu = ThreadCpuSeconds() - cpu0;
        f.applied = pull->localConfig.ModifyList.size();
        engine::Prefs::Close();
    }
    f.idleCpu = IdleCpu(f.frames, root / "idle");
    fs::remove_all(root);
    return f;
}

void Print(const char* name, std::vector<double> values, double scale, const char* unit) {
    std::sort(values.begin(), values.end());
    std::printf("  %-28s min %9.2f  median %9.2f  max %9.2f %s\n", name, values.front() * scale,
                values[values.size() / 2] * scale, values.back() * scale, unit);
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    int levels = argc > 2 ? std::max(1, std::atoi(argv[2])) : 750;
    engine::Log::SetQuiet(true);
    fs::path root = fs::temp_directory_path() / ("emblemix-bench-pull-" + std::to_string(::getpid()));
    std::vector<double> cpu, work, longest, longestCpu, frames, longestAt, longestLater;
    size_t applied = 0;
    for (int i = 0; i < runs; i++) {
        Figures f = RunOnce(levels, root);
        cpu.push_back(f.cpu);
        work.push_back(f.cpu - f.idleCpu);
        longestAt.push_back(f.longestAt);
        longestLater.push_back(f.longestLater);
        longest.push_back(f.longest);
        longestCpu.push_back(f.longestCpu);
        frames.push_back(f.frames);
        applied = f.applied;
    }
    std::printf("level pull, %d levels (%zu applied), %d runs:\n", levels, applied, runs);
    Print("main-thread CPU", cpu, 1e3, "ms");
    Print("  of it the pull's (- idle)", work, 1e3, "ms");
    Print("longest frame (wall)", longest, 1e3, "ms");
    Print("  after the first frame", longestLater, 1e3, "ms");
    Print("longest frame (CPU)", longestCpu, 1e3, "ms");
    Print("frames", frames, 1, "");
    Print("longest frame was frame no.", longestAt, 1, "");
    return applied == static_cast<size_t>(levels) ? 0 : 1;
}
