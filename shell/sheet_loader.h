#pragma once
// Loads the picture sheets and the program picture from the assets folder, checking each
// before the window is made.

#include "gfx/core/sheets.h"

#include <QPixmap>
#include <QString>

namespace hv {

// On failure returns false with one line that names the file and the size it must have.
bool LoadSheets(const QString& assetsFolder, Sheets& sheets, QPixmap& icon, QString* error);

}  // namespace hv
