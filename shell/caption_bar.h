#pragma once
// The window's own caption bar: its title, by which the window is dragged, its icon, the border
// around the window, and the four caption buttons that light up under the pointer and act when
// the button is let go.

#include "gfx/core/surface.h"
#include "shell/controls.h"

#include <array>
#include <functional>

namespace hv {

class CaptionBar {
public:
    // What the four buttons do.
    struct Actions {
        std::function<void()> about, help, close, minimise;
    };
    // Made on `window`, in front of what the window holds so far. The texts are shown from
    // `textsSheet` (caption.png) at factor 1, so the first frame needs no font; without it, or at
    // other factors, the fonts draw them.
    CaptionBar(QWidget* window, const QPixmap& icon, Actions actions, const Surface* textsSheet = nullptr);

    // Draws caption.png: every look of the caption's texts, drawn by the fonts as the labels
    // draw them. Needs a running application.
    static Surface DrawTextsSheet();

    // Every button back to its normal look; the pointer has left them.
    void ButtonsNormal();

private:
    enum Button { kAbout, kHelp, kClose, kMinimise };
    // A button's look: its text and background colours.
    struct Look {
        Colour fore, back;
    };
    static const Look kLooks[3];
    // Where the title and each look of a button lie in caption.png.
    static QRect TitleInSheet();
    static QRect ButtonInSheet(int button, int look);
    void TakePictures(const Surface& sheet);
    void Hover(int button);
    void Press();
    void Release();

    QWidget* const window_;
    const Actions actions_;
    Shape* background_ = nullptr;
    Label* title_ = nullptr;
    Shape* windowBorder_ = nullptr;
    ImageArea* icon_ = nullptr;
    std::array<Label*, 4> buttons_{};
    // The button last under the pointer: a press and a release act on it.
    int hovered_ = kAbout;
};

}  // namespace hv
