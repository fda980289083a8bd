#pragma once
// What the record tests ask of the store beside what the program itself uses.

#include "records/best_store.h"

#include <cstdint>
#include <span>
#include <string>

namespace hv {

// The records in `folder` alone, with no former home to start from.
inline void LoadBest(const std::string& folder, BestRecords& records) { LoadBest(folder, std::string(), records); }

// The best seconds of the four levels, to set or clear them together.
inline std::span<int32_t, 4> BestTimes(BestRecords& records) {
    return std::span<int32_t, 4>(records.numbers.data(), 4);
}

}  // namespace hv
