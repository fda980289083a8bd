#include "web/stored_records.h"

namespace hv {

BestRecords StoredRecords::Read(const StoredFiles& files) {
    view_ = ClearedBest();
    view_ = StoredOverView(files);
    return view_;
}

BestRecords StoredRecords::StoredOverView(const StoredFiles& files) const {
    BestRecords stored = view_;
    if (files.bestT) ParseBestT(*files.bestT, stored);
    if (files.bestN) ParseBestN(*files.bestN, stored);
    return stored;
}

BestRecords StoredRecords::MergeForSave(const BestRecords& mine, const StoredFiles& files) {
    const BestRecords merged = MergeBest(view_, mine, StoredOverView(files), madeHere_);
    for (std::size_t level = 0; level < kLevels.size(); ++level)
        if (mine.best[level].seconds != view_.best[level].seconds && merged.best[level] == mine.best[level])
            madeHere_[level] = mine.best[level].seconds;
    // As a later read finds them, so that a time that reads as no record is not taken for
    // another tab's change.
    view_ = merged;
    ParseBestT(FormatBestT(merged), view_);
    return merged;
}

BestRecords StoredRecords::Reload(const BestRecords& mine, const StoredFiles& files) {
    const BestRecords stored = StoredOverView(files);
    const BestRecords merged = MergeBest(view_, mine, stored, madeHere_);
    view_ = stored;
    return merged;
}

}  // namespace hv
