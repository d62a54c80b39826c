/*
 * Checks that WebP pictures encoded in memory decode to the right pixels, that sprites can be made
 * from them, and that broken, oversized or animated input gives null instead of a picture. The
 * fixture encodes one small gradient without loss before each test and keeps the source surface,
 * so the round trip can be compared pixel by pixel while the decode tests cut, damage or extend
 * the same bytes. Headers built by hand carry no picture data at all, so the captured log line
 * shows that the size or the animation flag caused the refusal.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/core/Log.h"
#include "engine/res/Sprite.h"
#include "engine/res/WebP.h"
#include "tests/engine/res/ResTestUtil.h"

using namespace engine;
using restest::PixelAt;

namespace {

// Colour and alpha both vary, so a channel mix-up shows.
SDL_Surface* Gradient(int w, int h) {
    // Each channel stays within its own byte only while x and y are below 16, which the 12 x 8
    // picture respects. Pixel (3, 2) gets alpha 0x80 + 16 = 0x90, red 0x30 and green 0x20, so it
    // is 0x90302040.
    return restest::MakeSurface(w, h, [](int x, int y) {
        Uint32 a = x == 0 ? 0 : 0x80 + static_cast<Uint32>(y) * 8;
        return (a << 24) | (static_cast<Uint32>(x) * 16 << 16) | (static_cast<Uint32>(y) * 16 << 8) | 0x40;
    });
}

class WebPFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        SDL_Surface* src = Gradient(12, 8);
        source_ = AdoptSurface(src);
        // The true asks for lossless encoding, which the exact pixel comparison depends on.
        encoded_ = *WebP::Encode(src, 100, true);
    }
    void TearDown() override { Log::SetQuiet(false); }
    SurfacePtr source_;
    std::string encoded_;
};

using WebPRoundTrip = WebPFixture;

TEST_F(WebPRoundTrip, LosslessKeepsEveryPixel) {
    auto decoded = WebP::Decode(encoded_);
    ASSERT_NE(decoded, nullptr);
    ASSERT_EQ(decoded->w, 12);
    ASSERT_EQ(decoded->h, 8);
    EXPECT_EQ(decoded->format->format, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 8; ++y)
        for (int x = 1; x < 12; ++x)  // column 0 is fully transparent; its colour is free
            ASSERT_EQ(PixelAt(decoded.get(), x, y), PixelAt(source_.get(), x, y)) << x << "," << y;
    EXPECT_EQ(PixelAt(decoded.get(), 0, 0) >> 24, 0u);
}

TEST_F(WebPRoundTrip, LossyStaysCloseAndSpritesDecodeIt) {
    SDL_Surface* flat =
        restest::MakeSurface(32, 32, [](int x, int) { return x < 16 ? 0xFF2060A0u : 0xFFE0C020u; });
    auto bytes = WebP::Encode(flat, 90);
    ASSERT_TRUE(bytes.has_value());
    auto sprite = Sprite::FromMemory("pic", *bytes, ".webp");
    SDL_FreeSurface(flat);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->width(), 32);
    auto pixels = sprite->Rasterize(0, 0);
    // The point (4, 4) lies 12 pixels from the colour edge at x = 16, so blur from lossy coding
    // around the edge does not reach it. Each channel may still drift by 8 from 0xFF2060A0.
    Uint32 p = PixelAt(pixels.get(), 4, 4);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 0x20, 8);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x60, 8);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 0xA0, 8);
    EXPECT_EQ(Sprite::FromMemory("sniffed", *bytes, "")->width(), 32);
}

TEST_F(WebPRoundTrip, EncodeRefusesNothing) {
    EXPECT_EQ(WebP::Encode(nullptr, 80), std::nullopt);
}

using WebPDecode = WebPFixture;

TEST_F(WebPDecode, RefusesEveryTruncation) {
    // Every length from nothing to one byte short is tried; the full length is left out because it
    // must decode.
    for (size_t n = 0; n < encoded_.size(); ++n)
        EXPECT_EQ(WebP::Decode(std::string_view(encoded_).substr(0, n)), nullptr) << n << " bytes";
}

// Just the header of an extended WebP: a canvas of w x h, flags 0x02 for an animation.
std::string ExtendedHeader(int w, int h, unsigned char flags) {
    // The explicit length 20 keeps the zero bytes, which would otherwise end the string early. The
    // RIFF size 0x16 is 22: 4 for WEBP, 8 for the chunk's tag and size, and 10 for its content.
    std::string b("RIFF\x16\0\0\0WEBPVP8X\x0a\0\0\0", 20);
    b += static_cast<char>(flags);
    b.append(3, '\0');
    // The format stores each side less one, as 24 bits with the low byte first. A side of 8192
    // becomes 8191 = 0x1FFF and is written FF 1F 00.
    for (int side : {w - 1, h - 1})
        for (int shift : {0, 8, 16}) b += static_cast<char>((side >> shift) & 0xFF);
    return b;
}

// Pictures bigger than any the game shows, and animations, are refused from the header
// alone, before a surface for them is allocated.
TEST_F(WebPDecode, RefusesOversizedAndAnimatedHeadersBeforeDecoding) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    };
    // The second case also pins kMaxSide to 2048, since its logged width is 2049. The animated
    // 8000 x 8000 case expects the size message, so size is judged before animation; the small one
    // fits and is refused for its flag alone.
    const Case cases[] = {
        {"a still 8192 x 8192 canvas", ExtendedHeader(8192, 8192, 0), "refused a 8192x8192"},
        {"one pixel past the cap", ExtendedHeader(WebP::kMaxSide + 1, 16, 0), "refused a 2049x16"},
        {"an animated 8000 x 8000 canvas", ExtendedHeader(8000, 8000, 0x02), "refused a 8000x8000"},
        {"a small animation", ExtendedHeader(64, 64, 0x02), "refused an animated 64x64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case, so a line logged for an earlier case cannot satisfy this one.
        LogCapture log;
        EXPECT_EQ(WebP::Decode(c.bytes), nullptr);
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
    }
}

TEST_F(WebPDecode, RefusesGarbageAndHugeCanvases) {
    // A VP8X header stating a 16384 x 16384 canvas.
    std::string huge("RIFF\x16\0\0\0WEBPVP8X\x0a\0\0\0\0\0\0\0\xff\x3f\0\xff\x3f\0", 30);
    LogCapture log;
    EXPECT_EQ(WebP::Decode(huge), nullptr);
    EXPECT_TRUE(log.Contains("refused a 16384x16384")) << "caught from the header, before any allocation";
    EXPECT_EQ(WebP::Decode(""), nullptr);
    EXPECT_EQ(WebP::Decode("RIFF0000WEBP"), nullptr);
    std::string damaged = encoded_;
    // The first 20 bytes, the RIFF header and the first chunk's tag and size, stay as they were,
    // so the damage falls on the chunk's content. XOR with a nonzero value changes each byte it
    // touches.
    for (size_t i = 20; i < damaged.size(); i += 3) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
    EXPECT_EQ(WebP::Decode(damaged), nullptr);
    // The fixed seed gives the same 200 inputs on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        // The first 16 bytes end after the first chunk's tag. The random bytes that follow
        // therefore supply the chunk's size as well as its content.
        std::string junk = encoded_.substr(0, 16);
        for (int i = 0; i < 64; ++i) junk.push_back(static_cast<char>(rng()));
        EXPECT_EQ(WebP::Decode(junk), nullptr);
    }
    EXPECT_FALSE(log.Text().empty());
}

}  // namespace
