// The title menu: the highlight of the item under the pointer and the six items' clicks.
#include "frame/about_window.h"
#include "frame/platform.h"
#include "gfx/core/drawing.h"
#include "gfx/ui/form1.h"

namespace hv {

void Form1::HoverTitleMenuItem(int index) {
    if (lastHoveredMenuItem != index) ApplySettings();
    lastHoveredMenuItem = static_cast<int16_t>(index);
    const Rect& w = kTitleItems[index].word;
    TitleHover(wall->surface(), sheets.Title, w.x, w.y, w.w, w.h);
    wall->Refresh();
}

void Form1::ClickTitleMenuItem(int index) {
    switch (index) {
        case 0:
            ShowScreen(Screen::Play);
            ApplySettings();
            break;
        case 1: ShowBestTimeScreen(); break;
        case 2: ShowSettingsScreen(); break;
        case 3: OpenDocument(HelpPage()); break;
        case 4: AboutWindow::ShowModal(this); break;
        case 5: EndProgram(); break;
        default: break;
    }
}

}  // namespace hv
