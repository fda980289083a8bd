#pragma once
// A piece sheet whose every cell can be read back from the board, and a rig that plays one
// game through the controller on surfaces of its own, with a small event loop that fires the
// three timers at the times the shell would.

#include "play/play_controller.h"
#include "tests/best_records_helpers.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace hv::testing {

constexpr Colour kBoard = 0x8D86E6;
constexpr Colour kUnused = 0xFF00FF;  // parts of the sheet no draw may read
constexpr int kBoardW = 305;
constexpr int kBoardH = 241;

// Frame f of the turning animation fills a silhouette that narrows as the piece turns;
// frame 0 and every face share the widest one.
inline bool InSilhouette(int f, int cx, int cy) { return cy >= 2 && cy <= 21 && cx >= 2 + f && cx <= 21 - f; }
inline Colour FrameColour(int f) { return 0x100000u + 0x1000u * f + 0x11u; }
inline Colour FaceColour(int k) { return 0x200000u + 0x100u * k + 0x22u; }

// 600 x 48: row 0 holds frames 0..8 then their masks, row 1 the faces of kinds 0..24.
inline Surface MakeCpic() {
    Surface s(600, 48, kUnused);
    for (int cy = 0; cy < 24; ++cy)
        for (int cx = 0; cx < 24; ++cx) {
            for (int f = 0; f <= 8; ++f) {
                const bool in = InSilhouette(f, cx, cy);
                s.setPixel(24 * f + cx, cy, ToPixel(in ? FrameColour(f) : 0xFFFFFFu));
                s.setPixel(216 + 24 * f + cx, cy, in ? kWhitePixel : kBlackPixel);
            }
            for (int k = 0; k <= 24; ++k)
                s.setPixel(24 * k + cx, 24 + cy, ToPixel(InSilhouette(0, cx, cy) ? FaceColour(k) : 0xFFFFFFu));
        }
    return s;
}

// Whether the 24 x 24 cell at (x + 4, y + 4) of the board shows exactly `look` drawn on a
// clean board: "back", "frame f" or "face k".
inline bool CellIs(const Surface& board, int x, int y, const std::string& look) {
    int f = 0;
    bool face = false;
    if (look == "back")
        f = -1;
    else if (look.rfind("frame ", 0) == 0)
        f = std::stoi(look.substr(6));
    else if (look.rfind("face ", 0) == 0) {
        f = std::stoi(look.substr(5));
        face = true;
    } else
        return false;
    for (int cy = 0; cy < 24; ++cy)
        for (int cx = 0; cx < 24; ++cx) {
            Colour want = kBoard;
            if (face && InSilhouette(0, cx, cy)) want = FaceColour(f);
            if (!face && f >= 0 && InSilhouette(f, cx, cy)) want = FrameColour(f);
            if (board.colour(x + 4 + cx, y + 4 + cy) != want) return false;
        }
    return true;
}

// What the cell shows, for messages; "mixed" when it is no clean single look.
inline std::string CellShows(const Surface& board, int x, int y) {
    if (CellIs(board, x, y, "back")) return "back";
    for (int f = 0; f <= 8; ++f)
        if (CellIs(board, x, y, "frame " + std::to_string(f))) return "frame " + std::to_string(f);
    for (int k = 0; k <= 24; ++k)
        if (CellIs(board, x, y, "face " + std::to_string(k))) return "face " + std::to_string(k);
    return "mixed";
}

// True when every board pixel outside the cells of the game's pieces is the board colour.
inline bool RestOfBoardClean(const Game& g, const Surface& board) {
    std::vector<bool> inCell(static_cast<size_t>(kBoardW) * kBoardH, false);
    for (int j = 0; j < g.pieceCount(); ++j)
        for (int cy = 0; cy < 24; ++cy)
            for (int cx = 0; cx < 24; ++cx) {
                const int px = g.piece(j).x + 4 + cx, py = g.piece(j).y + 4 + cy;
                if (board.contains(px, py)) inCell[static_cast<size_t>(py) * kBoardW + px] = true;
            }
    for (int py = 0; py < kBoardH; ++py)
        for (int px = 0; px < kBoardW; ++px)
            if (!inCell[static_cast<size_t>(py) * kBoardW + px] && board.colour(px, py) != kBoard) return false;
    return true;
}

// The level's grid as the layout gives it, written out independently of the game's table.
inline std::multiset<std::pair<int, int>> LevelGrid(int level) {
    std::vector<std::vector<int>> xs;
    std::vector<int> ys;
    auto cols = [](int x0, int pitch, int n) {
        std::vector<int> v;
        for (int c = 0; c < n; ++c) v.push_back(x0 + pitch * c);
        return v;
    };
    switch (level) {
        case 1:
            ys = {32, 80, 128, 176};
            xs.assign(4, {40, 104, 168, 232});
            break;
        case 2:
            ys = {32, 80, 128, 176};
            xs.assign(4, {16, 64, 112, 160, 208, 256});
            break;
        case 3:
            ys = {8, 46, 84, 122, 160, 198};
            xs.assign(6, {21, 67, 113, 159, 205, 251});
            xs[0] = {20, 66, 112, 158, 204, 250};
            break;
        default:
            ys = {8, 40, 72, 104, 136, 168, 200};
            xs.assign(7, cols(17, 40, 7));
            break;
    }
    std::multiset<std::pair<int, int>> grid;
    for (size_t r = 0; r < ys.size(); ++r)
        for (int x : xs[r]) grid.insert({x, ys[r]});
    return grid;
}

inline std::multiset<std::pair<int, int>> Occupied(const Game& g) {
    std::multiset<std::pair<int, int>> s;
    for (int j = 0; j < g.pieceCount(); ++j) s.insert({g.piece(j).x, g.piece(j).y});
    return s;
}

// One game played through the controller, on the rig's surfaces and records. Time moves only
// through Step/RunFor, which fire the wanted timers in order of their due times, as the event
// loop would.
class Rig : public RecordsSaver {
public:
    explicit Rig(int level, uint64_t seed = 1, TimerIntervals intervals = {})
        : board(kBoardW, kBoardH, kBoard),
          pieces(MakeCpic()),
          play(
              board, back, pieces, Random(seed), [this] { return clock; }, *this, intervals),
          g(play.game()) {
        // Laid out with the game's periods, as a front end's timers may be before they first start.
        timers_[0].run.interval = intervals.turnMs;
        timers_[1].run.interval = intervals.clockMs;
        timers_[2].run.interval = intervals.newBestMs;
        play.records() = Make({999, 999, 999, 999, 0, 0}, {"Holder 0", "Holder 1", "Holder 2", "Holder 3"});
        NewGame(level);
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    struct Save {
        bool announcingThen;  // the new-best message had begun
        int32_t bestThen;
        std::array<std::string, 4> namesThen;
    };

    void SaveRecords() override {
        saves.push_back({play.announcingNewBest(), Best(g.level() - 1), HoldersOf(play.records())});
    }
    // What another copy stored meanwhile: the test's own change to the records, if any.
    void ReloadRecords() override {
        if (onReload) onReload(play.records());
    }
    std::function<void(BestRecords&)> onReload;

    Surface board;
    Colour back = kBoard;
    Surface pieces;
    uint64_t clock = 0x5EED;  // an unchanged clock reading unless a test moves it
    std::vector<Save> saves;
    PlayController play;
    const Game& g;
    // The controller's records: the best seconds of a level (from 0), or the times and settings
    // set whole as bestt.dat orders them, the names kept.
    int32_t Best(int level) const { return play.records().bestOf(level).seconds; }
    void SetNumbers(const FileNumbers& numbers) { play.records() = Make(numbers, HoldersOf(play.records())); }
    int64_t now = 0;

    std::string Cell(int j) const { return CellShows(board, g.piece(j).x, g.piece(j).y); }
    bool Shows(int j, const std::string& look) const { return CellIs(board, g.piece(j).x, g.piece(j).y, look); }
    // The other piece of j's kind.
    int Partner(int j) const { return j < g.kindCount() ? j + g.kindCount() : j - g.kindCount(); }
    // A timer as a front end runs it on the game's orders: on or off, its period, and how often it
    // started counting its period afresh.
    struct TimerRun {
        bool enabled = false;
        int interval = 0;
        uint32_t restarts = 0;
    };
    // Each timer once the orders given so far are carried out.
    const TimerRun& turnTimer() const { return Run(GameTimer::Turn); }
    const TimerRun& clockTimer() const { return Run(GameTimer::Clock); }
    const TimerRun& newBestTimer() const { return Run(GameTimer::NewBest); }

    GameOutcome Click(int j) { return Synced(play.ClickPiece(j)); }
    GameOutcome NewGame(int level) { return Synced(play.NewGame(level)); }
    GameOutcome NewGame() { return NewGame(g.level()); }
    // One tick of the turning timer, delivered out of the event loop's order, at `now`.
    GameOutcome TurnTick() { return Synced(play.Tick(GameTimer::Turn)); }
    // Fires the next due timer; returns false when none is on.
    bool Step() { return Fire(INT64_MAX); }
    // Fires every timer event due up to now + ms.
    void RunFor(int64_t ms) {
        const int64_t end = now + ms;
        while (Fire(end)) {}
        now = end;
    }
    // Turns piece j and fires the turning timer until the turn is decided; the clock does
    // not tick meanwhile.
    void Turn(int j) {
        play.ClickPiece(j);
        for (int i = 0; i < 10; ++i) play.Tick(GameTimer::Turn);
        Sync();
    }

private:
    struct Timer {
        GameTimer which;
        TimerRun run;
        int64_t due = 0;
    };
    const TimerRun& Run(GameTimer which) const {
        Sync();
        return timers_[static_cast<int>(which)].run;
    }
    bool Fire(int64_t until) {
        Sync();
        Timer* next = nullptr;
        for (Timer& t : timers_)
            if (t.run.enabled && t.due <= until && (!next || t.due < next->due)) next = &t;
        if (!next) return false;
        now = next->due;
        next->due += next->run.interval;
        Synced(play.Tick(next->which));
        return true;
    }
    GameOutcome Synced(GameOutcome out) {
        Sync();
        return out;
    }
    // The orders the game gave since, carried out as a front end does: a timer switched on, or
    // whose period must count afresh, is next due one interval from now.
    void Sync() const {
        const TimerOrders orders = const_cast<PlayController&>(play).TakeTimerOrders();
        for (Timer& t : timers_) {
            const TimerOrder& order = orders[t.which];
            switch (order.kind) {
                case TimerOrder::Kind::Leave: break;
                case TimerOrder::Kind::Stop: t.run.enabled = false; break;
                case TimerOrder::Kind::Start:
                    if (t.run.enabled) break;
                    [[fallthrough]];
                case TimerOrder::Kind::Restart:
                    t.run = {true, order.intervalMs, t.run.restarts + 1};
                    t.due = now + order.intervalMs;
                    break;
            }
        }
    }
    mutable Timer timers_[3] = {{GameTimer::Turn, {}, 0}, {GameTimer::Clock, {}, 0}, {GameTimer::NewBest, {}, 0}};
};

}  // namespace hv::testing
