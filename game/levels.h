#pragma once
// The levels of the game, in one table: each level's grid on the board, its kinds and shuffle
// piece, and the words the screens show and speak for it. Everything that counts or names the
// levels reads them from here.

#include <algorithm>
#include <array>
#include <optional>

namespace hv {

inline constexpr int kMaxRows = 7;

// Where a level's pieces lie on the board and how they pair.
struct LevelGrid {
    // Piece j stands in row j / columns, column j % columns.
    int columns;
    int rows;
    int kinds;  // pieces j and j + kinds form a pair
    // The one kind without a partner, if any, which reshuffles the board when it is turned: the
    // last kind, so that the grid holds 2 * kinds - 1 pieces.
    std::optional<int> shuffleKind;
    // In board pixels.
    int pitch;   // from one column to the next
    int x0;      // x of column 0 in rows 1 and below
    int x0Row0;  // x of column 0 in row 0
    std::array<int, kMaxRows> rowY;

    constexpr int pieceCount() const { return columns * rows; }
};

// What the screens show and speak of a level: its name (the chooser's entry, the settings'
// option and the best-time table's row caption), their tooltip, the stem of their controls'
// object names ("easy": easyEntry, easyOption, easyRowCaption, easyTime, easyHolder), and what a
// screen reader hears of the chooser's entry and of the settings' option.
struct LevelWords {
    const char* name;
    const char* tip;
    const char* controlStem;
    const char* entryDescription;
    const char* optionDescription;
};

struct Level {
    LevelGrid grid;
    LevelWords words;
};

inline constexpr std::array kLevels = {
    Level{{4, 4, 8, std::nullopt, 64, 40, 40, {32, 80, 128, 176}},
          {"Easy", " カンタン ", "easy", "Play the easy level", "The easy level"}},
    Level{{6, 4, 12, std::nullopt, 48, 16, 16, {32, 80, 128, 176}},
          {"Normal", " フツウ ", "normal", "Play the normal level", "The normal level"}},
    Level{{6, 6, 18, std::nullopt, 46, 21, 20, {8, 46, 84, 122, 160, 198}},
          {"Hard", " ムズカシイ ", "hard", "Play the hard level", "The hard level"}},
    Level{{7, 7, 25, 24, 40, 17, 17, {8, 40, 72, 104, 136, 168, 200}},
          {"Special", " スペシャル ", "shuffleLevel", "Play the hardest level, with the shuffle piece",
           "The hardest level, with the shuffle piece"}},
};

inline constexpr int kLevelCount = static_cast<int>(kLevels.size());

// Games number the levels from 1, in the table's order (the records' level setting from 0).
constexpr const Level& LevelNumbered(int level) { return kLevels[level - 1]; }
// The level a game of `level` deals: that level where the table has it, otherwise the first.
constexpr int DealtLevel(int level) { return level >= 1 && level <= kLevelCount ? level : 1; }

// The most pieces any level deals: the board holds that many places. (The iterator algorithms
// rather than the ranges ones, which the web build's standard library does not have yet.)
inline constexpr int kMaxPieces = std::max_element(kLevels.begin(), kLevels.end(), [](const Level& a, const Level& b) {
                                      return a.grid.pieceCount() < b.grid.pieceCount();
                                  })->grid.pieceCount();

// A level's pieces pair up by kind (KindOf), so every kind but the shuffle piece's has two
// pieces and the shuffle piece, if any, is the last kind with one.
constexpr bool PairsFillTheGrid(const Level& level) {
    const LevelGrid& l = level.grid;
    const bool shuffleIsLastKind = !l.shuffleKind || *l.shuffleKind == l.kinds - 1;
    return shuffleIsLastKind && l.pieceCount() == 2 * l.kinds - (l.shuffleKind ? 1 : 0) && l.rows <= kMaxRows;
}
static_assert(std::all_of(kLevels.begin(), kLevels.end(), PairsFillTheGrid));

}  // namespace hv
