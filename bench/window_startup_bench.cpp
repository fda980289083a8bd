// Start-up of the game beside a bare Qt Widgets window of the same size, both started in turn under
// one Xvfb, first without and then with a window manager. Each run is timed from the process's
// start to its window's first MapNotify, to the first drawing into it and to its first whole
// frame (raw DAMAGE rectangles covering the window, see Seen::framed), as the X server sees
// them; one second after the frame its resident memory is read, and in every eighth round (the
// first among them) its CPU time over five idle seconds. Prints the medians and their ratio
// game / bare, and beside it each round's own ratio: their median, least and greatest. A second
// copy of the bare window, started in turn with the others, shows how far such ratios wander by
// chance.
//
// Arguments: [runs per program (41)] [idle seconds (5)] [builds of the game to compare, interleaved].

#include "bench/x_session.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace hv::xbench;

namespace {

constexpr int kWidth = 417, kHeight = 299;

struct Run {
    double mapped = 0, drawn = 0, framed = 0;  // ms from the start of the process
    Resident memory;
    bool idleMeasured = false;
    double idleCpuMs = 0;
    long idleTicks = 0;
};

// The idle time is long beside a start: it is watched in one round of this many, so that the
// same time buys more rounds of the starts, whose medians wander less.
constexpr int kRoundsPerIdle = 8;

struct Program {
    const char* name;
    std::vector<std::string> argv;
    std::map<std::string, std::string> env;
    std::vector<Run> runs;
    std::map<std::string, long> mappings;  // of the last counted run
};

// One start: the window's map, first drawing and first frame, the memory a second after the
// frame, and the idle CPU after when idleSeconds is not 0.
bool Measure(Observer& obs, Program& p, double idleSeconds, bool counted) {
    obs.Forget();
    const double t0 = Now();
    const pid_t pid = Spawn(p.argv, p.env);
    obs.Pump(t0 + 10000, [&] { return obs.FirstFramed() >= 0 || obs.AnyMappedUnwatched(); });
    const bool drawn = obs.FirstFramed() >= 0 && !obs.AnyMappedUnwatched();
    Run r;
    if (drawn) {
        r.mapped = obs.FirstMapped() - t0;
        r.drawn = obs.FirstDrawn() - t0;
        r.framed = obs.FirstFramed() - t0;
        const double at = obs.FirstFramed();
        obs.Pump(at + 1000, [] { return false; });
        r.memory = ResidentOf(pid);
        if (counted) p.mappings = ResidentByMapping(pid);
        r.idleMeasured = idleSeconds > 0;
        const double cpu0 = CpuMs(pid);
        const long ticks0 = CpuTicks(pid);
        obs.Pump(Now() + idleSeconds * 1000, [] { return false; });
        r.idleCpuMs = CpuMs(pid) - cpu0;
        r.idleTicks = CpuTicks(pid) - ticks0;
    }
    obs.Close(pid);
    obs.Pump(Now() + 2000, [&] { return obs.AllDestroyed(); });
    obs.Wait(100);
    if (!drawn) {
        std::fprintf(stderr, "%s: %s; run repeated\n", p.name,
                     obs.AnyMappedUnwatched() ? "its window was mapped before it could be watched"
                                              : "no whole frame within 10 s");
        return false;
    }
    if (counted) p.runs.push_back(r);
    return true;
}

// Which runs a figure is read from: every run, or those that watched the program idle.
enum class Of { EveryRun, IdleRuns };

bool Counts(const Run& r, Of of) { return of == Of::EveryRun || r.idleMeasured; }

template <class F>
std::vector<double> Field(const Program& p, F f, Of of = Of::EveryRun) {
    std::vector<double> v;
    for (const Run& r : p.runs)
        if (Counts(r, of)) v.push_back(f(r));
    return v;
}

// The program's figure in each round over the bare window's in the same round: the median,
// least and greatest of these ratios, which show how far one start can stray.
template <class F>
Spread RatioOf(const Program& bare, const Program& game, F f, Of of) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < game.runs.size() && i < bare.runs.size(); ++i)
        if (Counts(game.runs[i], of) && Counts(bare.runs[i], of) && f(bare.runs[i]) > 0)
            ratios.push_back(f(game.runs[i]) / f(bare.runs[i]));
    return SpreadOf(ratios);
}

void Row(const char* what, const Program& bare, const Program& game, auto f, const char* unit, int decimals,
         Of of = Of::EveryRun) {
    const std::vector<double> b = Field(bare, f, of), g = Field(game, f, of);
    if (b.empty() || g.empty()) {
        std::printf("  %-34s not watched\n", what);
        return;
    }
    const double mb = Median(b), mg = Median(g);
    const auto [bmin, bmax] = std::minmax_element(b.begin(), b.end());
    const auto [gmin, gmax] = std::minmax_element(g.begin(), g.end());
    std::printf("  %-34s bare %8.*f %-3s (%.*f..%.*f)  %s %8.*f %-3s (%.*f..%.*f)", what, decimals, mb, unit, decimals,
                *bmin, decimals, *bmax, game.name, decimals, mg, unit, decimals, *gmin, decimals, *gmax);
    const Spread r = RatioOf(bare, game, f, of);
    if (mb > 0) std::printf("  ratio %.2f (per round %.2f, %.2f..%.2f)", mg / mb, r.median, r.least, r.most);
    std::printf("\n");
}

// The figures of one program beside the bare window's, with the goals of a game build.
void Report(const Program& bare, const Program& game, double idleSeconds, bool goals) {
    Row(
        "start to first MapNotify", bare, game, [](const Run& r) { return r.mapped; }, "ms", 1);
    Row(
        "start to first drawing of any kind", bare, game, [](const Run& r) { return r.drawn; }, "ms", 1);
    Row(
        "start to first frame", bare, game, [](const Run& r) { return r.framed; }, "ms", 1);
    Row(
        "resident memory 1 s after frame", bare, game, [](const Run& r) { return r.memory.total / 1024.0; }, "MB", 2);
    Row(
        "  of it anonymous", bare, game, [](const Run& r) { return r.memory.anon / 1024.0; }, "MB", 2);
    Row(
        "  of it file-backed", bare, game, [](const Run& r) { return r.memory.file / 1024.0; }, "MB", 2);
    char idle[64];
    std::snprintf(idle, sizeof idle, "CPU over %.0f idle s", idleSeconds);
    Row(
        idle, bare, game, [](const Run& r) { return r.idleCpuMs; }, "ms", 3, Of::IdleRuns);
    std::snprintf(idle, sizeof idle, "CPU ticks over %.0f idle s", idleSeconds);
    Row(
        idle, bare, game, [](const Run& r) { return static_cast<double>(r.idleTicks); }, "", 0, Of::IdleRuns);
    // Where the game's memory goes beyond the bare window's, mapping by mapping.
    std::vector<std::pair<long, std::string>> more;
    for (const auto& [name, kb] : game.mappings) {
        const auto it = bare.mappings.find(name);
        more.push_back({kb - (it == bare.mappings.end() ? 0 : it->second), name});
    }
    std::sort(more.rbegin(), more.rend());
    std::printf("  resident beyond the bare window's, largest first (kB):");
    for (std::size_t i = 0; i < more.size() && i < 12; ++i)
        std::printf("%s %+ld %s", i ? "," : "", more[i].first, fs::path(more[i].second).filename().c_str());
    std::printf("\n");
    if (!goals) {
        std::printf("\n");
        return;
    }
    // The goals are read from the ratio of the medians, which one slow start moves least.
    auto ratio = [&](auto f) { return Median(Field(game, f)) / Median(Field(bare, f)); };
    const double map = ratio([](const Run& r) { return r.mapped; });
    const double frame = ratio([](const Run& r) { return r.framed; });
    const double memory = ratio([](const Run& r) { return r.memory.total / 1.0; });
    // Idle means no tick in any round that watched it, not in most of them.
    const std::vector<double> idleTicks = Field(
        game, [](const Run& r) { return static_cast<double>(r.idleTicks); }, Of::IdleRuns);
    const double ticks = idleTicks.empty() ? 0 : *std::max_element(idleTicks.begin(), idleTicks.end());
    std::printf(
        "  goals: first map %.2fx (at most 1.15x: %s), first frame %.2fx (at most 1.15x: %s), memory %.3fx (at most "
        "1.12x: %s), ",
        map, map <= 1.15 ? "met" : "not met", frame, frame <= 1.15 ? "met" : "not met", memory,
        memory <= 1.12 ? "met" : "not met");
    if (idleTicks.empty())
        std::printf("idle not watched\n\n");
    else
        std::printf("idle ticks at most %.0f in %zu rounds (0: %s)\n\n", ticks, idleTicks.size(),
                    ticks == 0 ? "met" : "not met");
}

// One X server: the bare window and each game build started in turn, `runs` times each.
void Session(bool windowManager, int runs, double idleSeconds, const std::vector<std::string>& gamesBuilt,
             const std::string& bareBuilt) {
    XServer x(windowManager);
    Observer obs(x.display(), true);
    // The bare window twice: the second shows how far the ratios wander between two programs
    // that do the same.
    GameCopy bareCopy(bareBuilt), bareAgain(bareBuilt);
    std::vector<std::unique_ptr<GameCopy>> copies;
    std::vector<Program> programs;
    programs.push_back({"bare window", {bareCopy.program}, bareCopy.Env(x.display()), {}, {}});
    programs.push_back({"again", {bareAgain.program}, bareAgain.Env(x.display()), {}, {}});
    for (const std::string& built : gamesBuilt) {
        copies.push_back(std::make_unique<GameCopy>(built));
        programs.push_back({"game", {copies.back()->program}, copies.back()->Env(x.display()), {}, {}});
    }
    // One start of each first, not counted: the files are cached and the records exist, as on
    // every launch but the very first.
    for (Program& p : programs)
        while (!Measure(obs, p, 0, false)) {}
    for (int i = 0; i < runs; ++i) {
        // Interleaved, the order turning by one each round, so that a drift of the machine's
        // speed falls on all alike.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& p = programs[(i + k) % programs.size()];
            while (!Measure(obs, p, i % kRoundsPerIdle == 0 ? idleSeconds : 0, true)) {}
        }
    }
    std::printf("%s, %d runs each, median (min..max):\n",
                windowManager ? "with a window manager (openbox)" : "without a window manager", runs);
    std::printf(" the bare window again:\n");
    Report(programs[0], programs[1], idleSeconds, false);
    for (std::size_t g = 2; g < programs.size(); ++g) {
        std::printf(" game %s:\n", gamesBuilt[g - 2].c_str());
        Report(programs[0], programs[g], idleSeconds, true);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 41;
    const double idle = argc > 2 ? std::atof(argv[2]) : 5;
    std::vector<std::string> games(argv + std::min(argc, 3), argv + argc);
    if (games.empty()) games.push_back(HV_GAME_PROGRAM);
    if (runs < 1 || idle < 0) Die("usage: window_startup_bench [runs] [idle seconds] [game ...]");
    Session(false, runs, idle, games, HV_BARE_WINDOW);
    Session(true, runs, idle, games, HV_BARE_WINDOW);
    return 0;
}
