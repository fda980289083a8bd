#include "shell/sheet_loader.h"

#include "frame/platform.h"
#include "gfx/core/png_file.h"

#include <QFile>
#include <QImage>

namespace hv {

namespace {

// Reads one sheet as PNG, and only as PNG: no format guessing, no image plugins, and a damaged
// file is reported in our own line rather than by the decoder on stderr.
bool LoadSurface(const QString& folder, const SheetSize& size, Surface& out, std::vector<uint8_t>* alpha,
                 QString* error) {
    const QString path =
        folder + QLatin1Char('/') + QString::fromLatin1(size.file.data(), static_cast<int>(size.file.size()));
    const QString expected = QStringLiteral("expected a %1x%2 picture").arg(size.width).arg(size.height);
    const PngSize required{size.width, size.height};
    PngSize header;
    std::string why;
    if (ReadPng(QFile::encodeName(path).toStdString(), required, header, out, alpha, &why)) return true;
    if (header != PngSize{} && header != required) {
        *error =
            QStringLiteral("%1: is %2x%3, %4").arg(ShownText(path)).arg(header.width).arg(header.height).arg(expected);
        return false;
    }
    const std::string prefix = QFile::encodeName(path).toStdString() + ": ";
    if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
    *error = QStringLiteral("%1: cannot be read (%2); %3").arg(ShownText(path), QString::fromStdString(why), expected);
    return false;
}

}  // namespace

bool LoadSheets(const QString& folder, Sheets& sheets, QPixmap& icon, QString* error) {
    Surface iconPixels;
    std::vector<uint8_t> iconAlpha;
    if (!LoadSurface(folder, kCpicSize, sheets.pieces, nullptr, error) ||
        !LoadSurface(folder, kBpicSize, sheets.wallTiles, nullptr, error) ||
        !LoadSurface(folder, kMsgPSize, sheets.words, nullptr, error) ||
        !LoadSurface(folder, kOkPSize, sheets.okWord, nullptr, error) ||
        !LoadSurface(folder, kTitleSize, sheets.titleArt, nullptr, error) ||
        !LoadSurface(folder, kCaptionSheetSize, sheets.captionTexts, nullptr, error) ||
        !LoadSurface(folder, kIconSize, iconPixels, &iconAlpha, error))
        return false;
    // The program picture keeps its transparency: 0xAARRGGBB from the surface and the alpha bytes.
    QImage image(kIconSize.width, kIconSize.height, QImage::Format_ARGB32);
    for (int y = 0; y < kIconSize.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kIconSize.width; ++x)
            row[x] = (iconPixels.pixel(x, y) & 0xFFFFFFu) |
                     (static_cast<QRgb>(iconAlpha[static_cast<std::size_t>(y) * kIconSize.width + x]) << 24);
    }
    icon = QPixmap::fromImage(image);
    return true;
}

}  // namespace hv
