// What a pointer moving over the game costs, beside what it changes: the pointer sweeps the
// title screen and then the play screen row by row at a fixed rate, and an arrow key moves the
// keyboard's focus over the play screen. Measured: the game's CPU per second of sweeping and the
// pixels it sends per move (every drawing request seen as a raw DAMAGE rectangle) beside the
// pixels that change on screen. In every round the bare window, a second bare window and each
// build of the game run side by side on one screen, and their sweeps go in turns of a second:
// what slows the machine down for a while then slows all of them alike. The game's CPU is
// printed over the bare window's, the medians' ratio and each round's own; the second bare
// window shows how far such ratios wander by chance. The first move over each window is
// measured on its own before the sweeps: the game loads its fonts after it, once. All of it
// runs first without and then with a window manager.
//
// Arguments: [seconds of each sweep (6)] [moves a second (125)] [rounds (9)] [builds of the game to compare].

#include "bench/window_screen.h"
#include "bench/x_session.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace hv::xbench;

namespace {

constexpr int kWidth = 417, kHeight = 299;
// The windows stand in a grid of such cells, two across, so that none covers another, with room
// for a window manager's frame.
constexpr int kCellWidth = 512, kCellHeight = 384;
constexpr double kTurnSeconds = 1;  // each program's turn at the pointer

// The pointer's way over a window: along a row in steps of 12 pixels, back at either edge and 12
// rows down, from the first row again after the last. A sweep taken in turns goes on where its
// last turn stopped.
struct Path {
    int firstRow, lastRow;
    int x = 2, y, dx = 12;
    Path(int first, int last) : firstRow(first), lastRow(last), y(first) {}
    void Step() {
        x += dx;
        if (x < 2 || x > kWidth - 3) {
            dx = -dx;
            x += dx;
            y += 12;
            if (y > lastRow) y = firstRow;
        }
    }
};

struct Sweep {
    long moves = 0;
    double seconds = 0, cpuMs = 0;  // of the program, over the moving only
    Counts counts;
    double cpuPerSecond() const { return seconds > 0 ? cpuMs / seconds : 0; }
};

// One turn of a sweep: the pointer comes to rest on the path where it stopped, so that entering
// the window is not counted, then moves on along it `rate` times a second for `seconds`, serving
// the X connection in between.
void SweepTurn(Screen& screen, pid_t pid, Path& path, double seconds, int rate, Sweep& sweep) {
    screen.MoveTo(path.x, path.y);
    screen.Wait(150);
    const Counts before = screen.counts();
    const double cpu0 = CpuMs(pid), start = Now();
    for (long moves = 0;; ++moves) {
        const double due = start + 1000.0 * static_cast<double>(moves) / rate;
        if (due - start >= seconds * 1000) break;
        screen.WaitFor(std::max(0.0, due - Now()), [] { return false; });
        path.Step();
        screen.MoveTo(path.x, path.y);
        ++sweep.moves;
    }
    screen.Wait(200);
    sweep.cpuMs += CpuMs(pid) - cpu0;
    sweep.seconds += seconds;
    const Counts drawn = screen.counts() - before;
    sweep.counts.sent += drawn.sent;
    sweep.counts.changed += drawn.changed;
}

// The first move over a window, after which the game loads its fonts, which no move after it
// pays again: its CPU is measured on its own, so that the sweeps show what every move costs.
double FirstMove(Screen& screen, pid_t pid) {
    const double cpu0 = CpuMs(pid);
    screen.MoveTo(2, 30);
    screen.Wait(500);
    return CpuMs(pid) - cpu0;
}

// The keycode that gives the keysym, from the server's keyboard map.
uint8_t KeycodeOf(xcb_connection_t* c, uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const uint8_t first = setup->min_keycode, count = static_cast<uint8_t>(setup->max_keycode - first + 1);
    xcb_get_keyboard_mapping_reply_t* map =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, count), nullptr);
    if (!map) Die("no keyboard map");
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    uint8_t found = 0;
    for (int k = 0; k < count && !found; ++k)
        for (int i = 0; i < map->keysyms_per_keycode; ++i)
            if (syms[k * map->keysyms_per_keycode + i] == keysym) found = static_cast<uint8_t>(first + k);
    free(map);
    if (!found) Die("no key for keysym " + std::to_string(keysym));
    return found;
}

// What one program gave in one round.
struct Result {
    double firstMoveCpu = 0;  // ms
    Sweep title, play;
    long keys = 0;
    Counts keyCounts;
};

// A program of the round: its own copy, its window and where its two sweeps stand.
struct Running {
    std::unique_ptr<GameCopy> copy;
    pid_t pid = -1;
    xcb_window_t window = XCB_NONE;
    std::unique_ptr<Screen> screen;
    Path title{30, 290}, play{30, 290};
};

// Starts a program and moves its window into its cell of the grid.
Running Start(Observer& obs, const std::string& built, const std::vector<Running>& others, int cell,
              const std::string& display) {
    Running r;
    r.copy = std::make_unique<GameCopy>(built);
    r.pid = Spawn({r.copy->program}, r.copy->Env(display));
    auto taken = [&others](xcb_window_t w) {
        return std::any_of(others.begin(), others.end(), [w](const Running& o) { return o.window == w; });
    };
    const bool drawn = obs.Pump(Now() + 10000, [&] {
        for (const auto& [id, seen] : obs.windows())
            if (!seen.destroyed && seen.drawn >= 0 && seen.width == kWidth && seen.height == kHeight && !taken(id))
                r.window = id;
        return r.window != XCB_NONE;
    });
    if (!drawn) Die(built + ": no window drawn");
    const uint32_t place[2] = {static_cast<uint32_t>(cell % 2 * kCellWidth),
                               static_cast<uint32_t>(cell / 2 * kCellHeight)};
    xcb_configure_window(obs.connection(), r.window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    obs.Wait(800);
    return r;
}

// One round: every program started and placed, then each swept in turn, a second at a time: the
// first move, the title rows, a click on Start (the title menu's first item), the play rows, then
// twenty arrow keys. The bare window shows nothing of it and stays as it is, so its second sweep
// is the reference for the play screen. `order` is the order of the turns.
std::vector<Result> Round(Observer& obs, const std::vector<std::string>& builds, const std::vector<std::size_t>& order,
                          double seconds, int rate, uint8_t right, const std::string& display) {
    obs.Forget();
    std::vector<Running> running(builds.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        running[order[k]] = Start(obs, builds[order[k]], running, static_cast<int>(k), display);
    for (Running& r : running) r.screen = std::make_unique<Screen>(obs, r.window);
    for (const Running& a : running)
        for (const Running& b : running)
            if (&a != &b && std::abs(a.screen->left() - b.screen->left()) < kWidth &&
                std::abs(a.screen->top() - b.screen->top()) < kHeight)
                Die("two windows cover each other");

    std::vector<Result> results(builds.size());
    for (std::size_t k : order) results[k].firstMoveCpu = FirstMove(*running[k].screen, running[k].pid);
    const int turns = std::max(1, static_cast<int>(std::lround(seconds / kTurnSeconds)));
    auto sweep = [&](Path Running::*path, Sweep Result::*into) {
        for (int t = 0; t < turns; ++t)
            for (std::size_t k = 0; k < order.size(); ++k) {
                const std::size_t p = order[(static_cast<std::size_t>(t) + k) % order.size()];
                SweepTurn(*running[p].screen, running[p].pid, running[p].*path, seconds / turns, rate,
                          results[p].*into);
            }
    };
    sweep(&Running::title, &Result::title);
    for (std::size_t k : order) running[k].screen->Click(1 + 100, 24 + 120);
    obs.Wait(1500);
    sweep(&Running::play, &Result::play);

    // The focus ring steps over the board: the first key shows it, each one after moves it.
    for (std::size_t k : order) {
        Screen& screen = *running[k].screen;
        screen.MoveTo(running[k].play.x, running[k].play.y);
        xcb_set_input_focus(obs.connection(), XCB_INPUT_FOCUS_POINTER_ROOT, running[k].window, XCB_CURRENT_TIME);
        screen.Wait(300);
        screen.Key(right);
        screen.Wait(300);
        const Counts before = screen.counts();
        for (int i = 0; i < 20; ++i) {
            screen.Key(right);
            screen.Wait(100);
        }
        results[k].keys = 20;
        results[k].keyCounts = screen.counts() - before;
    }
    for (Running& r : running) obs.Close(r.pid);
    return results;
}

// A program's CPU in each round over the bare window's in the same round: how far one round
// can stray.
Spread RatioOf(const std::vector<Result>& runs, const std::vector<Result>& bare, Sweep Result::*which) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < runs.size(); ++i)
        ratios.push_back((runs[i].*which).cpuPerSecond() / std::max(1e-9, (bare[i].*which).cpuPerSecond()));
    return SpreadOf(ratios);
}

double MedianOf(const std::vector<Result>& runs, double (*f)(const Result&)) {
    std::vector<double> v;
    for (const Result& r : runs) v.push_back(f(r));
    return Median(v);
}

// The median CPU per second of one of the sweeps.
double CpuOf(const std::vector<Result>& runs, Sweep Result::*which) {
    std::vector<double> v;
    for (const Result& r : runs) v.push_back((r.*which).cpuPerSecond());
    return Median(v);
}

void Print(const char* what, const std::vector<Result>& runs, const std::vector<Result>& bare, Sweep Result::*which) {
    long moves = 0;
    Counts counts;
    for (const Result& r : runs) {
        const Sweep& s = r.*which;
        moves += s.moves;
        counts.sent += s.counts.sent;
        counts.changed += s.counts.changed;
    }
    const double cpu = CpuOf(runs, which), bareCpu = CpuOf(bare, which);
    const Spread ratio = RatioOf(runs, bare, which);
    const double perMove = static_cast<double>(std::max(1L, moves));
    std::printf(
        "    %-14s %5ld moves: CPU %6.2f ms/s, %.2fx the bare window's (per round %.2f, %.2f..%.2f); per move %8.1f "
        "pixels sent, "
        "%6.1f changed",
        what, moves, cpu, cpu / std::max(1e-9, bareCpu), ratio.median, ratio.least, ratio.most,
        static_cast<double>(counts.sent) / perMove, static_cast<double>(counts.changed) / perMove);
    if (counts.changed) std::printf(" (%.2fx)", static_cast<double>(counts.sent) / static_cast<double>(counts.changed));
    std::printf("\n");
}

// One X server, with or without a window manager: the bare window, a second copy of it and each
// game build side by side, swept in turns, `rounds` times, and the figures printed. The second
// bare window shows how far these figures wander between two programs that do the same.
void Session(bool windowManager, double seconds, int rate, int rounds, const std::vector<std::string>& games) {
    struct Program {
        std::string built, name;
        std::vector<Result> rounds;
    };
    std::vector<Program> programs{{HV_BARE_WINDOW, "bare window", {}}, {HV_BARE_WINDOW, "the bare window again", {}}};
    for (const std::string& g : games) programs.push_back({g, "game " + g, {}});
    std::vector<std::string> builds;
    for (const Program& p : programs) builds.push_back(p.built);

    const int rows = static_cast<int>(programs.size() + 1) / 2;
    XServer x(windowManager, std::to_string(2 * kCellWidth) + "x" + std::to_string(rows * kCellHeight) + "x24");
    Observer obs(x.display(), true);
    const uint8_t right = KeycodeOf(obs.connection(), 0xFF53);  // XK_Right

    for (int round = 0; round < rounds; ++round) {
        // The order turns by one each round, so that no program always comes first or after the same one.
        std::vector<std::size_t> order;
        for (std::size_t k = 0; k < programs.size(); ++k)
            order.push_back((static_cast<std::size_t>(round) + k) % programs.size());
        const std::vector<Result> results = Round(obs, builds, order, seconds, rate, right, x.display());
        for (std::size_t k = 0; k < programs.size(); ++k) programs[k].rounds.push_back(results[k]);
    }

    const std::vector<Result>& bare = programs[0].rounds;
    std::printf(
        "pointer sweeps of %.0f s at %d moves a second, %s, %d rounds (CPU: the median and its ratio to the bare "
        "window's, then the median, least and greatest of each round's ratio; pixels: all rounds)\n",
        seconds, rate, windowManager ? "with a window manager (openbox)" : "without a window manager", rounds);
    std::printf(
        "  bare window: CPU %.2f ms/s over the title rows, %.2f ms/s over the play rows; the first move %.1f ms\n",
        MedianOf(bare, [](const Result& r) { return r.title.cpuPerSecond(); }),
        MedianOf(bare, [](const Result& r) { return r.play.cpuPerSecond(); }),
        MedianOf(bare, [](const Result& r) { return r.firstMoveCpu; }));
    for (std::size_t g = 1; g < programs.size(); ++g) {
        const std::vector<Result>& runs = programs[g].rounds;
        std::printf("  %s:\n", programs[g].name.c_str());
        std::printf("    %-14s %5d move:  CPU %6.1f ms, once\n", "first move", 1,
                    MedianOf(runs, [](const Result& r) { return r.firstMoveCpu; }));
        Print("title screen", runs, bare, &Result::title);
        Print("play screen", runs, bare, &Result::play);
        Counts sweeps, keyCounts;
        long keys = 0;
        for (const Result& r : runs) {
            sweeps.sent += r.title.counts.sent + r.play.counts.sent;
            sweeps.changed += r.title.counts.changed + r.play.counts.changed;
            keyCounts.sent += r.keyCounts.sent;
            keyCounts.changed += r.keyCounts.changed;
            keys += r.keys;
        }
        std::printf("    %-14s %5ld keys:  per key %9.1f pixels sent, %7.1f changed", "arrow key", keys,
                    static_cast<double>(keyCounts.sent) / static_cast<double>(keys),
                    static_cast<double>(keyCounts.changed) / static_cast<double>(keys));
        if (keyCounts.changed)
            std::printf(" (%.2fx)", static_cast<double>(keyCounts.sent) / static_cast<double>(keyCounts.changed));
        std::printf("\n");
        if (g == 1) continue;  // the second bare window draws nothing: goals are the game's
        auto met = [](bool ok) { return ok ? "met" : "not met"; };
        // The goal is read from the ratio of the medians, which one slow sweep moves least.
        const double cpu = std::max(CpuOf(runs, &Result::title) / std::max(1e-9, CpuOf(bare, &Result::title)),
                                    CpuOf(runs, &Result::play) / std::max(1e-9, CpuOf(bare, &Result::play)));
        const double sent = sweeps.changed ? static_cast<double>(sweeps.sent) / static_cast<double>(sweeps.changed)
                                           : (sweeps.sent ? 1e9 : 0);
        const double keyRatio =
            keyCounts.changed ? static_cast<double>(keyCounts.sent) / static_cast<double>(keyCounts.changed) : 1e9;
        std::printf(
            "    goals: sweep CPU %.2fx the bare window (at most 1.2x: %s), sweep pixels %.2fx the changed "
            "(at most 2x: %s), arrow key %.2fx its pixels (at most 2x: %s)\n",
            cpu, met(cpu <= 1.2), sent, met(sent <= 2), keyRatio, met(keyRatio <= 2));
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 6;
    const int rate = argc > 2 ? std::atoi(argv[2]) : 125;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 9;
    std::vector<std::string> games(argv + std::min(argc, 4), argv + argc);
    if (games.empty()) games.push_back(HV_GAME_PROGRAM);
    if (seconds <= 0 || rate <= 0 || rounds <= 0)
        Die("usage: window_pointer_bench [seconds] [moves a second] [rounds] [game ...]");
    Session(false, seconds, rate, rounds, games);
    Session(true, seconds, rate, rounds, games);
    return 0;
}
