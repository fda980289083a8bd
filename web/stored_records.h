#pragma once
// One tab's view of the record files in the browser's storage, which the page's other tabs write
// too: what this tab last read or wrote, and the times it made itself, so that its saves and
// reloads merge with theirs as two running copies of the desktop program merge on the disk.

#include "records/best_store.h"

#include <optional>
#include <string_view>

namespace hv {

// A stored record file's bytes, or none where storage holds none (or none that decodes).
struct StoredFiles {
    std::optional<std::string_view> bestT, bestN;
};

class StoredRecords {
public:
    // What storage holds, read over the defaults as the desktop reads its files, taken as it is:
    // at start, when another tab stored its records, when the player loads files.
    BestRecords Read(const StoredFiles& files);
    // `mine` merged with what storage holds now (see MergeBest); what a save writes, which
    // becomes this tab's view.
    BestRecords MergeForSave(const BestRecords& mine, const StoredFiles& files);
    // `mine` merged with what storage holds now, writing nothing, as the desktop reloads its
    // files before it deals and when a game ends.
    BestRecords Reload(const BestRecords& mine, const StoredFiles& files);

private:
    // The view `files` give over this tab's last one: a missing file tells nothing new.
    BestRecords StoredOverView(const StoredFiles& files) const;

    BestRecords view_ = ClearedBest();
    TimesMadeHere madeHere_{};
};

}  // namespace hv
