// The caption bar: dragging by the title and the four caption buttons.
#include "frame/about_window.h"
#include "frame/platform.h"
#include "gfx/ui/form1.h"

#include <QCoreApplication>

namespace hv {

namespace {
constexpr Colour kNormalBack = 0xFFFFFF, kHoverBack = 0x0000FF, kPressedBack = 0x808080;
}

void Form1::PressCaptionTitle(int button, int x, int y) {
    if (button & 1) StartWindowDrag(this, captionTitle, QPoint(x, y));
}

void Form1::HoverCaptionTitle() { ButtonsNormal(); }
void Form1::PointerOverWindow() { ButtonsNormal(); }

void Form1::ButtonsNormal() {
    for (Label* b : captionButtons) b->setBackColour(kNormalBack);
}

void Form1::HoverCaptionButton(int index) {
    hoveredCaptionButton = index;
    ButtonHover();
}

void Form1::ButtonHover() {
    // A pressed button stays grey while the pointer moves over it.
    if (captionButtons[hoveredCaptionButton]->backColour() != kPressedBack)
        captionButtons[hoveredCaptionButton]->setBackColour(kHoverBack);
    for (int i = 0; i < 4; ++i)
        if (i != hoveredCaptionButton) captionButtons[i]->setBackColour(kNormalBack);
}

void Form1::PressCaptionButton(int) { ButtonPress(); }

void Form1::ButtonPress() {
    captionButtons[hoveredCaptionButton]->setBackColour(kPressedBack);
    captionButtons[hoveredCaptionButton]->setForeColour(0xFFFFFF);
}

void Form1::ReleaseCaptionButton(int) { ButtonRelease(); }

void Form1::ButtonRelease() {
    captionButtons[hoveredCaptionButton]->setBackColour(kNormalBack);
    captionButtons[hoveredCaptionButton]->setForeColour(0x000000);
    switch (hoveredCaptionButton) {
        case 0: AboutWindow::ShowModal(this); break;
        case 1: OpenDocument(HelpPage()); break;
        case 2: EndProgram(); break;
        case 3: showMinimized(); break;
    }
}

void Form1::EndProgram() {
    // Nothing runs after this: the timers stop, the window takes no more input, and the event
    // loop returns as soon as this handler does.
    turnTimer->stop();
    clockTimer->stop();
    newBestTimer->stop();
    hide();
    QCoreApplication::exit(0);
}

}  // namespace hv
