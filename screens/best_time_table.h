#pragma once
// The table of best times that the best-time screen and record entry both show under the
// "Best Time" heading: a row per level with its time and its holder's name, and the box in
// which a new holder types a name.

#include "game/levels.h"
#include "screens/screen_view.h"
#include "shell/controls.h"
#include "shell/made_on_use.h"

#include <QLineEdit>
#include <array>

namespace hv {

class BestTimeTable {
public:
    explicit BestTimeTable(ScreenHost& host) : host_(host) {}
    // Makes the table's controls, once: the first of its two screens to open does.
    void Build();

    PictureBox* box() const { return table_; }
    // The wall's tiles, the table's background copied from them and the heading. Refreshes the
    // table, not the wall.
    void PaintScreen();
    // The rows from the records.
    void Fill(const BestRecords& records);
    // Where the row of `level` (numbered from 1) lies in the table.
    int RowTop(int level) const { return LayoutPlace(times_[level - 1]).y(); }
    // Only record entry shows the name box: a line edit with a style sheet costs start-up time.
    QLineEdit* nameBox() const { return nameBox_.get(); }
    const QLineEdit* nameBoxIfMade() const { return nameBox_.made(); }

private:
    QLineEdit* MakeNameBox();

    ScreenHost& host_;
    PictureBox* table_ = nullptr;
    std::array<Label*, kLevelCount> levelNames_{}, times_{}, holders_{};
    MadeOnUse<QLineEdit> nameBox_{[this] { return MakeNameBox(); }};
};

// A button of the table's screens: a wall label whose hit area is exactly its painted word.
Label* MakeWordButton(ScreenHost& host, const PaintedWord& word, const char* name, const char* tip,
                      const char* description);

}  // namespace hv
