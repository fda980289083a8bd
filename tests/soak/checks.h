#pragma once
// What must hold after every event of the soak: the rules of the board, the board's widgets
// and picture as the game says, and two record files that are whole and hold the records.

#include "game/game.h"
#include "gfx/core/sheets.h"
#include "records/best_store.h"
#include "tests/soak/controls.h"

#include <string>

namespace hv::soak {

// The game the window shows against its rules, and the window's board, pieces, clock and timers
// against the game. Empty when all holds; otherwise what is wrong.
std::string CheckBoard(const Controls& window, const Game& g, const Sheets& sheets);

// The record files in `folder` against the records the window shows. `levelMayLag`: a level chosen on
// the settings screen reaches the file only with the next application of the settings.
// `tail`: the bytes a longer bestt.dat holds after its 24 bytes, which every save must keep.
std::string CheckRecords(const std::string& folder, const BestRecords& records, bool levelMayLag,
                         const std::string& tail);

// The six numbers and four names as an independent reading of the two formats finds them;
// false with the reason when a file is not well-formed.
bool ReadRecordFiles(const std::string& folder, BestRecords& out, std::string& why);

}  // namespace hv::soak
