/*
 * Converts between WebP bytes and SDL surfaces in kSurfaceFormat, and can test whether bytes would
 * decode. Both decoding paths read the header first and turn down oversized or animated pictures
 * before allocating any pixel memory. Failures come back as null, false or nullopt; decoding and
 * encoding mostly log the reason, while the test stays silent. No state is kept between calls.
 */
#include "engine/res/WebP.h"

#include <vector>

#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

SurfacePtr WebP::Decode(std::string_view bytes) {
    auto data = reinterpret_cast<const uint8_t*>(bytes.data());
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(data, bytes.size(), &features) != VP8_STATUS_OK) {
        Log::Warning("WebP: not a WebP picture");
        return nullptr;
    }
    int width = features.width, height = features.height;
    // The size comes from the file's own header, so it is bounded here, before it decides how much
    // memory to allocate.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        Log::Warningf("WebP: refused a ", width, "x", height, " picture (at most ", kMaxSide, " px a side)");
        return nullptr;
    }
    if (features.has_animation) {
        Log::Warningf("WebP: refused an animated ", width, "x", height, " picture");
        return nullptr;
    }
    auto surface = AdoptSurface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kSurfaceFormat));
    if (!surface) {
        Log::Errorf("WebP: no surface: ", SDL_GetError());
        return nullptr;
    }
    auto pixels = static_cast<uint8_t*>(surface->pixels);
    // Rows are spaced by the surface's pitch, which may be wider than width * 4, so both the
    // buffer size and the stride passed to libwebp come from it.
    size_t size = static_cast<size_t>(surface->pitch) * static_cast<size_t>(height);
    // ARGB8888 is a packed 32-bit value, so its byte order follows the machine's.
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    bool ok = WebPDecodeBGRAInto(data, bytes.size(), pixels, size, surface->pitch) != nullptr;
#else
    bool ok = WebPDecodeARGBInto(data, bytes.size(), pixels, size, surface->pitch) != nullptr;
#endif
    // An intact header doesn't prove the pixel data is whole; truncation shows up only here, and
    // the partly filled surface is freed on return.
    if (!ok) {
        Log::Warning("WebP: damaged or truncated picture");
        return nullptr;
    }
    return surface;
}

// Runs a full decode into a scratch buffer, since a header check alone would accept a truncated
// file. A 100x50 picture takes a 400-byte pitch and 20000 bytes. The pixels are dropped, so BGRA
// order serves on any machine.
bool WebP::Decodes(std::string_view bytes) {
    auto data = reinterpret_cast<const uint8_t*>(bytes.data());
    WebPBitstreamFeatures features{};
    if (WebPGetFeatures(data, bytes.size(), &features) != VP8_STATUS_OK) return false;
    int width = features.width, height = features.height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || features.has_animation) return false;
    size_t pitch = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> pixels(pitch * static_cast<size_t>(height));
    return WebPDecodeBGRAInto(data, bytes.size(), pixels.data(), pixels.size(), static_cast<int>(pitch)) != nullptr;
}

std::optional<std::string> WebP::Encode(SDL_Surface* surface, float quality, bool lossless) {
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        Log::Error("WebP: nothing to encode");
        return std::nullopt;
    }
    if (surface->w > WEBP_MAX_DIMENSION || surface->h > WEBP_MAX_DIMENSION) {
        Log::Errorf("WebP: a ", surface->w, "x", surface->h, " picture is too large to encode");
        return std::nullopt;
    }
    // The converted copy gives the encoder one known layout whatever the input format, and leaves
    // the caller's surface untouched.
    auto argb = ConvertSurface(surface);
    if (!argb) {
        Log::Errorf("WebP: cannot convert the picture: ", SDL_GetError());
        return std::nullopt;
    }
    auto pixels = static_cast<const uint8_t*>(argb->pixels);
    uint8_t* out = nullptr;
    size_t size;
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    // Lossless ignores `quality`; otherwise it is clamped, so 130 encodes as 100.
    if (lossless)
        size = WebPEncodeLosslessBGRA(pixels, argb->w, argb->h, argb->pitch, &out);
    else
        size = WebPEncodeBGRA(pixels, argb->w, argb->h, argb->pitch, std::clamp(quality, 0.0f, 100.0f), &out);
#else
    // libwebp has no ARGB input; swap to RGBA on big-endian machines.
    auto rgba = AdoptSurface(SDL_ConvertSurfaceFormat(argb.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return std::nullopt;
    pixels = static_cast<const uint8_t*>(rgba->pixels);
    if (lossless)
        size = WebPEncodeLosslessRGBA(pixels, rgba->w, rgba->h, rgba->pitch, &out);
    else
        size = WebPEncodeRGBA(pixels, rgba->w, rgba->h, rgba->pitch, std::clamp(quality, 0.0f, 100.0f), &out);
#endif
    if (size == 0 || !out) {
        WebPFree(out);
        Log::Error("WebP: the encoder failed");
        return std::nullopt;
    }
    // libwebp allocated `out`, so the bytes are copied first and the buffer then goes back through
    // WebPFree.
    std::string bytes(reinterpret_cast<const char*>(out), size);
    WebPFree(out);
    return bytes;
}

}  // namespace engine
