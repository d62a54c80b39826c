#pragma once
// Renders Twemoji SVG art to the level pictures, on all cores.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/contentgen/Checks.h"

namespace contentgen {

inline constexpr int kPictureSide = 420;

// A level picture: one Twemoji drawing, or two side by side with a plus between them
// (SUN + FLOWER for a compound word).
using PictureArt = std::vector<std::filesystem::path>;

struct PictureJob {
    PictureArt art;
    std::filesystem::path out;  // .webp
};

// What a picture looks like: its hash and, for two drawings side by side, those of its
// halves.
struct PictureLook {
    PictureHash whole;
    std::array<PictureHash, 2> halves;
};

// Renders every job at 420 x 420 and writes it as WebP; returns how each looks.
// Throws std::runtime_error naming the first picture that failed.
std::vector<PictureLook> RenderPictures(const std::vector<PictureJob>& jobs, unsigned threads);

// Runs fn(i) for i in [0, n) on `threads` threads.
void ParallelFor(size_t n, unsigned threads, const std::function<void(size_t)>& fn);

std::string ReadFile(const std::filesystem::path& file);
// Whole or not at all: a temporary file, then a rename.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace contentgen
