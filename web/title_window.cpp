#include "web/title_window.h"

#include "gfx/core/layout.h"
#include "gfx/core/painter.h"

namespace hv {

namespace {

// The caption buttons left to right, each with its column in caption.png (about, help, close,
// minimise, in the order the caption bar keeps them).
struct CaptionButtonPlace {
    int x;
    int sheetColumn;
};
constexpr CaptionButtonPlace kCaptionButtons[4] = {
    {kAboutButtonX, 0}, {kHelpButtonX, 1}, {kMinimiseButtonX, 3}, {kCloseButtonX, 2}};

// The 32 x 32 program picture shown at 16 x 16 over the black caption bar, as the desktop's
// smooth halving draws it: each 2 x 2 block sampled between its rows, then between its columns,
// weighted 129 to 127 in 8-bit fixed point, on the colours premultiplied by their alpha; over
// black, what is left is the premultiplied colour itself.
void DrawProgramPicture(Surface& window, const ProgramPicture& icon) {
    if (icon.pixels.width() != 2 * kCaptionIcon.w || icon.pixels.height() != 2 * kCaptionIcon.h) return;
    const auto premultiplied = [&icon](int x, int y, int channel) {
        const unsigned alpha = icon.alpha[static_cast<std::size_t>(y) * icon.pixels.width() + x];
        const unsigned t = ((icon.pixels.pixel(x, y) >> (16 - 8 * channel)) & 0xFFu) * alpha + 128;
        return (t + (t >> 8)) >> 8;
    };
    const auto between = [](unsigned first, unsigned second) { return (first * 129 + second * 127) >> 8; };
    for (int y = 0; y < kCaptionIcon.h; ++y)
        for (int x = 0; x < kCaptionIcon.w; ++x) {
            Pixel out = kBlackPixel;
            for (int c = 0; c < 3; ++c) {
                const unsigned left = between(premultiplied(2 * x, 2 * y, c), premultiplied(2 * x, 2 * y + 1, c));
                const unsigned right =
                    between(premultiplied(2 * x + 1, 2 * y, c), premultiplied(2 * x + 1, 2 * y + 1, c));
                out |= between(left, right) << (16 - 8 * c);
            }
            window.setPixel(kCaptionIcon.x + x, kCaptionIcon.y + y, out);
        }
}

}  // namespace

void PaintTitleWindow(Surface& window, const Sheets& sheets, const ProgramPicture& icon, int colorNo) {
    window.Reset(kWindowWidth, kWindowHeight, 0x000000);
    Blt(window, kCaptionTitle.x, kCaptionTitle.y, kCaptionTitle.w, kCaptionTitle.h, sheets.captionTexts, 0, 0,
        Rop::Copy);
    for (const CaptionButtonPlace& b : kCaptionButtons)
        Blt(window, b.x, kCaptionButtonY, kCaptionButtonSize, kCaptionButtonSize, sheets.captionTexts,
            b.sheetColumn * kCaptionButtonSize, kCaptionTitle.h, Rop::Copy);
    DrawProgramPicture(window, icon);
    Surface wall(kWall.w, kWall.h, kWallStartColour);
    Surface timePanel(kTimePanel.w, kTimePanel.h, kWallStartColour);
    PaintScreen(wall, timePanel, sheets, colorNo, WallContent::TitleArtwork);
    Blt(window, kWall.x, kWall.y, kWall.w, kWall.h, wall, 0, 0, Rop::Copy);
}

}  // namespace hv
