// Reading content: a 10,000-row level table, an 80,000-level document, and deciphering a trivia file of the size
// the game ships.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/res/Files.h"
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

// The file the game ships, when the content has been generated.
void BM_DecipherShippedTrivia(benchmark::State& state) {
    auto stored = engine::Files::ReadAll(EMBLEMIX_RESOURCES "/DailyTrivia_English.txt");
    if (!stored) {
        state.SkipWithError("no generated trivia file");
        return;
    }
    for (auto _ : state) {
        auto text = TextJiami::Decrypt(*stored);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(stored->size()));
}
BENCHMARK(BM_DecipherShippedTrivia)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    engine::Settings::LoadFile(EMBLEMIX_RESOURCES "/settings.json");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
