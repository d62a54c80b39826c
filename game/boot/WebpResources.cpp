#include "game/boot/WebpResources.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/res/Surface.h"
#include "engine/res/WebP.h"

namespace emblemix {

namespace {

// Where a picture name points, or nullopt (logged) for a name that leaves its folder.
std::optional<std::filesystem::path> PathOf(std::string_view name) {
    // Names come from the level table, which a content update can replace: keep them
    // inside the pictures folder (or, for corrected pictures, the data folder).
    bool inData = name.starts_with(WebpResources::kDataPrefix);
    std::string_view file = inData ? name.substr(WebpResources::kDataPrefix.size()) : name;
    if (file.empty() || !engine::Resources::IsSafePath(file)) {
        engine::Log::Errorf("Webp Load Error : refused the picture name \"", name, "\"");
        return std::nullopt;
    }
    return inData ? engine::Paths::persistentDataPath() / std::string(file)
                  : engine::Paths::streamingAssetsPath() / "LogoPics" / std::string(file);
}

struct Decoded {
    bool read = false;
    engine::SurfacePtr surface;
};

Decoded ReadAndDecode(const std::filesystem::path& path) {
    Decoded d;
    auto bytes = engine::Files::ReadAll(path, WebpResources::kMaxBytes);
    if (!bytes) return d;
    d.read = true;
    d.surface = engine::WebP::Decode(*bytes);
    return d;
}

// The run's pictures being decoded ahead, oldest first. Their threads end with the run.
struct PicturesAhead : engine::Service {
    static constexpr size_t kKept = 4;
    struct Entry {
        std::string name;
        std::filesystem::path path;
        std::shared_future<Decoded> result;
        int uses = 1;  // the requests it serves (a level may show one picture twice)
    };
    std::deque<Entry> entries;
};

PicturesAhead& Ahead() {
    return engine::Runtime::Current().Service<PicturesAhead>();
}

}  // namespace

void WebpResources::DecodeAhead(std::string_view name) {
    // The level pull may rewrite a corrected picture under the same name meanwhile.
    if (name.starts_with(kDataPrefix)) return;
    auto& ahead = Ahead();
    for (auto& e : ahead.entries)
        if (e.name == name) {
            e.uses++;
            return;
        }
    auto path = PathOf(name);
    if (!path) return;
    if (ahead.entries.size() >= PicturesAhead::kKept) ahead.entries.pop_front();
    ahead.entries.push_back(
        {std::string(name), *path, std::async(std::launch::async, ReadAndDecode, *path).share()});
}

std::shared_ptr<engine::Sprite> WebpResources::GetSprite(std::string_view name) {
    std::optional<std::filesystem::path> path;
    Decoded decoded;
    auto& ahead = Ahead().entries;
    if (auto it = std::find_if(ahead.begin(), ahead.end(), [&](const auto& e) { return e.name == name; });
        it != ahead.end()) {
        path = it->path;
        decoded = it->result.get();
        if (--it->uses == 0) {
            ahead.erase(it);
        } else if (decoded.surface) {
            // Each request gets pixels of its own, as a decode of its own would give.
            decoded.surface = engine::AdoptSurface(SDL_DuplicateSurface(decoded.surface.get()));
        }
    } else {
        path = PathOf(name);
        if (!path) return nullptr;
        decoded = ReadAndDecode(*path);
    }
    if (!decoded.read) {
        engine::Log::Errorf("Webp Load Error : cannot read ", path->string());
        return nullptr;
    }
    if (!decoded.surface) {
        engine::Log::Errorf("Webp Load Error : ", path->string(), " is not a usable WebP picture");
        return nullptr;
    }
    auto surface = std::move(decoded.surface);
    auto sprite = engine::Sprite::FromSurface(std::string(name), std::move(surface));
    if (!sprite) engine::Log::Errorf("Webp Load Error : no sprite from ", path->string());
    return sprite;
}

}  // namespace emblemix
