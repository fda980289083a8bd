/*
 * Reads the five sheets and the icon from one folder, each checked against its fixed size.
 * LoadSheets runs the loads in order and stops at the first failure, whose message names the path
 * and the expected size. Sheets go through LoadSurface into plain pixel memory; the icon stays a
 * QImage until the end.
 */
#include "gfx/ui/sheet_loader.h"

#include <fcntl.h>
#include <unistd.h>
#include <QImage>
#include <QImageReader>
#include <cstring>

namespace hv {

namespace {

bool LoadImage(const QString& folder, const SheetSize& size, QImage& out, QString* error) {
    const QString path =
        folder + QLatin1Char('/') + QString::fromLatin1(size.file.data(), static_cast<int>(size.file.size()));
    QImageReader reader(path);
    out = reader.read();
    const QString expected = QStringLiteral("expected a %1x%2 picture").arg(size.width).arg(size.height);
    // An unreadable picture also has width 0, so testing this first reports the reader's reason,
    // not a size of 0x0.
    if (out.isNull()) {
        *error = QStringLiteral("%1: cannot be read (%2); %3").arg(path, reader.errorString(), expected);
        return false;
    }
    if (out.width() != size.width || out.height() != size.height) {
        *error = QStringLiteral("%1: is %2x%3, %4").arg(path).arg(out.width()).arg(out.height()).arg(expected);
        return false;
    }
    return true;
}

bool LoadSurface(const QString& folder, const SheetSize& size, Surface& out, QString* error) {
    QImage image;
    if (!LoadImage(folder, size, image, error)) return false;
    // Format_RGB32 is 0xFFRRGGBB, the surfaces' own layout: the pixels arrive unchanged.
    image = image.convertToFormat(QImage::Format_RGB32);
    out.Reset(size.width, size.height);
    // Copying row by row leaves each side free to have its own line stride.
    for (int y = 0; y < size.height; ++y)
        std::memcpy(out.row(y), image.constScanLine(y), static_cast<std::size_t>(size.width) * sizeof(Pixel));
    return true;
}

}  // namespace

bool LoadSheets(const QString& folder, Sheets& sheets, QPixmap& icon, QString* error) {
    // A damaged file makes the image decoders write to stderr themselves; the one line of our
    // own says it all, so their output goes nowhere while the sheets load.
    struct QuietStderr {
        // Initialised before the constructor body runs, so it holds the real stderr; the
        // destructor restores it on every return.
        int saved = ::dup(2);
        QuietStderr() {
            const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
            if (null >= 0) {
                ::dup2(null, 2);
                ::close(null);
            }
        }
        ~QuietStderr() {
            if (saved >= 0) {
                ::dup2(saved, 2);
                ::close(saved);
            }
        }
    } quiet;
    QImage iconImage;
    if (!LoadSurface(folder, kCpicSize, sheets.cpic, error) || !LoadSurface(folder, kBpicSize, sheets.bpic, error) ||
        !LoadSurface(folder, kMsgPSize, sheets.MsgP, error) || !LoadSurface(folder, kOkPSize, sheets.OkP, error) ||
        !LoadSurface(folder, kTitleSize, sheets.Title, error) || !LoadImage(folder, kIconSize, iconImage, error))
        return false;
    // Reached only when every load succeeded, so a failure leaves icon untouched, though sheets
    // may be partly filled. QPixmap needs the application object to exist.
    icon = QPixmap::fromImage(iconImage);
    return true;
}

}  // namespace hv
