#include "web/program_picture.h"

#include "gfx/core/layout.h"

namespace hv {

// The desktop's smooth halving: each 2 x 2 block sampled between its rows, then between its columns,
// weighted 129 to 127 in 8-bit fixed point, on the colours premultiplied by their alpha; over
// black, what is left is the premultiplied colour itself.
void DrawProgramPicture(Surface& window, const ProgramPicture& icon, int x0, int y0) {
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
            window.setPixel(x0 + x, y0 + y, out);
        }
}

void DrawWholeProgramPicture(Surface& surface, const ProgramPicture& icon, int x0, int y0) {
    // Premultiplied, then over what lies below, each product rounded as the desktop's painter does.
    const auto byteMul = [](unsigned value, unsigned alpha) {
        const unsigned t = value * alpha + 128;
        return (t + (t >> 8)) >> 8;
    };
    for (int y = 0; y < icon.pixels.height(); ++y)
        for (int x = 0; x < icon.pixels.width(); ++x) {
            if (x0 + x < 0 || y0 + y < 0 || x0 + x >= surface.width() || y0 + y >= surface.height()) continue;
            const unsigned alpha = icon.alpha[static_cast<std::size_t>(y) * icon.pixels.width() + x];
            const Pixel below = surface.pixel(x0 + x, y0 + y), picture = icon.pixels.pixel(x, y);
            Pixel out = kBlackPixel;
            for (const int shift : {0, 8, 16})
                out |= (byteMul((picture >> shift) & 0xFFu, alpha) + byteMul((below >> shift) & 0xFFu, 255 - alpha))
                       << shift;
            surface.setPixel(x0 + x, y0 + y, out);
        }
}

}  // namespace hv
