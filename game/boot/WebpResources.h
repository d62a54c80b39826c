#pragma once
// The level pictures: WebP files under the streaming-assets folder's "LogoPics/", read
// when a level needs one.
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class Sprite;
}

namespace emblemix {

class WebpResources {
public:
    // Pictures are 420 x 420; a file this large is not one of ours.
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{16} << 20;

    // Reads and decodes streaming-assets + "/LogoPics/" + name (the name carries its own
    // extension). Any failure is logged with the prefix "Webp Load Error : " and yields null.
    // A name starting with kDataPrefix names a picture in the player's data folder instead
    // (the level pull's corrected pictures): "data:ModifyAssets/2-7_English.webp".
    static std::shared_ptr<engine::Sprite> GetSprite(std::string_view name);
    static constexpr std::string_view kDataPrefix = "data:";

    // Starts reading and decoding a picture on a worker thread, so the GetSprite that asks
    // for it next only waits for what is left (the level's pictures, decoded while the curtain
    // closes or the complete panel shows, not in the frame that lays the level out). The
    // result is the same either way; a picture nobody asks for is dropped after a few more.
    static void DecodeAhead(std::string_view name);
};

}  // namespace emblemix
