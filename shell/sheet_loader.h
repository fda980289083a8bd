#pragma once
// Loads the picture sheets and the program picture from the assets folder, checking each
// before the window is made.

#include "gfx/core/png_file.h"
#include "gfx/core/sheets.h"

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace hv {

// On failure returns false with one line that names the file and the size it must have.
bool LoadSheets(const QString& assetsFolder, Sheets& sheets, QPixmap& icon, QString* error);

// What reading the files found: every picture, or the first file that could not be read.
struct SheetFiles {
    Sheets sheets;
    Surface iconPixels;
    std::vector<uint8_t> iconAlpha;
    const SheetSize* failed = nullptr;
    PngSize header;   // the failed file's header size, {0, 0} when it has none
    std::string why;  // the reader's message, after the file's name
};

// The program picture alone, as LoadSheets gives it; none when it cannot be read.
QPixmap ReadProgramPicture(const QString& assetsFolder);

// The reading half of LoadSheets: plain files and pixels, no toolkit, so that it can run on a
// thread of its own before the application object exists. `assetsFolder` is the path's bytes.
bool ReadSheetFiles(const std::string& assetsFolder, SheetFiles& files);

// The other half, on the toolkit's thread: the sheets and the program picture from what was
// read, or the failure's line.
bool TakeSheetFiles(const QString& assetsFolder, SheetFiles& files, Sheets& sheets, QPixmap& icon, QString* error);

}  // namespace hv
