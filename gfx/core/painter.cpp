#include "gfx/core/painter.h"

#include "gfx/core/drawing.h"

namespace hv {

namespace {
constexpr int kTile = 16;
constexpr int kMaskX = 216;  // cpic's mask of every face
}  // namespace

void PaintWall(Surface& wall, Surface& timePanel, const Sheets& sheets, int colorNo) {
    // 28 x 17 tiles cover 448 x 272; what lies beyond the wall's 414 columns is clipped.
    // Band by band, so that neighbouring tiles fill each cache line of a row in turn.
    for (int j = 0; j <= 16; ++j)
        for (int i = 0; i <= 27; ++i)
            Blt(wall, kTile * i, kTile * j, kTile, kTile, sheets.wallTiles, kTile * colorNo, 0, Rop::Copy);
    BackgroundCopy(timePanel, wall, kTimePanelLeft, kTimePanelTop);
}

void DrawWord(Surface& dst, int x, int y, const Sheets& sheets, const WordCell& c, Look look) {
    const Surface& sheet = c.okSheet ? sheets.okWord : sheets.words;
    MaskedDraw(dst, x, y, c.w, c.h, sheet, c.sheetX, c.h, c.sheetX, look == Look::Hover ? 0 : 2 * c.h);
}

void PaintGameWords(Surface& wall, const Sheets& sheets) {
    for (const PaintedWord& w : kGameWords) DrawWord(wall, sheets, w, Look::Normal);
}

void PaintScreen(Surface& wall, Surface& timePanel, const Sheets& sheets, int colorNo, WallContent content) {
    PaintWall(wall, timePanel, sheets, colorNo);
    switch (content) {
        case WallContent::TitleArtwork:
            TitleComposite(wall, sheets.titleArt);
            for (const TitleItem& t : kTitleItems) DrawSprite(wall, t.x, t.y, sheets.pieces, kMaskX, t.picX, t.picY);
            break;
        case WallContent::GameWords: PaintGameWords(wall, sheets); break;
        case WallContent::BareTiles: break;
    }
}

}  // namespace hv
