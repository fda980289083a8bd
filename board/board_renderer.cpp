#include "board/board_renderer.h"

#include "gfx/core/drawing.h"

#include <cstring>

namespace hv {

namespace {

// Cells of the piece sheet, all 24 x 24: turning frame f at (24 f, 0) with its mask at
// (216 + 24 f, 0); the face of kind k at (24 k, 24), through the mask of frame 0.
constexpr int kMaskX = 216;

// A cell's pixels before a tick draws on it.
struct CellPicture {
    int x, y;
    bool inside;  // the whole cell lies on the board, as every piece's cell does
    std::array<Pixel, kSpriteSize * kSpriteSize> px;
};

CellPicture Picture(const Surface& s, int x, int y) {
    CellPicture p{x, y, s.contains(x, y) && s.contains(x + kSpriteSize - 1, y + kSpriteSize - 1), {}};
    for (int r = 0; p.inside && r < kSpriteSize; ++r)
        std::memcpy(&p.px[static_cast<std::size_t>(r) * kSpriteSize], s.row(y + r) + x, kSpriteSize * sizeof(Pixel));
    return p;
}

// Names, row by row, the runs of pixels of the cell that now differ from `before`; a run takes
// in gaps of fewer than kGap unchanged pixels, which cost less to send than a request of their
// own, and runs at the same columns in successive rows form one rectangle. What a tick leaves
// unchanged, such as the middle of a turning piece, is not sent to the screen.
void AddChangedRows(const Surface& s, const CellPicture& before, BoardChanges& changes) {
    constexpr int kCell = kSpriteSize;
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

}  // namespace

BoardRenderer::BoardRenderer(Surface& board, const Colour& background, const Surface& pieceSheet)
    : board_(board),
      background_(background),
      pieceSheet_(pieceSheet) {}

void BoardRenderer::DrawLook(int x, int y, const PieceLook& look) {
    const int sx = x + kSpriteInset, sy = y + kSpriteInset;
    if (look.faceUp)
        DrawSprite(board_, sx, sy, pieceSheet_, kMaskX, kSpriteSize * look.kind, kSpriteSize);
    else
        DrawSprite(board_, sx, sy, pieceSheet_, kMaskX + kSpriteSize * look.frame, kSpriteSize * look.frame, 0);
}

void BoardRenderer::Draw(const Game& game, const GameOutcome& outcome) {
    // The cells as they were, so that only the pixels this call changes are sent to the screen.
    CellPicture before[2];
    for (int i = 0; i < outcome.cellCount; ++i) {
        const CellToDraw& c = outcome.cells[i];
        before[i] = Picture(board_, c.x + kSpriteInset, c.y + kSpriteInset);
    }
    // A narrower frame drawn over a wider one would leave its edges: each cell is erased first.
    for (int i = 0; i < outcome.cellCount; ++i) {
        const CellToDraw& c = outcome.cells[i];
        FillRect(board_, c.x + kSpriteInset, c.y + kSpriteInset, kSpriteSize, kSpriteSize, background_);
        DrawLook(c.x, c.y, c.look);
    }
    if (outcome.board != BoardRedraw::None) DrawWholeBoard(game, outcome.board);
    for (int i = 0; i < outcome.cellCount; ++i) AddChangedRows(board_, before[i], changes_);
}

void BoardRenderer::DrawWholeBoard(const Game& game, BoardRedraw how) {
    // After a reshuffle every cell already holds a sprite of the one full silhouette, so drawing
    // over it needs no erase.
    if (how == BoardRedraw::Dealt) board_.Fill(background_);
    for (int j = 0; j < game.pieceCount(); ++j) DrawLook(game.piece(j).x, game.piece(j).y, game.LookOf(j));
    changes_.All();
}

}  // namespace hv
