// Reading content: a 10,000-row level table, an 80,000-level document, deciphering a
// trivia file of the size the game ships, and a level picture from its file to the screen.
//
// `bench_content --cipher-sample DIR` writes what bench/perf.sh compares with openssl:
// DIR/stored.txt (a sample in the game's stored form), DIR/openssl.b64 (the same cipher
// text as `openssl enc -a -A` reads it) and DIR/key.hex (key and IV).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <webp/decode.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Files.h"
#include "engine/res/Sprite.h"
#include "engine/res/WebP.h"
#include "game/boot/CSVReader.h"
#include "game/boot/RiddlesReader.h"
#include "game/boot/TextJiami.h"

using namespace emblemix;

namespace {

std::string LevelTable(int rows) {
    std::string text = "id,picName1,picName2,logoWord,keylist,realWord\n";
    for (int i = 1; i <= rows; i++) {
        text += std::to_string(i) + ",pic" + std::to_string(i) + ".webp,pic" + std::to_string(i) +
                ".webp,RED APPLE,REDAPPLEXQTZUV,Red apple\n";
    }
    return text;
}

void BM_ReadLevelTable10k(benchmark::State& state) {
    std::string text = LevelTable(10000);
    for (auto _ : state) {
        auto rows = CSVReader::Parse(text);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadLevelTable10k)->Unit(benchmark::kMillisecond);

// A level document of 80,000 levels, read into the riddle list (one pass over the root).
void BM_ReadLevelDocument80k(benchmark::State& state) {
    std::string xml = "<Levels>";
    for (int k = 1; k <= 80000; k++) {
        std::string n = std::to_string(k);
        xml += "<Level-" + n + "><Question>Q</Question><Answer>WORD</Answer><Key>WORDXY</Key></Level-" + n + ">";
    }
    xml += "</Levels>";
    for (auto _ : state) {
        auto riddles = RiddlesReader::ParseRiddles(xml, "bench");
        benchmark::DoNotOptimize(riddles.data());
    }
}
BENCHMARK(BM_ReadLevelDocument80k)->Unit(benchmark::kMillisecond);

void BM_DecipherTriviaFile(benchmark::State& state) {
    // 500 lines of the shipped shape: id, question, right, two wrong options.
    std::string plain;
    for (int i = 0; i < 500; i++)
        plain += std::to_string(i) + "\tWhich of these is a fruit?\tBanana\tChair\tBicycle\n";
    std::string stored = TextJiami::EncryptForStorage(plain);
    for (auto _ : state) {
        auto text = TextJiami::Decrypt(stored);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stored.size()));
}
BENCHMARK(BM_DecipherTriviaFile)->Unit(benchmark::kMicrosecond);

void DecipherFile(benchmark::State& state, const std::optional<std::string>& stored, const char* missing) {
    if (!stored) {
        state.SkipWithError(missing);
        return;
    }
    for (auto _ : state) {
        auto text = TextJiami::Decrypt(*stored);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stored->size()));
}

// The file the game ships, when the content has been generated.
void BM_DecipherShippedTrivia(benchmark::State& state) {
    DecipherFile(state, engine::Files::ReadAll(EMBLEMIX_RESOURCES "/DailyTrivia_English.txt"),
                 "no generated trivia file");
}
BENCHMARK(BM_DecipherShippedTrivia)->Unit(benchmark::kMicrosecond);

// A stored file from perf.sh's sample (EMBLEMIX_BENCH_CIPHER).
void BM_DecipherSample(benchmark::State& state) {
    const char* file = std::getenv("EMBLEMIX_BENCH_CIPHER");
    DecipherFile(state, file ? engine::Files::ReadAll(file) : std::nullopt,
                 "set EMBLEMIX_BENCH_CIPHER to a stored file (bench_content --cipher-sample DIR)");
}
BENCHMARK(BM_DecipherSample)->Unit(benchmark::kMillisecond);

std::string PicturePath() {
    const char* file = std::getenv("EMBLEMIX_BENCH_PICTURE");
    return file ? file : EMBLEMIX_RESOURCES "/StreamingAssets/LogoPics/cat-whole.webp";
}

// Read, decode and the first draw at the size the game shows it at 540x960 (its 420-unit
// frame, half size), into a software renderer.
void BM_PictureToScreen(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    std::string path = PicturePath();
    for (auto _ : state) {
        auto bytes = engine::Files::ReadAll(path);
        if (!bytes) {
            state.SkipWithError("no picture");
            break;
        }
        auto sprite = engine::Sprite::FromMemory("picture", *bytes, ".webp");
        auto pixels = sprite ? sprite->Rasterize(sprite->width() / 2, sprite->height() / 2) : nullptr;
        if (!pixels) {
            state.SkipWithError("the picture does not decode");
            break;
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, pixels.get());
        SDL_Rect dst{10, 10, pixels->w, pixels->h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_PictureToScreen)->Unit(benchmark::kMillisecond);

// What dwebp does with the same file: read it and decode it whole.
void BM_PictureDecodeLikeDwebp(benchmark::State& state) {
    std::string path = PicturePath();
    for (auto _ : state) {
        auto bytes = engine::Files::ReadAll(path);
        if (!bytes) {
            state.SkipWithError("no picture");
            break;
        }
        int w = 0, h = 0;
        uint8_t* rgba = WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), &w, &h);
        benchmark::DoNotOptimize(rgba);
        WebPFree(rgba);
    }
}
BENCHMARK(BM_PictureDecodeLikeDwebp)->Unit(benchmark::kMillisecond);

int WriteCipherSample(const std::filesystem::path& dir) {
    // Trivia-shaped lines up to about 2 MB of text.
    std::string plain;
    for (int i = 0; plain.size() < (size_t{2} << 20); i++)
        plain += std::to_string(i) + "\tWhich of these is a fruit?\tBanana\tChair\tBicycle\n";
    std::string stored = TextJiami::EncryptForStorage(plain);
    std::string key = TextJiami::Key();
    unsigned char k[16] = {};
    std::string hex;
    for (size_t i = 0; i < 8 && i < key.size(); i++) k[2 * i] = static_cast<unsigned char>(key[i]);
    for (unsigned char c : k) {
        static const char* digits = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::vector<unsigned char> cipher(plain.size() + 32);
    int len = 0, tail = 0;
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, k, k);
    EVP_EncryptUpdate(ctx, cipher.data(), &len, reinterpret_cast<const unsigned char*>(plain.data()),
                      static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, cipher.data() + len, &tail);
    EVP_CIPHER_CTX_free(ctx);
    cipher.resize(static_cast<size_t>(len + tail));
    std::string b64(4 * ((cipher.size() + 2) / 3), '\0');
    b64.resize(static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), cipher.data(),
                                                   static_cast<int>(cipher.size()))));
    bool ok = engine::Files::WriteAtomic(dir / "stored.txt", stored) &&
              engine::Files::WriteAtomic(dir / "openssl.b64", b64) && engine::Files::WriteAtomic(dir / "key.hex", hex);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Runtime rt;  // settings (the cipher key) belong to a run
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    engine::Settings::LoadFile(EMBLEMIX_RESOURCES "/settings.json");
    if (argc == 3 && std::strcmp(argv[1], "--cipher-sample") == 0) return WriteCipherSample(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
