/*
 * Reads the sheets on a worker thread that the constructor starts, and hands them over in Take,
 * which joins the thread before it looks at files_. An empty assetsFolder_ means that nothing was
 * read ahead.
 */
#include "shell/sheets_read_ahead.h"

#include <QFile>
#include <system_error>

namespace hv {

SheetsReadAhead::SheetsReadAhead(const std::string& programFolder) {
    if (programFolder.empty()) return;
    assetsFolder_ = programFolder + "/assets";
    try {
        reader_ = std::thread([this] { ReadSheetFiles(assetsFolder_, files_); });
    } catch (const std::system_error&) {
        assetsFolder_.clear();
    }
}

SheetsReadAhead::~SheetsReadAhead() {
    if (reader_.joinable()) reader_.join();
}

bool SheetsReadAhead::Take(const QString& assetsFolder, Sheets& sheets, QPixmap& icon, QString* error) {
    if (reader_.joinable()) reader_.join();
    // The paths are compared as bytes: the same folder spelled differently is read again.
    const bool readAhead = !assetsFolder_.empty() && assetsFolder_ == QFile::encodeName(assetsFolder).toStdString();
    // The result can be moved out only once, so a later call loads afresh.
    assetsFolder_.clear();
    if (!readAhead) return LoadSheets(assetsFolder, sheets, icon, error);
    return TakeSheetFiles(assetsFolder, files_, sheets, icon, error);
}

}  // namespace hv
