// Cost of the game's drawing beside a plain memory copy of the same bytes, in the same run:
// one tick of the turning animation, a whole board, and the shuffle piece's redraw.

#include "game/game.h"
#include "tools/png_io.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kBoardW = 305;
constexpr int kBoardH = 241;
constexpr int kCellBytes = 24 * 4;  // one row of a 24 x 24 cell

struct Setup : hv::GameHost {
    hv::Surface main{kBoardW, kBoardH, 0x8D86E6};
    hv::Surface back{kBoardW, kBoardH, 0x8D86E6};
    hv::Surface cpic;
    std::array<int32_t, 4> best{999, 999, 999, 999};
    uint64_t clock = 1;
    hv::Game g{main, back, cpic, best, *this};

    void PaintScreen() override {}
    void SaveNewBest(int) override {}
    uint64_t ClockReading() override { return ++clock; }

    Setup() {
        std::string err;
        if (!hv::ReadPng(std::string(HV_SOURCE_DIR) + "/assets/cpic.png", cpic, nullptr, &err)) {
            cpic.Reset(600, 48, 0x808080);  // the pixels do not change the cost
        }
        g.level = 4;
        g.NewGame();
    }
};

// Copies `cells` 24 x 24 blocks row by row into the board, as many bytes as the game moves.
void CopyCells(hv::Surface& dst, const hv::Surface& src, int cells) {
    for (int c = 0; c < cells; ++c) {
        const int x = 4 + 40 * (c % 7), y = 12 + 32 * ((c / 7) % 7);
        for (int r = 0; r < 24; ++r) std::memcpy(dst.row(y + r) + x, src.row(r) + x, kCellBytes);
    }
}

void BM_TurnTick(benchmark::State& state) {
    Setup s;
    s.g.dou_Click(10);
    int i = 0;
    for (auto _ : state) {
        s.g.step = static_cast<int16_t>(i++ % 9);  // the opening frames, over and over
        s.g.timer_Timer();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 3 * 24 * kCellBytes);
}

// The tick's erase, OR and AND each write one cell.
void BM_TurnTick_memcpy(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        CopyCells(s.main, s.back, 3);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 3 * 24 * kCellBytes);
}

void BM_DrawBoard(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        s.g.DrawBoard();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (static_cast<int64_t>(s.main.byteSize()) + 98 * 24 * kCellBytes));
}

// The clear of the whole board, then an OR and an AND cell for each of the 49 pieces.
void BM_DrawBoard_memcpy(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        std::memcpy(s.main.data(), s.back.data(), s.main.byteSize());
        CopyCells(s.main, s.back, 98);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (static_cast<int64_t>(s.main.byteSize()) + 98 * 24 * kCellBytes));
}

void BM_ShuffleRest(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        s.g.turnCell = 24;
        s.g.doneCount = 0;
        s.g.ShuffleRest();
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 98 * 24 * kCellBytes);
}

// An OR and an AND cell for each of the 49 pieces; the shuffle itself moves no pixels.
void BM_ShuffleRest_memcpy(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        CopyCells(s.main, s.back, 98);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 98 * 24 * kCellBytes);
}

BENCHMARK(BM_TurnTick);
BENCHMARK(BM_TurnTick_memcpy);
BENCHMARK(BM_DrawBoard);
BENCHMARK(BM_DrawBoard_memcpy);
BENCHMARK(BM_ShuffleRest);
BENCHMARK(BM_ShuffleRest_memcpy);

// Shows the runs as usual and keeps their times, to print each operation beside its copy.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ns;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration || r.aggregate_name == "mean")
                ns[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* op : {"BM_TurnTick", "BM_DrawBoard", "BM_ShuffleRest"}) {
        const auto a = reporter.ns.find(op);
        const auto b = reporter.ns.find(std::string(op) + "_memcpy");
        if (a != reporter.ns.end() && b != reporter.ns.end() && b->second > 0)
            std::printf("%-16s %10.1f ns, memcpy of the same bytes %8.1f ns, ratio %.2f\n", op, a->second, b->second,
                        a->second / b->second);
    }
    benchmark::Shutdown();
    return 0;
}
