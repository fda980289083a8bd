#pragma once
// The records on disk: read at the start, saved whenever they change, and a failure to save told
// once per run on stderr, not at every save that fails the same way.

#include "records/best_store.h"

#include <QString>
#include <set>
#include <string>

namespace hv {

class RecordsOnDisk {
public:
    // The files in `folder`; `seedFolder` (empty: none) gives the starting values of one not there yet.
    RecordsOnDisk(const QString& folder, const QString& seedFolder);

    void Load(BestRecords& records) { store_.Load(records); }
    // Also takes in what another copy running on the same files saved meanwhile.
    void Save(BestRecords& records);
    void Reload(BestRecords& records) { store_.Reload(records); }
    const std::string& folder() const { return store_.folder(); }

private:
    BestStore store_;
    std::set<std::string> told_;  // the failures said so far
};

}  // namespace hv
