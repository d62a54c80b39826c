#include "game/boot/WebpResources.h"

#include "engine/core/Log.h"
#include "engine/res/Files.h"
#include "engine/res/Paths.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/res/WebP.h"

namespace emblemix {

std::shared_ptr<engine::Sprite> WebpResources::GetSprite(std::string_view name) {
    // Names come from the level table, which a content update can replace: keep them
    // inside the pictures folder (or, for corrected pictures, the data folder).
    bool inData = name.starts_with(kDataPrefix);
    std::string_view file = inData ? name.substr(kDataPrefix.size()) : name;
    if (file.empty() || !engine::Resources::IsSafePath(file)) {
        engine::Log::Errorf("Webp Load Error : refused the picture name \"", name, "\"");
        return nullptr;
    }
    auto path = inData ? engine::Paths::persistentDataPath() / std::string(file)
                       : engine::Paths::streamingAssetsPath() / "LogoPics" / std::string(file);
    auto bytes = engine::Files::ReadAll(path, kMaxBytes);
    if (!bytes) {
        engine::Log::Errorf("Webp Load Error : cannot read ", path.string());
        return nullptr;
    }
    auto surface = engine::WebP::Decode(*bytes);
    if (!surface) {
        engine::Log::Errorf("Webp Load Error : ", path.string(), " is not a usable WebP picture");
        return nullptr;
    }
    auto sprite = engine::Sprite::FromSurface(std::string(name), std::move(surface));
    if (!sprite) engine::Log::Errorf("Webp Load Error : no sprite from ", path.string());
    return sprite;
}

}  // namespace emblemix
