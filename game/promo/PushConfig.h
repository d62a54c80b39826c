#pragma once
// The promotion server's configuration (what to promote and the strip's geometry), the
// names it may use, and the tile bundle: the file that carries one promoted app's tile.
//
// Everything here comes from outside, so it is checked before use: a package name is the
// name of a file in the bundle cache and of a file on the server, so it must be a plain
// name (no folder, no ".."); a bundle's size is announced before it is fetched; a tile
// bundle holds only a bitmap picture and its metadata, never anything that runs.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

namespace emblemix::Server::Data {

struct PushItem {
    std::string packageName;
    long long assetSize = 0;
    bool PushMode_Install = false;
};

struct PanelSetting {
    float PanelWidth = 0, PanelHeight = 0, ItemWidth = 0, ItemHeight = 0, SpacingWidth = 0, SpaceHeight = 0;
};

struct PushConfig {
    std::vector<PushItem> PushList;
    PanelSetting panelSetting;  // "PanelSetting"
    int minPushCount = 0;
    bool PushMode_random = false;
    bool PushMode_Install = false;

    // Reads the JSON document (a UTF-8 byte-order mark is allowed). Nothing, with a log line,
    // for a document that is not a configuration: not an object, a "PushList" that is not a
    // list, or a number its field cannot hold (a count of 1e20 or 2.5). Entries with an unsafe
    // package name or an impossible `assetSize` (none, a fraction, or above `maxAssetSize`)
    // are logged and left out.
    static std::optional<PushConfig> Parse(std::string_view text, long long maxAssetSize);
    std::string ToJson() const;
};

}  // namespace emblemix::Server::Data

namespace emblemix::PushUtil {

// A name from the server that may become a file name: 1 to 128 characters of letters,
// digits, '.', '_' and '-', not starting with '.', and without "..".
bool IsSafeName(std::string_view name);

// One promoted app's tile, as read from its bundle.
struct PushTile {
    std::string packageName;
    std::string title;  // the app's name, for people (and scripts) reading the strip
    std::shared_ptr<engine::Sprite> picture;
};

// The tile bundle: an asset bundle (engine/res/AssetBundle.h) with exactly two entries,
// "tile.json" (text: {"packageName": ..., "title": ...}) and "tile.png" or "tile.webp" (a
// PNG or WebP picture). SVG and anything else are refused: a bundle is content, not code.
namespace tilebundle {
inline constexpr std::string_view kMetadata = "tile.json";

// The bundle's bytes, or nothing (with a log line) when the package name is unsafe, the
// picture is not a PNG or WebP that decodes, or the bundle cannot be built.
std::optional<std::string> Build(const std::string& packageName, const std::string& title,
                                 const std::string& pictureBytes);
// The tile of a bundle's bytes for `packageName`; nothing (with a log line) when the bundle
// is damaged, holds other entries, names another package, or its picture does not decode.
std::optional<PushTile> Read(std::string bytes, const std::string& packageName);
}  // namespace tilebundle

}  // namespace emblemix::PushUtil
