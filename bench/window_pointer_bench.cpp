// What a pointer moving over the game costs, beside what it changes: the pointer sweeps the
// title screen and then the play screen row by row at a fixed rate, and an arrow key moves the
// keyboard's focus over the play screen. Measured: the game's CPU per second of sweeping and the
// pixels it sends per move (every drawing request seen as a raw DAMAGE rectangle) beside the
// pixels that change on screen. The bare window is swept alike in every round; the game's CPU
// is printed over the bare window's, the medians' ratio and each round's own, and a second
// bare window, swept as the game is, shows how far such ratios wander by chance. The first move over each window is
// measured on its own before the sweeps: the game loads its fonts after it, once. All of it
// runs first without and then with a window manager.
//
// Arguments: [seconds of each sweep (6)] [moves a second (125)] [rounds (5)] [builds of the game to compare].

#include "bench/window_screen.h"
#include "bench/x_session.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace hv::xbench;

namespace {

constexpr int kWidth = 417, kHeight = 299;

struct Sweep {
    long moves = 0;
    double cpuPerSecond = 0;  // ms of the program's CPU per second of sweeping
    Counts counts;
};

// Moves the pointer back and forth over rows of the window from y0 to y1, `rate` moves a second
// for `seconds`, serving the X connection in between.
Sweep SweepOver(Screen& screen, pid_t pid, int y0, int y1, double seconds, int rate) {
    screen.Wait(300);
    const Counts before = screen.counts();
    const double cpu0 = CpuMs(pid), start = Now();
    Sweep s;
    int x = 2, y = y0, dx = 12;
    for (;;) {
        const double due = start + 1000.0 * static_cast<double>(s.moves) / rate;
        if (due - start >= seconds * 1000) break;
        screen.WaitFor(std::max(0.0, due - Now()), [] { return false; });
        screen.MoveTo(x, y);
        ++s.moves;
        x += dx;
        if (x < 2 || x > kWidth - 3) {
            dx = -dx;
            x += dx;
            y += 12;
            if (y > y1) y = y0;
        }
    }
    screen.Wait(200);
    s.cpuPerSecond = (CpuMs(pid) - cpu0) / seconds;
    s.counts = screen.counts() - before;
    return s;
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

// Every program is swept alike: the first move, the title rows, a click on Start (the title
// menu's first item), the play rows, then twenty arrow keys. The bare window shows nothing of
// it and stays as it is, so its second sweep is the reference for the play screen.
Result SweepAll(Screen& screen, pid_t pid, double seconds, int rate, uint8_t right) {
    Result r;
    r.firstMoveCpu = FirstMove(screen, pid);
    r.title = SweepOver(screen, pid, 30, 290, seconds, rate);
    screen.Click(1 + 100, 24 + 120);
    screen.Wait(1500);
    r.play = SweepOver(screen, pid, 30, 290, seconds, rate);
    // The focus ring steps over the board: the first key shows it, each one after moves it.
    screen.Key(right);
    screen.Wait(300);
    const Counts before = screen.counts();
    for (int i = 0; i < 20; ++i) {
        screen.Key(right);
        screen.Wait(100);
    }
    r.keys = 20;
    r.keyCounts = screen.counts() - before;
    return r;
}

// A program's CPU in each round over the bare window's in the same round: how far one round
// can stray.
Spread RatioOf(const std::vector<Result>& runs, const std::vector<Result>& bare, Sweep Result::*which) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < runs.size(); ++i)
        ratios.push_back((runs[i].*which).cpuPerSecond / std::max(1e-9, (bare[i].*which).cpuPerSecond));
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
    for (const Result& r : runs) v.push_back((r.*which).cpuPerSecond);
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
// game build swept in turn, `rounds` times, and the figures printed. The second bare window
// shows how far these figures wander between two programs that do the same.
void Session(bool windowManager, double seconds, int rate, int rounds, const std::vector<std::string>& games) {
    XServer x(windowManager);
    Observer obs(x.display(), true);
    const uint8_t right = KeycodeOf(obs.connection(), 0xFF53);  // XK_Right

    struct Program {
        std::string built, name;
        std::vector<Result> rounds;
    };
    std::vector<Program> programs{{HV_BARE_WINDOW, "bare window", {}}, {HV_BARE_WINDOW, "the bare window again", {}}};
    for (const std::string& g : games) programs.push_back({g, "game " + g, {}});

    for (int round = 0; round < rounds; ++round)
        // The order turns by one each round, so that no program always comes first or after the same one.
        for (std::size_t k = 0; k < programs.size(); ++k) {
            Program& p = programs[(static_cast<std::size_t>(round) + k) % programs.size()];
            GameCopy copy(p.built);
            obs.Forget();
            const pid_t pid = Spawn({copy.program}, copy.Env(x.display()));
            if (!obs.Pump(Now() + 10000, [&] { return obs.WindowOfSize(kWidth, kHeight) && obs.FirstDrawn() >= 0; }))
                Die(p.built + ": no window drawn");
            obs.Wait(800);
            Screen screen(obs, obs.WindowOfSize(kWidth, kHeight));
            p.rounds.push_back(SweepAll(screen, pid, seconds, rate, right));
            obs.Close(pid);
        }

    const std::vector<Result>& bare = programs[0].rounds;
    std::printf(
        "pointer sweeps of %.0f s at %d moves a second, %s, %d rounds (CPU: the median and its ratio to the bare "
        "window's, then the median, least and greatest of each round's ratio; pixels: all rounds)\n",
        seconds, rate, windowManager ? "with a window manager (openbox)" : "without a window manager", rounds);
    std::printf(
        "  bare window: CPU %.2f ms/s over the title rows, %.2f ms/s over the play rows; the first move %.1f ms\n",
        MedianOf(bare, [](const Result& r) { return r.title.cpuPerSecond; }),
        MedianOf(bare, [](const Result& r) { return r.play.cpuPerSecond; }),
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
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
    std::vector<std::string> games(argv + std::min(argc, 4), argv + argc);
    if (games.empty()) games.push_back(HV_GAME_PROGRAM);
    if (seconds <= 0 || rate <= 0 || rounds <= 0)
        Die("usage: window_pointer_bench [seconds] [moves a second] [rounds] [game ...]");
    Session(false, seconds, rate, rounds, games);
    Session(true, seconds, rate, rounds, games);
    return 0;
}
