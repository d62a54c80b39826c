#pragma once
// WebP pictures (the level pictures are stored this way), through libwebp.
#include <optional>
#include <string>
#include <string_view>

#include "engine/res/Surface.h"

namespace engine {

class WebP {
public:
    // Pictures beyond this on either side are refused from their header, before
    // anything is allocated: a few bytes could otherwise claim 8192x8192 and cost
    // hundreds of megabytes. The game's pictures are 420 px; this leaves room for
    // sharper ones from the content server.
    static constexpr int kMaxSide = 2048;

    // An ARGB8888 surface, or nullptr with a warning for anything that is not a whole,
    // sane, still WebP picture (animations are refused from their header too).
    static SurfacePtr Decode(std::string_view bytes);
    // Whether Decode would give a surface, without one and without a log line: safe to call
    // from any thread (a download can be checked off the main thread).
    static bool Decodes(std::string_view bytes);

    // Lossy at `quality` 0..100, or lossless; keeps the alpha channel.
    // nullopt with an error line when the encoder fails.
    static std::optional<std::string> Encode(SDL_Surface* surface, float quality, bool lossless = false);
};

}  // namespace engine
