#pragma once
// The sheets read on a thread of their own while the program starts, so that decoding them
// overlaps the connection to the display instead of delaying the first frame.

#include "shell/sheet_loader.h"

#include <string>
#include <thread>

namespace hv {

class SheetsReadAhead {
public:
    // Starts reading the sheets of programFolder (the path's bytes); an empty folder, or a
    // thread that cannot be made, leaves the reading to Take.
    explicit SheetsReadAhead(const std::string& programFolder);
    // Waits for the reading: nothing outlives the object.
    ~SheetsReadAhead();
    SheetsReadAhead(const SheetsReadAhead&) = delete;
    SheetsReadAhead& operator=(const SheetsReadAhead&) = delete;

    // What LoadSheets gives for assetsFolder: the sheets read ahead once they are read, if they
    // came from that folder, and otherwise read now. Once only.
    bool Take(const QString& assetsFolder, Sheets& sheets, QPixmap& icon, QString* error);

private:
    std::string assetsFolder_;
    SheetFiles files_;  // the thread's alone until it is joined
    std::thread reader_;
};

}  // namespace hv
