#pragma once
// Shared ownership of SDL surfaces, and the pixel format every surface of ours uses.
#include <SDL.h>

#include <memory>

namespace engine {

using SurfacePtr = std::shared_ptr<SDL_Surface>;

// 32-bit with straight (not premultiplied) alpha; what renderers take without a copy.
inline constexpr Uint32 kSurfaceFormat = SDL_PIXELFORMAT_ARGB8888;

// Takes ownership; null stays null.
inline SurfacePtr AdoptSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    return SurfacePtr(surface, SDL_FreeSurface);
}

// A copy of `surface` in kSurfaceFormat (a fresh copy even when it already is).
inline SurfacePtr ConvertSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    return AdoptSurface(SDL_ConvertSurfaceFormat(surface, kSurfaceFormat, 0));
}

}  // namespace engine
