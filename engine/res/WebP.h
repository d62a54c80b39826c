#pragma once
// WebP pictures (the level pictures are stored this way), through libwebp.
#include <optional>
#include <string>
#include <string_view>

#include "engine/res/Surface.h"

namespace engine {

class WebP {
public:
    // Pictures beyond this on either side are refused before decoding: the header
    // alone could otherwise make us allocate gigabytes.
    static constexpr int kMaxSide = 8192;

    // An ARGB8888 surface, or nullptr with a warning for anything that is not a whole,
    // sane WebP picture.
    static SurfacePtr Decode(std::string_view bytes);

    // Lossy at `quality` 0..100, or lossless; keeps the alpha channel.
    // nullopt with an error line when the encoder fails.
    static std::optional<std::string> Encode(SDL_Surface* surface, float quality, bool lossless = false);
};

}  // namespace engine
