#include "game/game.h"

#include "gfx/core/drawing.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

namespace hv {

namespace {

// Sheet cells of cpic, all 24 x 24.
constexpr int kCell = 24;
constexpr int kMaskX = 216;  // mask of turning frame 0, also of every face
constexpr int kShuffleKind = 24;

// The grid of one level: piece j stands in row j / cols, column j % cols.
struct Layout {
    int16_t lastCell;
    int16_t kindCount;
    int cols;
    int pitch;
    int x0;      // x of column 0 in rows 1 and below
    int x0Row0;  // x of column 0 in row 0
    int rowY[7];
};

constexpr Layout kLayouts[4] = {
    {15, 8, 4, 64, 40, 40, {32, 80, 128, 176}},
    {23, 12, 6, 48, 16, 16, {32, 80, 128, 176}},
    {35, 18, 6, 46, 21, 20, {8, 46, 84, 122, 160, 198}},
    {48, 25, 7, 40, 17, 17, {8, 40, 72, 104, 136, 168, 200}},
};

// A cell's pixels before a tick draws on it.
struct CellPicture {
    int x, y;
    bool inside;  // the whole cell lies on the board, as every piece's cell does
    std::array<Pixel, kCell * kCell> px;
};

CellPicture Picture(const Surface& s, int x, int y) {
    CellPicture p{x, y, s.contains(x, y) && s.contains(x + kCell - 1, y + kCell - 1), {}};
    for (int r = 0; p.inside && r < kCell; ++r)
        std::memcpy(&p.px[static_cast<std::size_t>(r) * kCell], s.row(y + r) + x, kCell * sizeof(Pixel));
    return p;
}

// Names, row by row, the runs of pixels of the cell that now differ from `before`; a run takes
// in gaps of fewer than kGap unchanged pixels, which cost less to send than a request of their
// own, and runs at the same columns in successive rows form one rectangle. What a tick leaves
// unchanged, such as the middle of a turning piece, is not sent to the screen.
void AddChangedRows(const Surface& s, const CellPicture& before, BoardChanges& changes) {
    constexpr int kGap = 4;
    constexpr int kMaxRuns = kCell / 2 + 1;
    if (!before.inside) {
        changes.All();
        return;
    }
    std::array<Rect, kMaxRuns> open{}, next{};
    int opens = 0;
    for (int r = 0; r <= kCell; ++r) {
        int nexts = 0;
        if (r < kCell) {
            const Pixel* now = s.row(before.y + r) + before.x;
            const Pixel* was = &before.px[static_cast<std::size_t>(r) * kCell];
            int last = -kGap - 1;
            for (int c = 0; c < kCell; ++c) {
                if (now[c] == was[c]) continue;
                if (nexts > 0 && c - last <= kGap) {
                    next[nexts - 1].w = before.x + c + 1 - next[nexts - 1].x;
                } else {
                    next[nexts++] = {before.x + c, before.y + r, 1, 1};
                }
                last = c;
            }
        }
        // A run under a rectangle of the same columns lengthens it; the others are done.
        for (int i = 0; i < opens; ++i) {
            bool continued = false;
            for (int k = 0; k < nexts && !continued; ++k)
                if (next[k].y == before.y + r && next[k].x == open[i].x && next[k].w == open[i].w) {
                    next[k].y = open[i].y;
                    next[k].h = open[i].h + 1;
                    continued = true;
                }
            if (!continued) changes.Add(open[i]);
        }
        open = next;
        opens = nexts;
    }
}

// Decimal text of a number without going through the heap.
void SetNumber(std::string& label, int32_t n) {
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof buf, n);
    label.assign(buf, res.ptr);
}

}  // namespace

void BoardChanges::Add(const Rect& r) {
    if (whole) return;
    for (int i = 0; i < count; ++i)
        if (rects[i].x == r.x && rects[i].y == r.y && rects[i].w == r.w && rects[i].h == r.h) return;
    if (count == kMaxRects) {
        whole = true;
        return;
    }
    rects[count++] = r;
}

Game::Game(Surface& main, const Surface& back, const Surface& cpic, std::span<int32_t, 4> bestTimes, GameHost& host)
    : main_(main),
      back_(back),
      cpic_(cpic),
      bestTimes_(bestTimes),
      host_(host) {
    // The timers' design-time intervals; the hit areas as the window lays them out.
    timer.interval = kTurnMs;
    timer2.interval = kClockMs;
    Timer1.interval = kMessageMs;
    for (int j = 0; j < 16; ++j) dou[j].visible = true;
}

int Game::KindOf(int j) const { return j <= kindCount - 1 ? kinds[j] : kinds[j - kindCount]; }

void Game::EnableAll(bool on) {
    for (int j = 0; j <= lastCell; ++j) dou[j].enabled = on;
}

void Game::EraseCell(int cell) { Blt(main_, dou[cell].x + 4, dou[cell].y + 4, kCell, kCell, back_, 0, 0, Rop::Copy); }

void Game::DrawFrame(int cell, int frame) {
    DrawSprite(main_, dou[cell].x + 4, dou[cell].y + 4, cpic_, kMaskX + kCell * frame, kCell * frame, 0);
}

void Game::ShufflePositions() {
    if (lastCell < 1) return;
    for (int i = 0; i <= lastCell; ++i) {
        random.Reseed(host_.ClockReading());
        const float u = random.Next();
        // Computed in double and bounded, so that no rounding can ever pick lastCell.
        const int a = std::min(static_cast<int>(static_cast<double>(u) * lastCell), lastCell - 1);
        std::swap(dou[a].x, dou[i].x);
        std::swap(dou[a].y, dou[i].y);
    }
}

void Game::NewGame() {
    timer.Enable(false);
    timer2.Enable(false);
    host_.PaintScreen();
    msgVisible = false;
    timel0 = "0";
    step = 0;
    openKind = kNoKind;
    doneCount = 0;
    elapsed = 0;
    timer.SetInterval(kTurnMs);

    // A level number from a damaged record file is taken as Easy.
    if (level < 1 || level > 4) level = 1;
    const Layout& L = kLayouts[level - 1];
    lastCell = L.lastCell;
    kindCount = L.kindCount;
    for (int j = 0; j <= lastCell; ++j) {
        const int r = j / L.cols;
        const int c = j - r * L.cols;
        dou[j].x = (r == 0 ? L.x0Row0 : L.x0) + L.pitch * c;
        dou[j].y = L.rowY[r];
    }

    SetNumber(timel1, bestTimes_[level - 1]);
    for (int k = 0; k < kindCount; ++k) kinds[k] = static_cast<int8_t>(k);
    for (int j = 0; j < kPieceCount; ++j) {
        dou[j].visible = j <= lastCell;
        if (j <= lastCell) dou[j].enabled = true;
    }
    ShufflePositions();
    DrawBoard();
}

void Game::DrawBoard() {
    Blt(main_, 0, 0, main_.width(), main_.height(), back_, 0, 0, Rop::Copy);
    for (int j = 0; j <= lastCell; ++j) DrawFrame(j, step);
    mainChanges.All();
    mainRefresh = true;
}

void Game::dou_Click(int index) {
    // The hit area raises a click only while it is in play and enabled.
    if (index < 0 || index >= kPieceCount || !TakesClick(index)) return;
    turnCell = index;
    EnableAll(false);
    timer2.Enable(true);
    timer.Enable(true);
}

void Game::timer_Timer() {
    const int cells = step >= 10 ? 2 : 1;
    // The cells as they were, so that only the rows this tick changes are sent to the screen.
    const CellPicture before[2] = {
        Picture(main_, dou[turnCell].x + 4, dou[turnCell].y + 4),
        cells == 2 ? Picture(main_, dou[openCell].x + 4, dou[openCell].y + 4) : CellPicture{}};
    EraseCell(turnCell);
    if (step == 9) {
        const int k = KindOf(turnCell);
        DrawSprite(main_, dou[turnCell].x + 4, dou[turnCell].y + 4, cpic_, kMaskX, kCell * k, kCell);
        if (k == kShuffleKind) {
            ShuffleRest();
        } else if (openKind < kNoKind && openKind == k) {
            PairFound();
        } else if (openKind == kNoKind) {
            EnableAll(true);
            openCell = turnCell;
            openKind = static_cast<int16_t>(k);
            dou[turnCell].enabled = false;
        } else {
            // A wrong pair: both stay face up for one long tick.
            timer.SetInterval(kHoldMs);
            step = 10;
        }
        if (timer.interval != kHoldMs) {
            timer.Enable(false);
            step = 0;
        }
    } else if (step >= 10) {
        timer.SetInterval(kTurnMs);
        EraseCell(openCell);
        DrawFrame(openCell, 18 - step);
        DrawFrame(turnCell, 18 - step);
        ++step;
        if (step == 19) {
            timer.Enable(false);
            step = 0;
            openKind = kNoKind;
            EnableAll(true);
        }
    } else {
        DrawFrame(turnCell, step);
        ++step;
    }
    for (int i = 0; i < cells; ++i) AddChangedRows(main_, before[i], mainChanges);
    mainRefresh = true;
}

void Game::timer2_Timer() {
    ++elapsed;
    SetNumber(timel0, elapsed);
}

void Game::PairFound() {
    dou[turnCell].visible = false;
    dou[openCell].visible = false;
    doneCount = static_cast<int16_t>(doneCount + 2);
    EndOfGameTest();
    EnableAll(true);
    openKind = kNoKind;
}

void Game::EndOfGameTest() {
    if (doneCount < lastCell + 1) return;
    if (elapsed < bestTimes_[level - 1]) {
        SetNumber(timel1, elapsed);
        bestTimes_[level - 1] = elapsed;
        host_.SaveNewBest(level - 1);
        msgVisible = true;
        windowEnabled = false;
        Timer1.Enable(true);
    }
    timer2.Enable(false);
}

void Game::ShuffleRest() {
    doneCount = static_cast<int16_t>(doneCount + 1);
    EnableAll(true);
    openKind = kNoKind;
    dou[turnCell].visible = false;
    ShufflePositions();
    // Every cell already holds a sprite of this silhouette, so drawing over it needs no erase.
    for (int j = 0; j <= lastCell; ++j) {
        const bool inPlay = dou[j].visible;
        DrawSprite(main_, dou[j].x + 4, dou[j].y + 4, cpic_, kMaskX, inPlay ? 0 : kCell * KindOf(j),
                   inPlay ? 0 : kCell);
    }
    mainChanges.All();
    mainRefresh = true;
    // Turned as the last piece in play, the shuffle piece ends the game like a last pair.
    EndOfGameTest();
}

void Game::Timer1_Timer() {
    Timer1.Enable(false);
    windowEnabled = true;
}

}  // namespace hv
