#pragma once
// Record entry, after a new best time: the table with the name box over the new holder's row,
// and OK, which stores what the box holds as the holder's name and goes back to the board.
// The box itself is the front end's (a real text box, for input methods); the model holds
// where it lies, what it holds, which of the box and OK has the keys, and what OK stores; the
// characters a name may hold are model/name_rules.h's.

#include "model/best_time_table_model.h"
#include "model/word_button_looks.h"

#include <cstdint>
#include <string>

namespace hv {

// The name box's font, in each front end that shows the box.
inline constexpr TextFont kNameBoxFont{11.25, false};

// The name box as the front end hosting it shows it.
struct NameBoxState {
    Rect place = kNameBox;  // in the table's pixels
    bool shown = false;
    std::string text;  // UTF-8, as the box holds it
    // Raised whenever the model sets the text: the box then holds `text`, selected whole, so
    // that the first key typed replaces it.
    uint64_t textSet = 0;
    // Which of the box and OK has the keyboard; raised whenever the model moves it there, and
    // whether a Tab did.
    enum class Focus { Box, Ok };
    Focus focus = Focus::Box;
    uint64_t focusSet = 0;
    bool focusByTab = false;
};

class RecordEntryModel : public ScreenModel {
public:
    RecordEntryModel(WindowModel& window, BestTimeTableModel& table) : window_(window), table_(table) {}

    ControlId okButton() const { return okButton_; }
    ControlId tableBox() const { return table_.box(); }
    const NameBoxState& nameBox() const { return nameBox_; }

    void Build() override;
    // Runs after the tick that ends the new-best message has enabled the window again.
    void Paint() override;
    void Enter() override;
    void Leave() override { nameBox_.shown = false; }
    void PointerMove(ControlId control, int x, int y, PointerButtons buttons) override;
    void Click(ControlId control) override;
    void ShowLit(ControlId control, bool lit) override;
    // The box's text as it stands after an edit, UTF-8.
    void TextTyped(const std::string& text) override { nameBox_.text = text; }

    // The keys go to the box; the window's own keys have nothing to do here.
    bool TakesKeys() const override { return false; }
    // A key where the keyboard stands, on the box or on OK: Tab goes between them, and Space or
    // Return on OK press it. Returns whether the key was taken; the box keeps every other key,
    // Return there too, so that the box itself never confirms.
    bool KeyOn(NameBoxState::Focus on, Key key);

private:
    void PutKeysOn(NameBoxState::Focus to, bool byTab);
    void HoverOk();
    void PressOk();

    WindowModel& window_;
    BestTimeTableModel& table_;
    ControlId okButton_ = kNoControl;
    NameBoxState nameBox_;
    WordButtonLooks looks_{&kOkWord};
};

}  // namespace hv
