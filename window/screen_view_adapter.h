#pragma once
// A screen still made of its own widgets (a ScreenView), run by the window model as any screen
// is: until it is moved onto the model, this hands each of the model's steps, looks and keys to it.

#include "model/screen_model.h"
#include "screens/screen_view.h"
#include "shell/control_mirror.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace hv {

class ScreenViewAdapter : public ScreenModel {
public:
    // `open` paints the screen as it opens, where the screen's own opening does that; the
    // window model's GoTo runs it as the screen's paint.
    // `board` and `timePanel` are the frame's parts that some screens show among their controls.
    struct FrameParts {
        QWidget* board;
        QWidget* timePanel;
    };
    ScreenViewAdapter(ScreenView& view, ControlMirror& mirror, FrameParts frame, std::function<void()> open = {})
        : view_(view),
          mirror_(mirror),
          frame_(frame),
          open_(std::move(open)) {}

    ScreenView& view() const { return view_; }
    // Whether the screen shows its own controls as it opens, rather than GoTo before it paints.
    bool OpensItself() const { return bool(open_); }

    void Build() override { view_.Build(); }
    void Paint() override {
        if (open_) open_();
    }
    void Enter() override { view_.Entered(); }
    void Leave() override { view_.Leaving(); }
    WallContent wallContent() const override { return view_.wallContent(); }
    bool ShowsWallAtOnce() const override { return view_.ShowsWallAtOnce(); }
    bool ShowsBoard() const override { return Shows(frame_.board); }
    bool ShowsTimePanel() const override { return Shows(frame_.timePanel); }
    bool BoardTakesClicks() const override { return view_.BoardTakesClicks(); }
    void PointerOnWall() override { view_.PointerOnWall(); }
    void ShowSettings(const BestRecords& records) override { view_.ShowSettings(records); }

    bool TakesKeys() const override { return view_.TakesKeys(); }
    int FirstFocus() const override { return view_.FirstFocus(); }
    int FocusAtFirstArrow(int at) const override { return view_.FocusAtFirstArrow(at); }
    int MoveFocus(int at, Key arrow) const override { return view_.MoveFocus(at, QtKey(arrow)); }
    void ShowFocus(int at) override { view_.ShowFocus(at); }
    ControlId FocusedControl(int at) const override {
        QWidget* w = view_.FocusedControl(at);
        return w ? mirror_.IdOf(w, const_cast<ScreenViewAdapter&>(*this)) : kNoControl;
    }
    void PressFocus(int at) override { view_.PressFocus(at); }
    bool ShowsFocusAfterPress() const override { return view_.ShowsFocusAfterPress(); }
    bool HasKey(Key key) const override { return view_.HasKey(QtKey(key)); }
    void PressKey(Key key) override { view_.PressKey(QtKey(key)); }
    void EndFocus() override { view_.EndFocus(); }

    // Qt's number of a named key, as the screen views take keys.
    static int QtKey(Key key);

private:
    bool Shows(QWidget* part) const {
        const std::vector<QWidget*> shown = view_.Controls();
        return std::find(shown.begin(), shown.end(), part) != shown.end();
    }

    ScreenView& view_;
    ControlMirror& mirror_;
    const FrameParts frame_;
    const std::function<void()> open_;
};

}  // namespace hv
