// cvdsim: shows a PNG as a viewer with a red-green colour vision deficiency sees it, by the
// model of Machado, Oliveira and Fernandes (2009) at full severity. The matrices act on
// linear RGB, so each pixel is decoded from sRGB, mixed, clamped and encoded again.
//
//   cvdsim deuteranopia|protanopia IN.png OUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Severity 1.0 rows of the published tables.
constexpr Matrix kProtanopia = {{{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia = {{{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}}};

double ToLinear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double ToSrgb(double v) {
    v = std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "deuteranopia") != 0 && std::strcmp(argv[1], "protanopia") != 0)) {
        std::fprintf(stderr, "usage: cvdsim deuteranopia|protanopia IN.png OUT.png\n");
        return 2;
    }
    const Matrix& m = std::strcmp(argv[1], "protanopia") == 0 ? kProtanopia : kDeuteranopia;
    SDL_Surface* loaded = IMG_Load(argv[2]);
    if (!loaded) {
        std::fprintf(stderr, "cvdsim: cannot read %s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!img) {
        std::fprintf(stderr, "cvdsim: %s\n", SDL_GetError());
        return 1;
    }
    // Every pixel value maps through the same curve: decode once per level.
    std::array<double, 256> linear{};
    for (int i = 0; i < 256; i++) linear[i] = ToLinear(i / 255.0);
    for (int y = 0; y < img->h; y++) {
        auto* row = static_cast<Uint8*>(img->pixels) + y * img->pitch;
        for (int x = 0; x < img->w; x++) {
            Uint8* p = row + x * 4;
            const double in[3] = {linear[p[0]], linear[p[1]], linear[p[2]]};
            for (int c = 0; c < 3; c++) {
                const double v = m[c][0] * in[0] + m[c][1] * in[1] + m[c][2] * in[2];
                p[c] = static_cast<Uint8>(std::lround(ToSrgb(v) * 255));
            }
        }
    }
    const int rc = IMG_SavePNG(img, argv[3]);
    SDL_FreeSurface(img);
    if (rc != 0) {
        std::fprintf(stderr, "cvdsim: cannot write %s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    return 0;
}
