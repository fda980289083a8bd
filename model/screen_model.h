#pragma once
// A screen of the window as the model holds it: the controls it makes, what it paints as it
// opens, its looks under the pointer and its keys. The window model runs it; a front end only
// shows what it changed.

#include "gfx/core/painter.h"
#include "model/control.h"
#include "model/input.h"
#include "model/screen.h"

#include <string>

namespace hv {

struct BestRecords;

// What the window model hands on to whatever owns a control: a screen, or the frame.
class ControlOwner {
public:
    // The pointer moved over `control`, at (x, y) in its own pixels, with `buttons` held.
    virtual void PointerMove(ControlId /*control*/, int /*x*/, int /*y*/, PointerButtons /*buttons*/) {}
    virtual void PointerPress(ControlId /*control*/, PointerButton /*button*/, int /*x*/, int /*y*/) {}
    virtual void PointerRelease(ControlId /*control*/, PointerButton /*button*/, int /*x*/, int /*y*/) {}
    // A left press and release within the same control, after its release.
    virtual void Click(ControlId /*control*/) {}
    // What a screen reader's press does: a click unless the owner says otherwise.
    virtual void AccessiblePress(ControlId control) { Click(control); }
    // Shows `control` in its look under the pointer (lit) or in its normal look again, as the
    // window model lights it and takes that look back (WindowModel::Light).
    virtual void ShowLit(ControlId /*control*/, bool /*lit*/) {}

protected:
    ~ControlOwner() = default;
};

class ScreenModel : public ControlOwner {
public:
    virtual ~ScreenModel() = default;

    // The four steps of WindowModel::GoTo, in this order. Build runs the first time the screen
    // opens and makes its controls (WindowModel::AddControl); the window model then shows them
    // and hides every other screen's. Paint draws the screen as it opens; Enter and Leave run
    // as the window comes to this screen from another and goes from it to another.
    virtual void Build() {}
    virtual void Paint() {}
    virtual void Enter() {}
    virtual void Leave() {}

    // What the wall shows behind this screen when the window repaints it.
    virtual WallContent wallContent() const { return WallContent::TitleArtwork; }
    // Whether a repaint of the wall is shown at once; other screens show it when they are done.
    virtual bool ShowsWallAtOnce() const { return false; }
    // The parts of the frame this screen shows besides the wall, and whether the board takes clicks.
    virtual bool ShowsBoard() const { return false; }
    virtual bool ShowsTimePanel() const { return false; }
    virtual bool BoardTakesClicks() const { return true; }
    // The pointer has reached the bare wall, once the window model took back every lit look.
    virtual void PointerOnWall() {}
    // Text typed on this screen, UTF-8.
    virtual void TextTyped(const std::string& /*text*/) {}
    // The stored colour or level changed: the lists' markers follow.
    virtual void ShowSettings(const BestRecords&) {}

    // Keyboard play. The focus is a place among the screen's controls, numbered by the screen;
    // the arrows move it, Space and Return press it, through the same handlers as the pointer.
    virtual bool TakesKeys() const { return true; }
    // Where the focus starts when the screen is new to the keys.
    virtual int FirstFocus() const { return 0; }
    // Where the first arrow shows the focus (the focus stays, unless it cannot be there).
    virtual int FocusAtFirstArrow(int at) const { return at; }
    virtual int MoveFocus(int at, Key /*arrow*/) const { return at; }
    virtual void ShowFocus(int /*at*/) {}
    // The control a screen reader is told holds the focus at `at`.
    virtual ControlId FocusedControl(int /*at*/) const { return kNoControl; }
    virtual void PressFocus(int /*at*/) {}
    // Whether the focus is shown again after a press that leaves the screen where it was.
    virtual bool ShowsFocusAfterPress() const { return true; }
    // Keys of the screen's own beyond the arrows and presses.
    virtual bool HasKey(Key) const { return false; }
    virtual void PressKey(Key) {}
    // The keys are no longer in use: a mark of the screen's own goes.
    virtual void EndFocus() {}
};

}  // namespace hv
