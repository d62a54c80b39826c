/*
 * Works out where the game's folders are and remembers the answers for the current run. A setter
 * stores its path as given; a getter that finds none stored falls back to a default, kept from
 * then on for the resources and data folders. The streaming default is derived from the resources
 * root at each call instead, so it follows a later change of root. One mutex guards the whole
 * state.
 */
#include "engine/res/Paths.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct PathState : Service {
    std::mutex mutex;
    std::optional<fs::path> resources;
    std::optional<fs::path> streaming;
    std::optional<fs::path> data;
    bool dataReady = false;
};

PathState& State() { return Runtime::Current().Service<PathState>(); }

fs::path ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

// The game binary sits next to resources/; the test binaries one folder deeper.
fs::path DefaultResourcesRoot() {
    fs::path dir = ExecutableDir();
    std::error_code ec;
    for (const fs::path& candidate : {dir / "resources", dir.parent_path() / "resources"}) {
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return dir / "resources";
}

fs::path DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "emblemix";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "emblemix";
    return fs::temp_directory_path() / "emblemix";
}

}  // namespace

void Paths::SetResourcesRoot(fs::path dir) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        s.resources = std::move(dir);
    }
    // Called after the lock above is released: a load holds the cache's mutex while it asks for
    // resourcesRoot, which takes this one, so holding both here in the opposite order could
    // deadlock.
    Resources::ClearCache();
}

void Paths::SetStreamingAssetsPath(fs::path dir) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.streaming = std::move(dir);
}

void Paths::SetPersistentDataPath(fs::path dir) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.data = std::move(dir);
    s.dataReady = false;
}

fs::path Paths::resourcesRoot() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.resources) s.resources = DefaultResourcesRoot();
    return *s.resources;
}

fs::path Paths::streamingAssetsPath() {
    {
        // The lock ends with this block because resourcesRoot takes the same mutex, which is not
        // recursive.
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.streaming) return *s.streaming;
    }
    return resourcesRoot() / "StreamingAssets";
}

fs::path Paths::persistentDataPath() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.data) s.data = DefaultDataPath();
    if (!s.dataReady) {
        std::error_code ec;
        fs::create_directories(*s.data, ec);
        if (ec) {
            Log::Errorf("Paths: cannot create the data folder ", s.data->string(), ": ", ec.message());
        } else {
            // Set only on success, so after a failure the next call tries, and logs, again; the
            // path is returned either way.
            s.dataReady = true;
        }
    }
    return *s.data;
}

}  // namespace engine
