// Pictures: WebP (the level pictures, the pulled ones among them) and PNG (promotion tiles).
// The first byte picks the reader: even for the WebP decoder, odd for a sprite from PNG
// bytes; either way a picture that decodes stays within the size limits.
#include "engine/res/Sprite.h"
#include "engine/res/WebP.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    emblemix::fuzz::Run();
    if (size == 0) return 0;
    std::string_view bytes = emblemix::fuzz::Text(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        if (auto surface = engine::WebP::Decode(bytes))
            emblemix::fuzz::Check(surface->w > 0 && surface->h > 0 && surface->w <= engine::WebP::kMaxSide &&
                                      surface->h <= engine::WebP::kMaxSide,
                                  "a decoded WebP beyond the size limit");
    } else if (auto sprite = engine::Sprite::FromMemory("fuzz", bytes, ".png")) {
        emblemix::fuzz::Check(sprite->size().x <= engine::Sprite::kMaxSide && sprite->size().y <= engine::Sprite::kMaxSide,
                              "a decoded PNG beyond the size limit");
    }
    return 0;
}
