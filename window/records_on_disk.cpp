#include "window/records_on_disk.h"

#include "frame/platform.h"

#include <QFile>
#include <cstdio>

namespace hv {

namespace {
std::string FileName(const QString& folder) { return QFile::encodeName(folder).toStdString(); }
}  // namespace

RecordsOnDisk::RecordsOnDisk(const QString& folder, const QString& seedFolder)
    : store_(FileName(folder), FileName(seedFolder)) {}

void RecordsOnDisk::Save(BestRecords& records) {
    // A folder that cannot be written fails every save the same way: say so once per run.
    const std::string error = store_.Save(records);
    if (!error.empty() && told_.insert(error).second)
        std::fprintf(stderr, "halvora: %s\n", ShownText(error).toUtf8().constData());
}

}  // namespace hv
