#pragma once
// The window's own caption bar as model data: its title, by which the window is dragged, its
// icon, the border around the window, and the four caption buttons that light up under the
// pointer and act when the button is let go.

#include "model/control.h"
#include "model/screen_model.h"

#include <array>

namespace hv {

class WindowModel;

class CaptionModel : public ControlOwner {
public:
    enum Button { kAbout, kHelp, kClose, kMinimise };
    // A button's look: normal, lit under the pointer, pressed.
    enum class ButtonLook { Normal, Lit, Pressed };

    // Makes the bar's controls in `window`, back to front.
    explicit CaptionModel(WindowModel& window);

    // What the caption's texts are drawn as: the title, and each button in each look. The
    // caption sheet (caption.png) holds them drawn by the fonts.
    static ControlData TitleData();
    static ControlData ButtonData(Button button, ButtonLook look);
    static constexpr Button kButtonsInSheet[4] = {kAbout, kHelp, kClose, kMinimise};

    ControlId title() const { return title_; }
    ControlId icon() const { return icon_; }
    ControlId button(Button b) const { return buttons_[b]; }
    void PointerMove(ControlId control, int x, int y, PointerButtons buttons) override;
    void PointerPress(ControlId control, PointerButton button, int x, int y) override;
    void PointerRelease(ControlId control, PointerButton button, int x, int y) override;
    void AccessiblePress(ControlId control) override;
    void ShowLit(ControlId control, bool lit) override;

private:
    void Press(int button);
    void Release(int button);
    int ButtonOf(ControlId control) const;
    // A press and a release act on the button last lit under the pointer, whichever button the
    // event came from; on that button where none is lit.
    int ActsOn(ControlId control) const;
    void SetBack(int button, Colour back);
    void SetFore(int button, Colour fore);

    WindowModel& window_;
    ControlId title_ = kNoControl;
    ControlId icon_ = kNoControl;
    std::array<ControlId, 4> buttons_{};
};

}  // namespace hv
