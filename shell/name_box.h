#pragma once
// Record entry's name box as a real text box, for input methods: it lies in the best-time
// table's widget, follows where the model places it, what the model sets in it and where the
// model puts the keyboard's focus, and hands its text and its keys (and OK's) to the model.

#include "model/record_entry_model.h"
#include "shell/made_on_use.h"

#include <QLineEdit>
#include <functional>

namespace hv {

class ControlMirror;

class NameBox {
public:
    // `afterInput` runs after each input handed to the model, to show what it changed.
    NameBox(WindowModel& model, RecordEntryModel& recordEntry, ControlMirror& mirror, std::function<void()> afterInput);
    // Brings the box in line with the model: made the first time it shows, hidden at once when
    // the screen is left, before the table that holds it, so that the focus leaves the box itself.
    void Show();

private:
    QLineEdit* Make();
    QWidget* Widget(NameBoxState::Focus focus) const;
    // A key on the box or on OK; returns whether the model took it.
    bool KeyOn(NameBoxState::Focus on, int key);

    WindowModel& model_;
    RecordEntryModel& recordEntry_;
    ControlMirror& mirror_;
    const std::function<void()> afterInput_;
    MadeOnUse<QLineEdit> box_{[this] { return Make(); }};
    NameBoxState applied_;  // the model's state as the box shows it
    bool applying_ = false;
};

}  // namespace hv
