#pragma once
// The version-information window as model data: its caption, the program's picture and name,
// the version, the copyright line, the contact and homepage addresses, and the OK button; their
// looks under the pointer, OK's press and release, the homepage line's click and the keys that
// close the window. A front end makes one at each opening and shows it as a window of its own.

#include "model/control.h"
#include "model/input.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace hv {

class AboutModel {
public:
    // What the window shows that the build sets.
    struct BuildTexts {
        std::string version, homepage, contact, copyright;
    };
    explicit AboutModel(BuildTexts texts);

    // The window itself: its size in layout pixels, its colour behind the controls, its title and
    // what a screen reader hears it called.
    static constexpr int kWidth = 281, kHeight = 198;
    static constexpr Colour kWindowColour = 0x8080FF;
    static constexpr const char* kTitle = " バージョン情報 ";
    static constexpr const char* kSpokenName = "Version information";

    // The controls, in the order made, which is their order back to front.
    int controlCount() const { return static_cast<int>(controls_.size()); }
    const ControlData& control(ControlId id) const { return controls_[static_cast<std::size_t>(id)]; }
    // The control of that object name, kNoControl where none.
    ControlId Find(const std::string& objectName) const;
    ControlId programPicture() const { return programPicture_; }
    ControlId homepageLink() const { return homepageLink_; }
    ControlId okLabel() const { return okLabel_; }
    // The only control a key reaches: a screen reader hears it as the focus when the window opens.
    ControlId focused() const { return okLabel_; }
    // The page the homepage line opens.
    std::string homepagePage() const { return homepage_ + "index.html"; }
    // A text that takes its size is measured where it is drawn: the front end gives that size,
    // for hit tests and clicks, and is not told of it again.
    void SetMeasuredSize(ControlId id, int width, int height);

    // The control at (x, y) in the window's layout pixels that takes the pointer, the last made
    // first; kNoControl over the window's own area.
    ControlId HitTest(int x, int y) const;
    // The pointer over a control (kNoControl: the window's own area, or a shape, which lets it
    // through), at (x, y) in its own pixels, where the front end found the target and holds it
    // while a button is down.
    void PointerMoveOn(ControlId over);
    void PointerPressOn(ControlId on, PointerButton button, int x, int y);
    void PointerReleaseOn(ControlId on, PointerButton button, int x, int y);
    // The same at (x, y) in the window's layout pixels: what was pressed takes every move and
    // the release until the last button is let go.
    void PointerMove(int x, int y);
    void PointerPress(int x, int y, PointerButton button);
    void PointerRelease(int x, int y, PointerButton button);
    // A screen reader pressed the control.
    void AccessiblePress(ControlId id);
    // Escape, Return, Enter and Space close the window, as OK does; returns whether the key did.
    bool KeyPress(Key key);

    // What the front end carries out after each input.
    struct Output {
        std::vector<ControlId> changedControls;  // in the order changed
        std::vector<std::string> pagesToOpen;    // with the desktop's default handler
        bool close = false;
    };
    Output TakeOutput();

private:
    ControlId Add(ControlData data);
    ControlData& Change(ControlId id);
    void SetFore(ControlId id, Colour fore);
    void SetOkOutline(Colour outline);
    void SetOkFill(Colour fill);

    std::vector<ControlData> controls_;
    std::string homepage_;
    ControlId programPicture_ = kNoControl, homepageLink_ = kNoControl, okButton_ = kNoControl, okLabel_ = kNoControl;
    // What was pressed takes the pointer (kNoControl: the window's own area); a click is a left
    // press and release on the same control, let go inside it.
    std::optional<ControlId> captured_;
    PointerButtons held_ = 0;
    ControlId leftDownOn_ = kNoControl;
    Output output_;
};

}  // namespace hv
