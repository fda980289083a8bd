#pragma once
// A screen of the main window: the controls it shows over the wall, its looks under the pointer
// and its keys. What it may ask of the window is its ScreenHost.

#include "gfx/core/painter.h"
#include "screens/screen.h"
#include "screens/screen_host.h"

#include <vector>

class QWidget;

namespace hv {

class ScreenView {
public:
    explicit ScreenView(ScreenHost& host) : host_(host) {}
    virtual ~ScreenView() = default;
    ScreenView(const ScreenView&) = delete;
    ScreenView& operator=(const ScreenView&) = delete;

    // Makes the screen's controls, once, and marks the stored settings on them: a screen's
    // controls are made the first time it opens, not with the window.
    void Build();
    bool IsBuilt() const { return built_; }
    // The controls this screen shows over the wall; every other screen hides them. Built only.
    virtual std::vector<QWidget*> Controls() const = 0;
    // Run as the window makes this screen the current one, once its controls show, and as it
    // leaves it for another, before they are hidden.
    virtual void Entered() {}
    virtual void Leaving() {}
    // Whether the board, where this screen shows it, takes clicks.
    virtual bool BoardTakesClicks() const { return true; }
    // What the wall shows behind this screen when the window repaints it.
    virtual WallContent wallContent() const { return WallContent::TitleArtwork; }
    // Whether a repaint of the wall is shown at once; other screens show it when they are done.
    virtual bool ShowsWallAtOnce() const { return false; }
    // The pointer has reached the bare wall: the screen's controls take their normal looks again.
    virtual void PointerOnWall() = 0;
    // The stored colour or level changed: the lists' markers follow.
    virtual void ShowSettings(const BestRecords&) {}

    // Keyboard play. The focus is a place among the screen's controls, numbered by the screen;
    // the arrows move it, Space and Return press it, through the same handlers as the pointer.
    virtual bool TakesKeys() const { return true; }
    // Where the focus starts when the screen is new to the keys.
    virtual int FirstFocus() const { return 0; }
    // Where the first arrow shows the focus (the focus stays, unless it cannot be there).
    virtual int FocusAtFirstArrow(int at) const { return at; }
    virtual int MoveFocus(int at, int /*arrowKey*/) const { return at; }
    virtual void ShowFocus(int /*at*/) {}
    // The control or piece that a screen reader is told holds the focus at `at`.
    virtual QWidget* FocusedControl(int /*at*/) const { return nullptr; }
    virtual void PressFocus(int /*at*/) {}
    // Whether the focus is shown again after a press that leaves the screen where it was.
    virtual bool ShowsFocusAfterPress() const { return true; }
    // Keys of the screen's own beyond the arrows and presses.
    virtual bool HasKey(int) const { return false; }
    virtual void PressKey(int) {}
    // The keys are no longer in use: a mark of the screen's own goes.
    virtual void EndFocus() {}

protected:
    // Makes the controls; run by the first Build.
    virtual void MakeControls() = 0;
    ScreenHost& host() { return host_; }
    const ScreenHost& host() const { return host_; }

private:
    ScreenHost& host_;
    bool built_ = false;
};

// A move on a grid of `rows` x `cols` places in reading order, clamped at the edges.
int StepOnGrid(int at, int arrowKey, int rows, int cols);

}  // namespace hv
