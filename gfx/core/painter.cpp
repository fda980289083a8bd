#include "gfx/core/painter.h"

#include "gfx/core/drawing.h"

namespace hv {

namespace {

struct Word {
    int cellX, width, x, y;
};
// "New Game", "Game Level", "Title" of the word sheet, at the in-game menu's hit areas.
constexpr Word kGameWords[] = {{0, 64, 335, 168}, {96, 69, 333, 198}, {64, 32, 350, 228}};

struct Decoration {
    int x, y, picX, picY;
};
// The six pieces beside the title menu's items.
constexpr Decoration kDecorations[] = {{68, 108, 0, 0},    {68, 146, 0, 24},    {68, 184, 96, 24},
                                       {224, 108, 48, 24}, {224, 146, 144, 24}, {224, 184, 216, 24}};

constexpr int kTile = 16;

}  // namespace

void PaintWall(Surface& wall, Surface& timeCover, const Sheets& sheets, int colorNo) {
    // 28 x 17 tiles cover 448 x 272; what lies beyond the wall's 414 columns is clipped.
    // Band by band, so that neighbouring tiles fill each cache line of a row in turn.
    for (int j = 0; j <= 16; ++j)
        for (int i = 0; i <= 27; ++i)
            Blt(wall, kTile * i, kTile * j, kTile, kTile, sheets.bpic, kTile * colorNo, 0, Rop::Copy);
    BackgroundCopy(timeCover, wall, kTimeCoverLeft, kTimeCoverTop);
}

void PaintGameWords(Surface& wall, const Sheets& sheets) {
    for (const Word& w : kGameWords) MaskedDraw(wall, w.x, w.y, w.width, 13, sheets.MsgP, w.cellX, 13, w.cellX, 26);
}

bool PaintScreen(Surface& wall, Surface& timeCover, const Sheets& sheets, int colorNo, const ScreenFlags& flags) {
    PaintWall(wall, timeCover, sheets, colorNo);
    if (flags.mainVisible || flags.timeCoverVisible || flags.optionPVisible) {
        if (flags.label1_2Visible) PaintGameWords(wall, sheets);
    } else {
        TitleComposite(wall, sheets.Title);
        for (const Decoration& d : kDecorations) DrawSprite(wall, d.x, d.y, sheets.cpic, 216, d.picX, d.picY);
    }
    return flags.label1_2Visible;
}

}  // namespace hv
