// The caption bar: dragging by the title and the four caption buttons.
#include "frame/about_window.h"
#include "frame/platform.h"
#include "gfx/ui/form1.h"

#include <QCoreApplication>

namespace hv {

namespace {
constexpr Colour kNormalBack = 0xFFFFFF, kHoverBack = 0x0000FF, kPressedBack = 0x808080;
}

void Form1::Cap_MouseDown(int button, int x, int y) {
    if (button & 1) StartWindowDrag(this, Cap, QPoint(x, y));
}

void Form1::Cap_MouseMove() { ButtonsNormal(); }
void Form1::Form_MouseMove() { ButtonsNormal(); }

void Form1::ButtonsNormal() {
    for (Label* b : menub) b->setBackColour(kNormalBack);
}

void Form1::menub_MouseMove(int index) {
    btnNo = index;
    ButtonHover();
}

void Form1::ButtonHover() {
    // A pressed button stays grey while the pointer moves over it.
    if (menub[btnNo]->backColour() != kPressedBack) menub[btnNo]->setBackColour(kHoverBack);
    for (int i = 0; i < 4; ++i)
        if (i != btnNo) menub[i]->setBackColour(kNormalBack);
}

void Form1::menub_MouseDown(int) { ButtonPress(); }

void Form1::ButtonPress() {
    menub[btnNo]->setBackColour(kPressedBack);
    menub[btnNo]->setForeColour(0xFFFFFF);
}

void Form1::menub_MouseUp(int) { ButtonRelease(); }

void Form1::ButtonRelease() {
    menub[btnNo]->setBackColour(kNormalBack);
    menub[btnNo]->setForeColour(0x000000);
    switch (btnNo) {
        case 0: AboutWindow::ShowModal(this); break;
        case 1: OpenDocument(HelpPage()); break;
        case 2: EndProgram(); break;
        case 3: showMinimized(); break;
    }
}

void Form1::EndProgram() {
    // Nothing runs after this: the timers stop, the window takes no more input, and the event
    // loop returns as soon as this handler does.
    timer->stop();
    timer2->stop();
    Timer1->stop();
    hide();
    QCoreApplication::exit(0);
}

}  // namespace hv
