// What a pointer moving over the game costs, beside what it changes: the pointer sweeps the
// title screen and then the play screen row by row at a fixed rate, and an arrow key moves the
// keyboard's focus over the play screen. Measured: the game's CPU per second of sweeping and the
// pixels it sends per move (every drawing request seen as a raw DAMAGE rectangle) beside the
// pixels that change on screen; the same sweep over the bare window is the reference for CPU.
// The first move over each window is measured on its own before the sweeps: the game loads its
// fonts after it, once. All of it runs first without and then with a window manager.
//
// Arguments: [seconds of each sweep (6)] [moves a second (125)] [rounds (3)] [builds of the game to compare].

#include "bench/window_screen.h"
#include "bench/x_session.h"

#include <xcb/xcb.h>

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

struct Result {
    double firstMoveCpu = 0;  // ms
    Sweep title, play;
    long keys = 0;
    Counts keyCounts;
};

void Print(const char* what, const Sweep& s, double bareCpu) {
    const double moves = static_cast<double>(std::max(1L, s.moves));
    std::printf(
        "    %-14s %5ld moves: CPU %6.2f ms/s (%.2fx the bare window); per move %9.1f pixels sent, %7.1f changed", what,
        s.moves, s.cpuPerSecond, bareCpu > 0 ? s.cpuPerSecond / bareCpu : 0, s.counts.sent / moves,
        s.counts.changed / moves);
    if (s.counts.changed)
        std::printf(" (%.2fx)", static_cast<double>(s.counts.sent) / static_cast<double>(s.counts.changed));
    std::printf("\n");
}

Sweep MedianOf(const std::vector<Sweep>& v) {
    std::vector<double> cpu;
    Sweep m;
    for (const Sweep& s : v) {
        cpu.push_back(s.cpuPerSecond);
        m.moves += s.moves;
        m.counts.sent += s.counts.sent;
        m.counts.changed += s.counts.changed;
    }
    m.cpuPerSecond = Median(cpu);
    return m;
}

// One X server, with or without a window manager: the bare window and each game build swept in
// turn, `rounds` times, and the figures printed.
void Session(bool windowManager, double seconds, int rate, int rounds, const std::vector<std::string>& games) {
    XServer x(windowManager);
    Observer obs(x.display(), true);
    const uint8_t right = KeycodeOf(obs.connection(), 0xFF53);  // XK_Right

    auto start = [&](const std::string& built, GameCopy& copy) {
        obs.Forget();
        const pid_t pid = Spawn({copy.program}, copy.Env(x.display()));
        if (!obs.Pump(Now() + 10000, [&] { return obs.WindowOfSize(kWidth, kHeight) && obs.FirstDrawn() >= 0; }))
            Die(built + ": no window drawn");
        obs.Wait(800);
        return pid;
    };

    // The programs take turns, so that a busy moment of the machine falls on all of them alike;
    // the reference is the bare window swept over the same rows.
    std::vector<Sweep> bare;
    std::vector<double> bareFirstMove;
    std::vector<std::vector<Result>> results(games.size());
    for (int round = 0; round < rounds; ++round) {
        {
            GameCopy copy(HV_BARE_WINDOW);
            const pid_t pid = start(HV_BARE_WINDOW, copy);
            Screen screen(obs, obs.WindowOfSize(kWidth, kHeight));
            bareFirstMove.push_back(FirstMove(screen, pid));
            bare.push_back(SweepOver(screen, pid, 30, 290, seconds, rate));
            obs.Close(pid);
        }
        for (std::size_t g = 0; g < games.size(); ++g) {
            GameCopy copy(games[g]);
            const pid_t pid = start(games[g], copy);
            Screen screen(obs, obs.WindowOfSize(kWidth, kHeight));
            Result r;
            r.firstMoveCpu = FirstMove(screen, pid);
            r.title = SweepOver(screen, pid, 30, 290, seconds, rate);
            screen.Click(1 + 100, 24 + 120);  // Start, the title menu's first item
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
            obs.Close(pid);
            results[g].push_back(r);
        }
    }

    const Sweep b = MedianOf(bare);
    std::printf("pointer sweeps of %.0f s at %d moves a second, %s, %d rounds (CPU: median; pixels: all rounds)\n",
                seconds, rate, windowManager ? "with a window manager (openbox)" : "without a window manager", rounds);
    std::printf("  bare window: CPU %.2f ms/s, %.1f pixels sent per move; the first move %.1f ms of CPU\n",
                b.cpuPerSecond, static_cast<double>(b.counts.sent) / static_cast<double>(std::max(1L, b.moves)),
                Median(bareFirstMove));
    for (std::size_t g = 0; g < games.size(); ++g) {
        Result r;
        std::vector<Sweep> titles, plays;
        std::vector<double> firstMoves;
        for (const Result& one : results[g]) {
            firstMoves.push_back(one.firstMoveCpu);
            titles.push_back(one.title);
            plays.push_back(one.play);
            r.keys += one.keys;
            r.keyCounts.sent += one.keyCounts.sent;
            r.keyCounts.changed += one.keyCounts.changed;
        }
        r.title = MedianOf(titles);
        r.play = MedianOf(plays);
        std::printf("  game %s:\n", games[g].c_str());
        std::printf("    %-14s %5d move:  CPU %6.1f ms, once\n", "first move", 1, Median(firstMoves));
        Print("title screen", r.title, b.cpuPerSecond);
        Print("play screen", r.play, b.cpuPerSecond);
        std::printf("    %-14s %5ld keys:  per key %9.1f pixels sent, %7.1f changed", "arrow key", r.keys,
                    static_cast<double>(r.keyCounts.sent) / r.keys, static_cast<double>(r.keyCounts.changed) / r.keys);
        if (r.keyCounts.changed)
            std::printf(" (%.2fx)", static_cast<double>(r.keyCounts.sent) / static_cast<double>(r.keyCounts.changed));
        std::printf("\n");
        auto met = [](bool ok) { return ok ? "met" : "not met"; };
        const double cpu = std::max(r.title.cpuPerSecond, r.play.cpuPerSecond) / std::max(1e-9, b.cpuPerSecond);
        const Counts sweeps{r.title.counts.sent + r.play.counts.sent, r.title.counts.changed + r.play.counts.changed};
        const double sent = sweeps.changed ? static_cast<double>(sweeps.sent) / static_cast<double>(sweeps.changed)
                                           : (sweeps.sent ? 1e9 : 0);
        const double keys = r.keyCounts.changed ? static_cast<double>(r.keyCounts.sent) / r.keyCounts.changed : 1e9;
        std::printf(
            "    goals: sweep CPU %.2fx the bare window (at most 1.2x: %s), sweep pixels %.2fx the changed "
            "(at most 2x: %s), arrow key %.2fx its pixels (at most 2x: %s)\n",
            cpu, met(cpu <= 1.2), sent, met(sent <= 2), keys, met(keys <= 2));
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 6;
    const int rate = argc > 2 ? std::atoi(argv[2]) : 125;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
    std::vector<std::string> games(argv + std::min(argc, 4), argv + argc);
    if (games.empty()) games.push_back(HV_GAME_PROGRAM);
    if (seconds <= 0 || rate <= 0 || rounds <= 0)
        Die("usage: window_pointer_bench [seconds] [moves a second] [rounds] [game ...]");
    Session(false, seconds, rate, rounds, games);
    Session(true, seconds, rate, rounds, games);
    return 0;
}
