#include "tools/sheetgen/contact.h"

#include "gfx/core/drawing.h"
#include "gfx/core/layout.h"

namespace hv::art {

namespace {

constexpr int kPitch = 32;  // a piece's place on the board
constexpr int kZoom = 4;
constexpr int kBigPitch = 24 * kZoom + 8;
constexpr int kMargin = 8;
constexpr int kFacesPerBigRow = 13;
constexpr int kBlockH = kMargin + kPitch + 3 * kBigPitch + kMargin;
constexpr int kBoardX = kMargin + kFacesPerBigRow * kBigPitch + 2 * kMargin;
constexpr int kSheetW = kBoardX + 7 * kPitch + kMargin;

// Picture and mask cell of a frame (0..8) or, with face set, of a face (0..24).
struct Cell {
    int picX, picY, maskX;
};
Cell FrameCell(int f) { return {24 * f, 0, 216 + 24 * f}; }
Cell FaceCell(int k) { return {24 * k, 24, 216}; }

void Draw(Surface& s, int x, int y, const Surface& cpic, const Cell& c) {
    DrawSprite(s, x + 4, y + 4, cpic, c.maskX, c.picX, c.picY);
}

// The cell drawn on a board-coloured square, then blown up pixel by pixel.
void DrawBig(Surface& s, int x, int y, const Surface& cpic, const Cell& c, Colour board) {
    Surface one(24, 24, board);
    DrawSprite(one, 0, 0, cpic, c.maskX, c.picX, c.picY);
    for (int j = 0; j < 24 * kZoom; ++j)
        for (int i = 0; i < 24 * kZoom; ++i) s.setPixel(x + i, y + j, one.pixel(i / kZoom, j / kZoom));
}

}  // namespace

Surface DrawContactSheet(const Surface& cpic) {
    Surface s(kSheetW, 4 * kBlockH);
    for (int b = 0; b < 4; ++b) {
        const int top = b * kBlockH;
        Blt(s, 0, top, kSheetW, kBlockH, Surface(kSheetW, kBlockH, kBoardColours[b]), 0, 0, Rop::Copy);
        // Actual size: the nine frames, a gap, then the 25 faces.
        for (int f = 0; f <= 8; ++f) Draw(s, kMargin + kPitch * f, top + kMargin, cpic, FrameCell(f));
        for (int k = 0; k <= 24; ++k) Draw(s, kMargin + kPitch * (10 + k), top + kMargin, cpic, FaceCell(k));
        // Four times: a row of frames, then the faces in two rows.
        const int bigTop = top + kMargin + kPitch;
        for (int f = 0; f <= 8; ++f) DrawBig(s, kMargin + kBigPitch * f, bigTop, cpic, FrameCell(f), kBoardColours[b]);
        for (int k = 0; k <= 24; ++k)
            DrawBig(s, kMargin + kBigPitch * (k % kFacesPerBigRow), bigTop + kBigPitch * (1 + k / kFacesPerBigRow),
                    cpic, FaceCell(k), kBoardColours[b]);
        // A board in play: the faces up on every other place, face-down pieces between.
        int kind = 0;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c) {
                const Cell cell = (r + c) % 2 == 0 ? FaceCell(kind++) : FrameCell(0);
                Draw(s, kBoardX + kPitch * c, bigTop + kPitch * r, cpic, cell);
            }
    }
    return s;
}

}  // namespace hv::art
