#pragma once
// What the record tests ask of the store beside what the program itself uses.

#include "records/best_store.h"

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace hv {

// The records in `folder` alone, with no former home to start from.
inline void LoadBest(const std::string& folder, BestRecords& records) { LoadBest(folder, std::string(), records); }

// The numbers of bestt.dat in its order (each level's best seconds, the colour, the level) and
// the names of bestn.dat, so that a case reads as the files hold it.
using FileNumbers = std::array<int32_t, kLevelCount + 2>;
using FileNames = std::array<std::string, kLevelCount>;

inline BestRecords Make(const FileNumbers& numbers, const FileNames& names) {
    BestRecords r;
    for (int level = 0; level < kLevelCount; ++level) {
        const auto k = static_cast<std::size_t>(level);
        r.best[k] = {numbers[k], names[k]};
    }
    r.settings = {numbers[kLevelCount], numbers[kLevelCount + 1]};
    return r;
}
inline BestRecords Make(const FileNumbers& numbers) {
    FileNames cleared;
    cleared.fill(kClearedName);
    return Make(numbers, cleared);
}

inline FileNumbers NumbersOf(const BestRecords& r) {
    FileNumbers numbers{};
    for (std::size_t k = 0; k < r.best.size(); ++k) numbers[k] = r.best[k].seconds;
    numbers[kLevelCount] = r.settings.colour;
    numbers[kLevelCount + 1] = r.settings.level;
    return numbers;
}
inline FileNames HoldersOf(const BestRecords& r) {
    FileNames names;
    for (std::size_t k = 0; k < r.best.size(); ++k) names[k] = r.best[k].holder;
    return names;
}

// The bytes of bestt.dat holding these numbers, and of bestn.dat holding these names.
inline std::string TimesFile(const FileNumbers& numbers) { return FormatBestT(Make(numbers)); }
inline std::string NamesFile(const FileNames& names) { return FormatBestN(Make(FileNumbers{}, names)); }

}  // namespace hv
