#include "gfx/core/painter.h"

#include "gfx/core/drawing.h"

#include <algorithm>

namespace hv {

namespace {
constexpr int kTile = 16;
constexpr int kMaskX = 216;  // cpic's mask of every face

// The tiles of colour colorNo, for the part of the wall that `dst` covers from (left, top).
void Tiles(Surface& dst, int left, int top, const Sheets& sheets, int colorNo) {
    // 28 x 17 tiles cover 448 x 272; what lies beyond the wall's 414 columns is clipped, and so
    // are the tiles outside the part: only those that meet it are drawn. Band by band, so that
    // neighbouring tiles fill each cache line of a row in turn.
    const int firstColumn = std::max(0, left / kTile), lastColumn = std::min(27, (left + dst.width() - 1) / kTile);
    const int firstBand = std::max(0, top / kTile), lastBand = std::min(16, (top + dst.height() - 1) / kTile);
    for (int j = firstBand; j <= lastBand; ++j)
        for (int i = firstColumn; i <= lastColumn; ++i)
            Blt(dst, kTile * i - left, kTile * j - top, kTile, kTile, sheets.wallTiles, kTile * colorNo, 0, Rop::Copy);
}

// What `content` puts over the tiles, for the same part of the wall.
void Content(Surface& dst, int left, int top, const Sheets& sheets, WallContent content) {
    switch (content) {
        case WallContent::TitleArtwork:
            TitleComposite(dst, -left, -top, sheets.titleArt);
            for (const TitleItem& t : kTitleItems)
                DrawSprite(dst, t.x - left, t.y - top, sheets.pieces, kMaskX, t.picX, t.picY);
            break;
        case WallContent::GameWords:
            for (const PaintedWord& w : kGameWords) DrawWord(dst, w.x - left, w.y - top, sheets, w.cell, Look::Normal);
            break;
        case WallContent::BareTiles: break;
    }
}

}  // namespace

void PaintWall(Surface& wall, Surface& timePanel, const Sheets& sheets, int colorNo) {
    Tiles(wall, 0, 0, sheets, colorNo);
    BackgroundCopy(timePanel, wall, kTimePanelLeft, kTimePanelTop);
}

void DrawWord(Surface& dst, int x, int y, const Sheets& sheets, const WordCell& c, Look look) {
    const Surface& sheet = c.okSheet ? sheets.okWord : sheets.words;
    MaskedDraw(dst, x, y, c.w, c.h, sheet, c.sheetX, c.h, c.sheetX, look == Look::Hover ? 0 : 2 * c.h);
}

void PaintScreen(Surface& wall, Surface& timePanel, const Sheets& sheets, int colorNo, WallContent content) {
    PaintWall(wall, timePanel, sheets, colorNo);
    Content(wall, 0, 0, sheets, content);
}

void PaintScreenPart(Surface& part, int left, int top, const Sheets& sheets, int colorNo, WallContent content) {
    Tiles(part, left, top, sheets, colorNo);
    Content(part, left, top, sheets, content);
}

}  // namespace hv
