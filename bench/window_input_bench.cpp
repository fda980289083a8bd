// A flood of synthetic clicks, as a test driver or a stuck mouse gives it: for a fixed time the
// X server's test extension clicks between the title menu's "Best Time" and the best-time
// screen's "Title" (each click changes the screen), at a steady rate. Measured: the resident
// memory that the backlog of input costs while the flood lasts, and how long the program takes
// to catch up afterwards; for the game and for the bare window (the same clicks on a plain Qt
// window that does nothing with them), with a window manager and without one.
//
// Arguments: [seconds of flood (15)] [clicks a second (1000)].

#include "bench/x_session.h"

#include <cstdio>
#include <string>

using namespace hv::xbench;

namespace {

constexpr int kWidth = 417, kHeight = 299;
// On the wall (one pixel right of the window's edge, 24 below it): the title's Best Time item and
// the best-time screen's Title button.
constexpr int kWallX = 1, kWallY = 24;
constexpr int kClickAt[2][2] = {{100, 158}, {310, 240}};

struct Result {
    double beforeMb = 0, afterMb = 0, catchUpS = 0;
    long clicks = 0;
};

Result Flood(Observer& obs, const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
             double seconds, int rate) {
    obs.Forget();
    const pid_t pid = Spawn(argv, env);
    xcb_window_t w = XCB_NONE;
    obs.Pump(Now() + 15000, [&] { return (w = obs.WindowOfSize(kWidth, kHeight)) != XCB_NONE; });
    if (w == XCB_NONE) Die("no window of the program appeared");
    obs.Wait(1000);  // its start-up settles
    xcb_connection_t* c = obs.connection();
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, obs.root(), 0, 0), nullptr);
    if (!t) Die("the window has no place");
    const int x0 = t->dst_x + kWallX, y0 = t->dst_y + kWallY;
    free(t);

    Result r;
    r.beforeMb = ResidentOf(pid).total / 1024.0;
    const double start = Now();
    for (;;) {
        const double now = Now();
        if (now - start >= seconds * 1000) break;
        // Catch up to the steady rate, then give the server a moment.
        while (r.clicks < static_cast<long>((now - start) * rate / 1000)) {
            const int* at = kClickAt[r.clicks % 2];
            xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, obs.root(), static_cast<int16_t>(x0 + at[0]),
                                static_cast<int16_t>(y0 + at[1]), 0);
            xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
            ++r.clicks;
        }
        obs.Wait(2);
    }
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));  // the server has taken every click
    r.afterMb = ResidentOf(pid).total / 1024.0;
    // Caught up once half a second passes with (almost) no CPU spent.
    const double flooded = Now();
    double last = CpuMs(pid);
    for (;;) {
        obs.Wait(500);
        const double cpu = CpuMs(pid);
        if (cpu - last < 20 || Now() - flooded > 120000) break;
        last = cpu;
    }
    r.catchUpS = (Now() - flooded) / 1000 - 0.5;
    obs.Close(pid);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::stod(argv[1]) : 15;
    const int rate = argc > 2 ? std::stoi(argv[2]) : 1000;
    std::printf("%.0f s of %d clicks a second\n", seconds, rate);
    for (bool windowManager : {false, true}) {
        XServer x(windowManager);
        Observer obs(x.display(), false);
        GameCopy game(HV_GAME_PROGRAM);
        GameCopy bare(HV_BARE_WINDOW);
        const Result b = Flood(obs, {bare.program}, bare.Env(x.display()), seconds, rate);
        const Result g = Flood(obs, {game.program}, game.Env(x.display()), seconds, rate);
        const char* label = windowManager ? "with a window manager" : "without a window manager";
        for (const auto& [name, r] : {std::pair{"bare window", b}, std::pair{"game", g}})
            std::printf("%-25s %-12s %6ld clicks: resident %6.1f -> %6.1f MB (+%.1f), caught up %.1f s later\n", label,
                        name, r.clicks, r.beforeMb, r.afterMb, r.afterMb - r.beforeMb, r.catchUpS);
        // How many times its resident memory at the start each program holds after the flood,
        // the game's factor over the bare window's: 1 when the game keeps up as a plain window does.
        const double factor = (g.afterMb / g.beforeMb) / (b.afterMb / b.beforeMb);
        std::printf("%-25s resident growth, game/bare: %.2f\n", label, factor);
    }
    return 0;
}
