#pragma once
// Record entry, after a new best time: the table with the name box over the new holder's row,
// and OK, which stores what the box holds as the holder's name and goes back to the board.

#include "screens/best_time_table.h"

namespace hv {

class RecordEntryScreen : public ScreenView {
public:
    RecordEntryScreen(ScreenHost& host, BestTimeTable& table);

    // Paints the screen and shows it, the box ready for a name.
    void Open();

    std::vector<QWidget*> Controls() const override { return {table_.box(), okButton_}; }
    void Entered() override { table_.nameBox()->show(); }
    // Hidden before the table that holds it, so that the keyboard focus leaves the box itself.
    void Leaving() override;
    void PointerOnWall() override;
    // The keys go to the name box; Tab goes between it and OK, where Space or Return press OK.
    bool TakesKeys() const override { return false; }

private:
    void MakeControls() override;
    void HoverOk();
    void ClickOk();
    // Tab and the presses on the box and on OK; returns whether the key was taken.
    bool KeyOn(QWidget* target, int key);

    BestTimeTable& table_;
    Label* okButton_ = nullptr;
};

}  // namespace hv
