// One repaint of the wall, title branch and play branch, each beside a plain memory copy of
// the same number of bytes in the same run; the ratio is printed at the end.
#include "gfx/core/painter.h"
#include "gfx/core/png_file.h"

#include "bench/median_runs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

hv::Surface Load(const hv::SheetSize& s) {
    hv::Surface out;
    std::string error;
    if (!hv::ReadPng(std::string(HV_SOURCE_DIR "/assets/") + std::string(s.file), out, nullptr, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    return out;
}

const hv::Sheets& TheSheets() {
    static const hv::Sheets s{Load(hv::kCpicSize), Load(hv::kBpicSize),  Load(hv::kMsgPSize),
                              Load(hv::kOkPSize),  Load(hv::kTitleSize), {}};
    return s;
}

// Bytes that each branch writes: the tiles and the time panel, then the composite's two passes
// and twelve sprite passes, or six word passes.
constexpr int64_t kWall = 414 * 272 * 4, kCover = 89 * 121 * 4;
constexpr int64_t kTitleBytes = kWall + kCover + 2 * kWall + 12 * 24 * 24 * 4;
constexpr int64_t kPlayBytes = kWall + kCover + 2 * (64 + 69 + 32) * 13 * 4;

void Record(benchmark::State& state, const std::string& name) {
    state.SetBytesProcessed(state.iterations() * (name.find("title") != std::string::npos ? kTitleBytes : kPlayBytes));
}

void Paint(benchmark::State& state, const hv::WallContent content, const char* name) {
    hv::Surface wall(414, 272), cover(89, 121);
    for (auto _ : state) {
        hv::PaintScreen(wall, cover, TheSheets(), 1, content);
        benchmark::DoNotOptimize(wall.data());
        benchmark::ClobberMemory();
    }
    Record(state, name);
}

void Copy(benchmark::State& state, int64_t bytes, const char* name) {
    std::vector<char> from(static_cast<size_t>(bytes), 1), to(static_cast<size_t>(bytes));
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), static_cast<size_t>(bytes));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    Record(state, name);
}

void BM_PaintScreen_title(benchmark::State& s) { Paint(s, hv::WallContent::TitleArtwork, "title"); }
void BM_memcpy_title(benchmark::State& s) { Copy(s, kTitleBytes, "title"); }
void BM_PaintScreen_play(benchmark::State& s) { Paint(s, hv::WallContent::GameWords, "play"); }
void BM_memcpy_play(benchmark::State& s) { Copy(s, kPlayBytes, "play"); }

BENCHMARK(BM_PaintScreen_title);
BENCHMARK(BM_memcpy_title);
BENCHMARK(BM_PaintScreen_play);
BENCHMARK(BM_memcpy_play);

}  // namespace

int main(int argc, char** argv) {
    const std::map<std::string, double> ns = hv::bench::RunMedians(argc, argv, 7);
    for (const char* branch : {"title", "play"}) {
        const double paint = hv::bench::Get(ns, std::string("BM_PaintScreen_") + branch);
        const double copy = hv::bench::Get(ns, std::string("BM_memcpy_") + branch);
        if (copy > 0) std::printf("PaintScreen %s branch / memcpy of the same bytes: %.2f\n", branch, paint / copy);
    }
    return 0;
}
