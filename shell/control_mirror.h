#pragma once
// The window model's controls as light widgets: each control of the model is a widget of the
// kind its look names, with its place, looks, tooltip and what screen readers are told, so that
// Qt's accessibility layer and the tests find it by its object name. Pointer input on them goes
// back to the model.

#include "model/window_model.h"

#include <QRect>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

namespace hv {

class Control;

// The model's name of a mouse button Qt names.
PointerButton ButtonOf(Qt::MouseButton button);

class ControlMirror {
public:
    // `afterInput` runs after each input handed to the model, to show what it changed.
    ControlMirror(WindowModel& model, QWidget* window, std::function<void()> afterInput);
    // The wall's box, the parent of the controls that lie on the wall; before they are made.
    void SetWall(QWidget* wall) { wall_ = wall; }
    // The board's box, the parent of the board's parts, which find the pointer through the model;
    // asked for as the first part is made.
    void SetBoard(std::function<QWidget*()> board) { board_ = std::move(board); }

    // Makes the widgets of controls new to the mirror and brings those of `changed` up to date.
    void Apply(const std::vector<ControlId>& changed);
    // The widget of a control; null for none.
    QWidget* widget(ControlId id) const;

    // A widget drawn as `data` says, on `parent`, with no link to a model.
    static QWidget* MakeWidget(QWidget* parent, const ControlData& data);
    // Brings a widget made so from `was` to `now`, setting only what differs.
    static void Restyle(QWidget* widget, const ControlData& was, const ControlData& now);

private:
    void Make(ControlId id);
    void Update(ControlId id);
    void JoinGroup(Control* member, ControlId group);

    WindowModel& model_;
    QWidget* const window_;
    QWidget* wall_ = nullptr;
    std::function<QWidget*()> board_;
    const std::function<void()> afterInput_;
    std::vector<QWidget*> widgets_;
    std::vector<ControlData> applied_;       // each control as its widget shows it
    std::map<ControlId, QRect> groupAreas_;  // each group's members' area
};

}  // namespace hv
