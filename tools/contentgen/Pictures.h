#pragma once
// Renders Twemoji SVG art to the level pictures, on all cores.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace contentgen {

inline constexpr int kPictureSide = 420;

struct PictureJob {
    std::filesystem::path svg;
    std::filesystem::path out;  // .webp
};

// Renders every job at 420 x 420 and writes it as WebP. Throws std::runtime_error naming
// the first picture that failed.
void RenderPictures(const std::vector<PictureJob>& jobs, unsigned threads);

// A small RGBA rendering (side x side) of an SVG, to compare pictures that may look alike.
std::vector<unsigned char> Thumbnail(const std::filesystem::path& svg, int side);
// The share of pixels (0..1) where the two thumbnails clearly differ in some channel.
// Flags a player can't tell apart (Chad and Romania) differ by shades only; those that
// differ in a detail (Australia and New Zealand) have a few pixels clearly apart.
double Difference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

// Runs fn(i) for i in [0, n) on `threads` threads.
void ParallelFor(size_t n, unsigned threads, const std::function<void(size_t)>& fn);

std::string ReadFile(const std::filesystem::path& file);
// Whole or not at all: a temporary file, then a rename.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace contentgen
