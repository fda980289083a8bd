// The pixels the game sends to the X server while a player plays whole Easy games in the real
// window, beside the pixels that change on screen; and the game's CPU per second of play beside
// the bare window's CPU per idle second. Every drawing request of the game's window is seen as
// a raw DAMAGE rectangle (its area is what the request sends); after each batch the observer reads
// the drawn area back and counts the pixels whose colour changed. The player reads the faces off
// the screen and remembers them, as a person would.
//
// Arguments: [games (3)] [another build of the game, to compare].

#include "bench/window_screen.h"
#include "bench/x_session.h"
#include "gfx/core/png_file.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace hv::xbench;

namespace {

constexpr int kWidth = 417, kHeight = 299;
constexpr int kBoardX = 16, kBoardY = 40;  // the board in the window
constexpr uint32_t kPinkBoard = 0xE6868D;  // 0xRRGGBB
constexpr int kCell = 24;

using Look = std::vector<uint32_t>;  // a cell's 24 x 24 pixels, 0xRRGGBB

// Plays one Easy game from the title screen as a person with a perfect memory would.
class Player {
public:
    Player(Screen& s, const hv::Surface& cpic) : s_(s) {
        auto look = [&](int px, int py) {
            Look l;
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    l.push_back((cpic.pixel(216 + x, y) & 0xFFFFFF) == 0xFFFFFF ? cpic.pixel(px + x, py + y) & 0xFFFFFF
                                                                                : kPinkBoard);
            return l;
        };
        for (int k = 0; k < 25; ++k) faces_[look(kCell * k, kCell)] = k;
        faceDown_ = look(0, 0);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) cells_.push_back({40 + 64 * c, 32 + 48 * r});
    }

    struct Result {
        std::vector<Counts> turns;
        Counts game;
        double seconds = 0;
        int tries = 0;
    };

    Result Play(pid_t pid, double& cpuMs) {
        s_.Click(1 + 100, 24 + 120);  // Start, the title menu's first item
        if (!s_.WaitFor(3000, [&] { return AllFaceDown(); })) Die("no Easy board after Start");
        s_.Wait(300);
        Result r;
        const Counts start = s_.counts();
        const double t0 = Now(), cpu0 = CpuMs(pid);
        Counts mark = start;
        bool first = true;  // a turn runs from its click to the next click
        auto turn = [&](int cell, bool last) {
            const Counts now = s_.counts();
            if (!first) r.turns.push_back(now - mark);
            first = false;
            mark = now;
            return Turn(cell, last);
        };
        std::map<int, int> known;
        std::set<int> found;
        while (found.size() < cells_.size()) {
            if (++r.tries > 40) Die("the game did not end");
            int pa = -1, pb = -1;
            for (const auto& [a, ka] : known)
                for (const auto& [b, kb] : known)
                    if (pa < 0 && a < b && ka == kb && !found.count(a) && !found.count(b)) pa = a, pb = b;
            if (pa >= 0) {
                turn(pa, false);
                turn(pb, found.size() == cells_.size() - 2);
                found.insert({pa, pb});
                continue;
            }
            int a = -1;
            for (int c = 0; c < static_cast<int>(cells_.size()) && a < 0; ++c)
                if (!known.count(c)) a = c;
            const int ka = turn(a, false);
            known[a] = ka;
            int b = -1;
            for (const auto& [c, kc] : known)
                if (b < 0 && c != a && kc == ka && !found.count(c)) b = c;
            const bool partner = b >= 0;
            for (int c = 0; c < static_cast<int>(cells_.size()) && b < 0; ++c)
                if (c != a && !known.count(c)) b = c;
            int kb = turn(b, partner && found.size() == cells_.size() - 2);
            if (kb < 0) kb = ka;  // the last pair: its face lies under the new-best message
            known[b] = kb;
            if (ka == kb) {
                found.insert({a, b});
            } else {
                s_.Wait(1000);  // held face up for a second
                if (!s_.WaitFor(5000, [&] { return LookOf(a) == faceDown_ && LookOf(b) == faceDown_; }))
                    Die("a wrong pair did not turn back");
                s_.Wait(100);
            }
        }
        s_.Wait(300);  // the messages of the new best time are drawn
        const Counts end = s_.counts();
        r.turns.push_back(end - mark);
        r.game = end - start;
        r.seconds = (Now() - t0) / 1000;
        cpuMs = CpuMs(pid) - cpu0;
        return r;
    }

private:
    Look LookOf(int cell) const {
        return s_.Block(kBoardX + cells_[cell].first + 4, kBoardY + cells_[cell].second + 4, kCell);
    }
    bool AllFaceDown() const {
        for (int c = 0; c < static_cast<int>(cells_.size()); ++c)
            if (LookOf(c) != faceDown_) return false;
        return true;
    }
    // "BEST TIME !!" over the board, whose white letters may hide the last face turned.
    bool MessageShown() const {
        int white = 0;
        for (int y = 96; y < 150; y += 2)
            for (int x = 56; x < 250; x += 2) white += s_.at(kBoardX + x, kBoardY + y) == 0xFFFFFF;
        return white > 25;
    }
    // Turns a piece and reads its face: the kind, or -1 when the game ended under the message.
    int Turn(int cell, bool last) {
        s_.Click(kBoardX + cells_[cell].first + 16, kBoardY + cells_[cell].second + 16);
        auto shown = [&] { return faces_.count(LookOf(cell)) || (last && MessageShown()); };
        if (!s_.WaitFor(5000, shown)) Die("a piece showed no face after its turn");
        const auto it = faces_.find(LookOf(cell));
        if (it == faces_.end()) return -1;
        s_.Wait(50);  // the turn is decided on the tick that draws the face
        return it->second;
    }

    Screen& s_;
    std::map<Look, int> faces_;
    Look faceDown_;
    std::vector<std::pair<int, int>> cells_;
};

double Ratio(const Counts& c) { return c.changed ? static_cast<double>(c.sent) / c.changed : 0; }

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 3;
    const std::string built = argc > 2 ? argv[2] : HV_GAME_PROGRAM;
    if (games < 1) Die("usage: window_play_bench [games] [game]");
    XServer x(false);
    Observer obs(x.display(), true);
    hv::Surface cpic;
    std::string err;
    const std::string assets = fs::path(built).parent_path() / "assets";
    if (!hv::ReadPng(assets + "/cpic.png", cpic, nullptr, &err)) Die(err);

    std::vector<double> turnSent, turnChanged, turnRatio, gameSent, gameChanged, gameRatio, cpuPerSecond;
    for (int g = 0; g < games; ++g) {
        GameCopy copy(built);  // fresh records: Easy, pink, no best time yet
        obs.Forget();
        const pid_t pid = Spawn({copy.program}, copy.Env(x.display()));
        if (!obs.Pump(Now() + 10000, [&] { return obs.WindowOfSize(kWidth, kHeight) && obs.FirstDrawn() >= 0; }))
            Die("the game's window did not show");
        obs.Wait(500);
        Screen screen(obs, obs.WindowOfSize(kWidth, kHeight));
        Player player(screen, cpic);
        double cpuMs = 0;
        const Player::Result r = player.Play(pid, cpuMs);
        obs.Close(pid);
        for (const Counts& t : r.turns) {
            turnSent.push_back(static_cast<double>(t.sent));
            turnChanged.push_back(static_cast<double>(t.changed));
            turnRatio.push_back(Ratio(t));
        }
        gameSent.push_back(static_cast<double>(r.game.sent));
        gameChanged.push_back(static_cast<double>(r.game.changed));
        gameRatio.push_back(Ratio(r.game));
        cpuPerSecond.push_back(cpuMs / r.seconds);
        std::printf(
            "game %d: %d tries, %zu turns in %.1f s: %llu pixels sent, %llu changed, ratio %.2f; "
            "CPU %.2f ms per second\n",
            g + 1, r.tries, r.turns.size(), r.seconds, static_cast<unsigned long long>(r.game.sent),
            static_cast<unsigned long long>(r.game.changed), Ratio(r.game), cpuMs / r.seconds);
        std::fflush(stdout);
    }

    // The reference: the bare window, idle, over five seconds.
    GameCopy bareCopy(HV_BARE_WINDOW);
    obs.Forget();
    const pid_t bare = Spawn({bareCopy.program}, bareCopy.Env(x.display()));
    if (!obs.Pump(Now() + 10000, [&] { return obs.FirstDrawn() >= 0; })) Die("the bare window did not show");
    obs.Wait(1000);
    const double cpu0 = CpuMs(bare);
    obs.Wait(5000);
    const double bareIdle = (CpuMs(bare) - cpu0) / 5;
    obs.Close(bare);

    std::printf("Easy games played: %d, medians:\n", games);
    std::printf("  one turn (click to next click): %8.0f pixels sent, %6.0f changed, ratio %.2f\n", Median(turnSent),
                Median(turnChanged), Median(turnRatio));
    std::printf("  one whole Easy game:            %8.0f pixels sent, %6.0f changed, ratio %.2f\n", Median(gameSent),
                Median(gameChanged), Median(gameRatio));
    std::printf("  CPU per second of play: game %.2f ms; bare window idle %.3f ms per second\n", Median(cpuPerSecond),
                bareIdle);
    const double ratio = Median(gameRatio);
    std::printf("  goal: at most 2x the changed pixels per game: %.2fx, %s\n", ratio, ratio <= 2 ? "met" : "not met");
    return 0;
}
