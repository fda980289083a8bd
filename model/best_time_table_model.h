#pragma once
// The table of best times that the best-time screen and record entry both show under the
// "Best Time" heading: a row per level with its time and its holder's name, on a picture of the
// wall's tiles. The words the two screens' buttons are drawn as lie on the wall.

#include "game/levels.h"
#include "model/screen_model.h"

#include <array>

namespace hv {

class WindowModel;

class BestTimeTableModel : public ControlOwner {
public:
    explicit BestTimeTableModel(WindowModel& window) : window_(window) {}
    BestTimeTableModel(const BestTimeTableModel&) = delete;
    BestTimeTableModel& operator=(const BestTimeTableModel&) = delete;

    // Makes the table's controls, run from `screen`'s Build: the first of the two screens to
    // open makes them, and the other shows them too.
    void Build(const ScreenModel& screen);
    ControlId box() const { return table_; }
    // The wall's tiles, the table's background copied from them and the heading.
    void Paint();
    // The rows from the records.
    void Fill(const BestRecords& records);
    // Where the row of `level` (numbered from 1) lies in the table.
    static int RowTop(int level) { return kTableRowStep * (level - 1); }

private:
    WindowModel& window_;
    Surface picture_;
    ControlId table_ = kNoControl;
    const ScreenModel* madeBy_ = nullptr;
    std::array<ControlId, kLevelCount> levelNames_{}, times_{}, holders_{};
};

// A button of the table's screens: a hit area on the wall exactly over its painted word.
ControlData WordButton(const PaintedWord& word, const char* name, const char* tip, const char* description);

}  // namespace hv
