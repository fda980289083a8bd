// The record store: a best time per level, the colour and level settings, and each best
// time's holder's name, in memory and in the two files bestt.dat and bestn.dat.
#pragma once

#include "game/levels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace hv {

inline constexpr const char* kClearedName = "- - - - - -";
inline constexpr int32_t kClearedTime = 999;

inline constexpr int kColourCount = 4;

// A level's best time and the name of the player who made it.
struct BestTime {
    int32_t seconds = kClearedTime;
    std::string holder = kClearedName;  // UTF-8

    friend bool operator==(const BestTime&, const BestTime&) = default;
};

// The player's choices that the records keep, each an index of its list (a file's value outside
// it reads as 0).
struct Settings {
    int colour = 0;  // 0 Pink, 1 Blue, 2 Yellow, 3 Gray
    int level = 0;   // from 0, in kLevels' order

    friend bool operator==(const Settings&, const Settings&) = default;
};

struct BestRecords {
    std::array<BestTime, kLevelCount> best;  // in kLevels' order
    Settings settings;

    // The best of `level`, counted from 0 in kLevels' order.
    const BestTime& bestOf(int level) const { return best[static_cast<std::size_t>(level)]; }

    // The changes a game and the screens make, each keeping a time beside its own holder; the
    // caller saves the records after each.
    // A new best time, beside a cleared name until the player names its holder.
    void SetNewBest(int level, int32_t seconds) { best[static_cast<std::size_t>(level)] = {seconds, kClearedName}; }
    void NameHolder(int level, std::string name) { best[static_cast<std::size_t>(level)].holder = std::move(name); }
    // Every level back to no record and a cleared name; the settings stay.
    void ClearTable() { best.fill(BestTime{}); }

    friend bool operator==(const BestRecords&, const BestRecords&) = default;
};

inline constexpr const char* kBestTFile = "bestt.dat";
inline constexpr const char* kBestNFile = "bestn.dat";

// Size of the numbers in bestt.dat: the best seconds of each level in kLevels' order, the colour,
// the level, four bytes each.
inline constexpr std::size_t kBestTSize = sizeof(int32_t) * (kLevelCount + 2);
// A save carries at most this much of a longer bestt.dat's bytes after the numbers into a
// new file; a longer tail is kept only where the file can be written over in place.
inline constexpr std::size_t kBestTTailLimit = 1 << 20;
// At most this much of bestn.dat is ever read: room for the names after a line far too long.
inline constexpr std::size_t kBestNReadLimit = 4 << 20;
// A name read back longer than this many bytes is cut at a whole UTF-8 character.
inline constexpr std::size_t kMaxNameBytes = 1024;

// 999 for every level, colour 0, level 0, every name cleared.
BestRecords ClearedBest();

// The two formats as pure functions between the files' bytes and the records.
// bestt.dat: the best seconds, the colour and the level, four bytes each, least significant first.
std::string FormatBestT(const BestRecords& records);
// bestn.dat: a quoted line per holder's name, closed by CR LF; a quote in a name is doubled, a
// line break becomes a space.
std::string FormatBestN(const BestRecords& records);
// Fields beyond the bytes keep `into`'s values; a colour or level outside its list reads as 0,
// and a time of zero or less as no record (999).
void ParseBestT(std::string_view bytes, BestRecords& into);
// Lines beyond the bytes keep `into`'s names. CR, LF and CR LF all end a line; a line too long
// for a name is cut. A line that is not UTF-8 is read as Shift_JIS.
void ParseBestN(std::string_view bytes, BestRecords& into);
// The times this copy of the program made itself and stored, per level; 0 where none.
using TimesMadeHere = std::array<int32_t, kLevelCount>;
// What a save writes when the files no longer hold `base`, the records this copy last read or
// wrote: per level, a change another copy made stands, unless this copy changed that level
// too and its time is better (on a tie this copy's wins). A time of this copy's never
// replaces a better one on the files, unless it clears a level no other copy changed; a name
// alone goes in only beside a time this copy made (`madeHere`), so that no copy names
// another's time. Colour and level are this copy's.
BestRecords MergeBest(const BestRecords& base, const BestRecords& mine, const BestRecords& disk,
                      const TimesMadeHere& madeHere);

// The disk, in `folder` (no trailing slash needed). The folder must be the player's own, that no
// other user can write, and not reached through a link (its path's last part is not followed);
// a record file that is a link is followed only when the player (or root)
// owns it and it leads into another such folder, so nothing outside these folders is ever read
// as records, created or replaced.
// Starts from ClearedBest(); whatever the files do not provide keeps the cleared values. A file
// that is not in `folder` yet is read from `seedFolder` (none when empty) instead, when the
// player owns it there: the records' former home gives the starting values when they move.
void LoadBest(const std::string& folder, const std::string& seedFolder, BestRecords& records);
// Writes both files so that each holds either its old or its new records, never a mix: each
// is written beside and renamed into place, bestn.dat first, and the folder is synced after
// each rename, so that no crash leaves a new time beside the name it replaced. A missing
// folder is made (owner only). A longer bestt.dat keeps its bytes after offset 23. A
// file that already holds its new bytes is not written at all, and one that is there but
// cannot be read is never written. Returns an empty string, or one line naming each failed
// file and why.
std::string SaveBest(const std::string& folder, const BestRecords& records);
// Removes the temporary files that a save killed midway left beside the record files.
// Run at start, while no save can be under way.
void RemoveStaleSaves(const std::string& folder);

// A file size limit makes a write fail with EFBIG instead of killing the program, so a save
// past it is reported like any failed save. Called once at start.
void IgnoreFileSizeSignal();

// One running copy's records on disk: it remembers what it last read or wrote, so that its
// saves keep what another copy running on the same files saved meanwhile.
class BestStore {
public:
    BestStore(std::string folder, std::string seedFolder);
    void Load(BestRecords& records);
    // Merges `records` with the files (see MergeBest), writes the result and leaves it in
    // `records`; returns what SaveBest returns.
    std::string Save(BestRecords& records);
    // Merges `records` with the files as a save would, writing nothing: what another copy
    // saved meanwhile comes in.
    void Reload(BestRecords& records);
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::string seedFolder_;
    BestRecords base_;
    TimesMadeHere madeHere_{};
};

}  // namespace hv
