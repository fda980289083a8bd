// Cost of the game's drawing beside a plain memory copy of the same bytes, in the same run:
// one tick of the turning animation, a whole board, and the shuffle piece's tick. The game is
// played through the controller, by clicks and ticks, as the window plays it.

#include "gfx/core/png_file.h"
#include "play/play_controller.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int kBoardW = 305;
constexpr int kBoardH = 241;
constexpr int kCellBytes = 24 * 4;  // one row of a 24 x 24 cell

struct Setup : hv::RecordsSaver {
    hv::Surface board{kBoardW, kBoardH, 0x8D86E6};
    hv::Surface back{kBoardW, kBoardH, 0x8D86E6};
    hv::Surface pieces;
    uint64_t clock = 1;
    hv::Colour backColour = 0x8D86E6;
    hv::PlayController play{board, backColour, pieces, hv::Random(), [this] { return ++clock; }, *this};

    void SaveRecords() override {}
    void ReloadRecords() override {}

    Setup() {
        std::string err;
        if (!hv::ReadPng(std::string(HV_SOURCE_DIR) + "/assets/cpic.png", pieces, nullptr, &err)) {
            pieces.Reset(600, 48, 0x808080);  // the pixels do not change the cost
        }
        play.NewGame(4);
    }
};

// Copies `cells` 24 x 24 blocks row by row into the board, as many bytes as the game moves.
void CopyCells(hv::Surface& dst, const hv::Surface& src, int cells) {
    for (int c = 0; c < cells; ++c) {
        const int x = 4 + 40 * (c % 7), y = 12 + 32 * ((c / 7) % 7);
        for (int r = 0; r < 24; ++r) std::memcpy(dst.row(y + r) + x, src.row(r) + x, kCellBytes);
    }
}

// A wrong pair over and over: a try is 29 ticks, the first 20 (two openings and their faces)
// on one cell, the last 9 (the hold's end and the closing) on both.
constexpr int kTicksPerTry = 29;
int CellsOfTick(int64_t i) { return i % kTicksPerTry < 20 ? 1 : 2; }

void BM_TurnTick(benchmark::State& state) {
    Setup s;
    const int first = 10, second = 11;  // kinds 10 and 11
    int64_t cells = 0;
    for (auto _ : state) {
        if (!s.play.TimerRunning(hv::GameTimer::Turn)) s.play.ClickPiece(s.play.game().waitingPiece() ? second : first);
        cells += s.play.Tick(hv::GameTimer::Turn).cellCount;
        s.play.BoardShown();  // as the shell does once it has sent the changes
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(cells * 3 * 24 * kCellBytes);
}

// The tick's erase, OR and AND each write one cell, on each cell the tick draws.
void BM_TurnTick_memcpy(benchmark::State& state) {
    Setup s;
    int64_t i = 0, cells = 0;
    for (auto _ : state) {
        const int n = CellsOfTick(i++);
        CopyCells(s.board, s.back, 3 * n);
        cells += n;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(cells * 3 * 24 * kCellBytes);
}

void BM_DrawBoard(benchmark::State& state) {
    Setup s;
    hv::BoardRenderer renderer(s.board, s.backColour, s.pieces);
    for (auto _ : state) {
        renderer.DrawWholeBoard(s.play.game(), hv::BoardRedraw::Dealt);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (static_cast<int64_t>(s.board.byteSize()) + 98 * 24 * kCellBytes));
}

// The clear of the whole board, then an OR and an AND cell for each of the 49 pieces.
void BM_DrawBoard_memcpy(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        std::memcpy(s.board.data(), s.back.data(), s.board.byteSize());
        CopyCells(s.board, s.back, 98);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (static_cast<int64_t>(s.board.byteSize()) + 98 * 24 * kCellBytes));
}

// The tick that shows the shuffle piece's face: the shuffle and the redraw of the whole board.
// Each is set up, untimed, by a fresh deal and the piece's opening.
void BM_ShuffleRest(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        state.PauseTiming();
        s.play.NewGame(4);
        s.play.ClickPiece(24);
        for (int f = 0; f < hv::kTurnFrames; ++f) s.play.Tick(hv::GameTimer::Turn);
        s.play.BoardShown();
        state.ResumeTiming();
        s.play.Tick(hv::GameTimer::Turn);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 98 * 24 * kCellBytes);
}

// An OR and an AND cell for each of the 49 pieces; the shuffle itself moves no pixels.
void BM_ShuffleRest_memcpy(benchmark::State& state) {
    Setup s;
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
        CopyCells(s.board, s.back, 98);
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
