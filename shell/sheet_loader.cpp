/*
 * Reads the sheets and the program picture into a SheetFiles, then hands them over or words the
 * failure. ReadSheetFiles must finish before TakeSheetFiles starts, since the two share that
 * struct without a lock. TakeSheetFiles moves the sheets out, so one reading serves one successful
 * call.
 */
#include "shell/sheet_loader.h"

#include "frame/platform.h"

#include <QFile>
#include <QImage>

namespace hv {

namespace {

// Reads one sheet as PNG, and only as PNG: no format guessing, no image plugins, and a damaged
// file is reported in our own line rather than by the decoder on stderr. `Picture` is a surface,
// or runs for the title artwork, which is read straight into them.
template <typename Picture, typename... Alpha>
bool ReadSheet(const std::string& folder, const SheetSize& size, Picture& out, SheetFiles& files, Alpha... alpha) {
    const std::string path = folder + '/' + std::string(size.file);
    std::string why;
    // The pack is one alpha pointer, or empty for the title artwork.
    if (ReadPng(path, PngSize{size.width, size.height}, files.header, out, alpha..., &why)) return true;
    const std::string prefix = path + ": ";
    // TakeSheetFiles puts the path in front itself, so it is cut here to avoid naming it twice.
    if (why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
    // Only the address is kept: `size` must outlive `files`.
    files.failed = &size;
    files.why = why;
    return false;
}

// The program picture keeps its transparency: 0xAARRGGBB from the surface and the alpha bytes.
QPixmap ProgramPictureOf(const Surface& pixels, const std::vector<uint8_t>& alpha) {
    QImage image(kIconSize.width, kIconSize.height, QImage::Format_ARGB32);
    for (int y = 0; y < kIconSize.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The mask clears the surface's top byte, which would otherwise mix into the alpha. Alpha
        // lies row by row: in a picture 32 wide, pixel (3, 2) takes byte 2 * 32 + 3 = 67.
        for (int x = 0; x < kIconSize.width; ++x)
            row[x] = (pixels.pixel(x, y) & 0xFFFFFFu) |
                     (static_cast<QRgb>(alpha[static_cast<std::size_t>(y) * kIconSize.width + x]) << 24);
    }
    return QPixmap::fromImage(image);
}

}  // namespace

bool ReadSheetFiles(const std::string& folder, SheetFiles& files) {
    Sheets& sheets = files.sheets;
    constexpr std::vector<uint8_t>* kNoAlpha = nullptr;
    // The chain stops at the first failure, so `failed` names the earliest bad sheet in this order
    // and later ones stay unread.
    return ReadSheet(folder, kCpicSize, sheets.pieces, files, kNoAlpha) &&
           ReadSheet(folder, kBpicSize, sheets.wallTiles, files, kNoAlpha) &&
           ReadSheet(folder, kMsgPSize, sheets.words, files, kNoAlpha) &&
           ReadSheet(folder, kOkPSize, sheets.okWord, files, kNoAlpha) &&
           ReadSheet(folder, kTitleSize, sheets.titleArt, files) &&
           ReadSheet(folder, kCaptionSheetSize, sheets.captionTexts, files, kNoAlpha) &&
           ReadSheet(folder, kIconSize, files.iconPixels, files, &files.iconAlpha);
}

bool TakeSheetFiles(const QString& folder, SheetFiles& files, Sheets& sheets, QPixmap& icon, QString* error) {
    if (const SheetSize* size = files.failed) {
        const QString path =
            folder + QLatin1Char('/') + QString::fromLatin1(size->file.data(), static_cast<int>(size->file.size()));
        const QString expected = QStringLiteral("expected a %1x%2 picture").arg(size->width).arg(size->height);
        const PngSize required{size->width, size->height};
        // Only a header with a wrong size is reported by its numbers; a file without one, or of
        // the right size but damaged, gets the reader's message.
        if (files.header != PngSize{} && files.header != required)
            *error = QStringLiteral("%1: is %2x%3, %4")
                         .arg(ShownText(path))
                         .arg(files.header.width)
                         .arg(files.header.height)
                         .arg(expected);
        else
            *error = QStringLiteral("%1: cannot be read (%2); %3")
                         .arg(ShownText(path), QString::fromStdString(files.why), expected);
        return false;
    }
    // The caller's icon and sheets are first touched here, so a failure leaves both as they were.
    icon = ProgramPictureOf(files.iconPixels, files.iconAlpha);
    sheets = std::move(files.sheets);
    return true;
}

QPixmap ReadProgramPicture(const QString& assetsFolder) {
    SheetFiles files;
    if (!ReadSheet(QFile::encodeName(assetsFolder).toStdString(), kIconSize, files.iconPixels, files, &files.iconAlpha))
        return QPixmap();
    return ProgramPictureOf(files.iconPixels, files.iconAlpha);
}

bool LoadSheets(const QString& folder, Sheets& sheets, QPixmap& icon, QString* error) {
    SheetFiles files;
    // The result can be dropped because files.failed carries it to TakeSheetFiles.
    ReadSheetFiles(QFile::encodeName(folder).toStdString(), files);
    return TakeSheetFiles(folder, files, sheets, icon, error);
}

}  // namespace hv
