/*
 * Picks one event at random by a weighted roll and hands it to the soak as a label with a closure
 * that carries it out. Blind input takes a random place in the window, while an aimed click first
 * gathers the names of controls on view and draws one of them. Monkey keeps no state of its own
 * between steps. A press can still outlast its step, because Input remembers the held buttons and
 * a later step reads them.
 */
#include "tests/soak/monkey.h"

#include "tests/soak/screen.h"
#include "tests/soak/soak.h"

#include <string>
#include <vector>

namespace hv::soak {

namespace {

// The frame's parts that the Qt side makes, not the model: the wall, the board's picture, the time
// panel with its two captions and times, and record entry's name box.
const char* const kFrameWidgets[] = {"timeCaption", "bestTimeCaption", "clockLabel", "bestTimeLabel",
                                     "nameBox",     "timePanel",       "wall",       "board"};

}  // namespace

// A control that lets the pointer through cannot be the target of a click, so it is left out, as
// are groups. The names are listed whether or not their widgets exist or show, so a caller has to
// test that itself.
std::vector<std::string> ClickableControls(const WindowModel& model) {
    std::vector<std::string> names;
    for (ControlId id = 0; id < model.controlCount(); ++id) {
        const ControlData& d = model.control(id);
        if (!d.passesPointer && d.look.kind != LookKind::Group) names.push_back(d.objectName);
    }
    for (const char* name : kFrameWidgets) names.emplace_back(name);
    return names;
}

namespace {

// The rolls index arrays elsewhere in this file, so they start at 0: x runs from 0 to 416 and y
// from 0 to 298.
QPoint Anywhere(Soak& s) { return QPoint(s.Roll(417), s.Roll(299)); }

}  // namespace

void Monkey::Step() {
    Input& in = s_.input();
    const int roll = s_.Roll(100);
    // The bounds are running totals, so a branch weighs the distance from the bound before it: 38
    // to 53 aims at a control, 16 rolls in 100. Moving one bound also changes the weight of the
    // branch after it.
    if (roll < 26) {
        const QPoint at = Anywhere(s_);
        s_.Event("move", [&] { in.Move(at); });
    } else if (roll < 38) {
        const QPoint at = Anywhere(s_);
        s_.Event("click", [&] { in.Click(at); });
    } else if (roll < 54) {
        ClickSomeControl();
    } else if (roll < 58) {
        const QPoint at = Anywhere(s_);
        s_.Event("double click", [&] { in.DoubleClick(at); });
    } else if (roll < 62) {
        const QPoint at = Anywhere(s_);
        const Qt::MouseButton b = s_.Roll(3) ? Qt::RightButton : Qt::MiddleButton;
        s_.Event(b == Qt::RightButton ? "right click" : "middle click", [&] { in.Click(at, b); });
    } else if (roll < 67) {
        // A drag: the press, the moves with the button held, and the release, as events apart.
        const QPoint at = Anywhere(s_);
        // The held buttons decide between press and release, so a left press made by
        // ClickSomeControl is also let go here. The moves of a drag are whatever move steps fall
        // in between.
        if (in.held() & Qt::LeftButton)
            s_.Event("release", [&] { in.Release(at, Qt::LeftButton); });
        else
            s_.Event("press", [&] { in.Press(at, Qt::LeftButton); });
    } else if (roll < 78) {
        SomeKey();
    } else if (roll < 90) {
        const QString text = s_.RandomText();
        switch (s_.Roll(3)) {
            case 0: s_.Event("type " + text.toStdString(), [&] { in.Type(text); }); break;
            case 1: s_.Event("commit " + text.toStdString(), [&] { in.Commit(text); }); break;
            default: s_.Event("paste " + text.toStdString(), [&] { in.Paste(text); }); break;
        }
    } else {
        // Starts at a random timer and wraps round, so that no timer is favoured: a first of 2
        // tries 2, 0, 1. If no tick takes place, a move keeps the step from passing without an
        // event.
        const int first = s_.Roll(3);
        for (int k = 0; k < 3; ++k)
            if (s_.Tick((first + k) % 3)) return;
        const QPoint at = Anywhere(s_);
        s_.Event("move", [&] { in.Move(at); });
    }
}

void Monkey::ClickSomeControl() {
    const Controls& window = s_.controls();
    std::vector<std::string> on;
    for (const std::string& name : ClickableControls(s_.model())) {
        // The soak is told of every candidate, even one that is not made or not on view, hence the
        // call before the visibility test.
        s_.Clickable(name);
        if (const QWidget* w = window.Find(name); w && w->isVisible()) on.push_back(name);
    }
    // The pieces count as one control, or they would take most of the clicks.
    std::vector<std::string> pieces;
    for (int j = 0; j < kMaxPieces; ++j) {
        const std::string name = "piece" + std::to_string(j);
        if (const QWidget* w = window.Find(name); w && w->isVisible()) pieces.push_back(name);
    }
    // With 10 other controls and 49 pieces on view, a piece is drawn once in 11 times instead of
    // 49 in 59.
    if (!pieces.empty()) on.push_back(pieces[s_.Roll(static_cast<int>(pieces.size()))]);
    const std::string& name = on[s_.Roll(static_cast<int>(on.size()))];
    // A press on a control may come without its release, or with it elsewhere.
    if (s_.Roll(10) == 0) {
        // Named aborts on a missing control, but this name was found on view just above.
        const QPoint at = PlaceOf(window.Named(name));
        return s_.Event("press on " + name, [&] { s_.input().Press(at, Qt::LeftButton); });
    }
    s_.ClickControl(name);
}

void Monkey::SomeKey() {
    struct K {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* text;
    };
    // Input::Key sends the text along with the key code, so a key that types something needs its
    // text here too. Rows are drawn with equal weight, so a repeated row would come up more often.
    static const K keys[] = {
        {Qt::Key_A, {}, "a"},
        {Qt::Key_Z, Qt::ShiftModifier, "Z"},
        {Qt::Key_5, {}, "5"},
        {Qt::Key_Space, {}, " "},
        {Qt::Key_Backspace, {}, ""},
        {Qt::Key_Delete, {}, ""},
        {Qt::Key_Left, {}, ""},
        {Qt::Key_Right, {}, ""},
        {Qt::Key_Home, {}, ""},
        {Qt::Key_End, {}, ""},
        {Qt::Key_Left, Qt::ShiftModifier, ""},
        {Qt::Key_Home, Qt::ShiftModifier, ""},
        {Qt::Key_Return, {}, "\r"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r"},
        {Qt::Key_Escape, {}, ""},
        {Qt::Key_Tab, {}, "\t"},
        {Qt::Key_Backtab, Qt::ShiftModifier, ""},
        {Qt::Key_Up, {}, ""},
        {Qt::Key_F1, {}, ""},
        {Qt::Key_Insert, {}, ""},
        {Qt::Key_A, Qt::ControlModifier, ""},
        {Qt::Key_C, Qt::ControlModifier, ""},
        {Qt::Key_X, Qt::ControlModifier, ""},
        {Qt::Key_V, Qt::ControlModifier, ""},
        {Qt::Key_Z, Qt::ControlModifier, ""},
        {Qt::Key_Y, Qt::ControlModifier, ""},
        {Qt::Key_F4, Qt::AltModifier, ""},
    };
    const K& k = keys[s_.Roll(static_cast<int>(std::size(keys)))];
    // The key and its modifiers joined give a readable label, such as Ctrl+A, for the event.
    s_.Event(std::string("key ") + QKeySequence(k.key | k.mods).toString().toStdString(),
             [&] { s_.input().Key(k.key, k.mods, QString::fromLatin1(k.text)); });
}

}  // namespace hv::soak
