/*
 * Paints two words on the wall and lays textless buttons over them, below the shared table's
 * painting in the order of work. Pointer and keyboard focus both end in Hover and Click, so they
 * look and act alike. Hover lights one word on the wall surface; PointerOnWall draws both back in
 * their normal look.
 */
#include "screens/best_time_screen.h"

#include "gfx/core/drawing.h"
#include "gfx/core/layout.h"
#include "play/play_controller.h"
#include "shell/wall.h"

namespace hv {

namespace {
// Indexed by Button, so the order must stay kClear, kTitle: Hover(1) lights the title word.
const PaintedWord* const kWords[2] = {&kClearWord, &kTableTitleWord};
}

BestTimeScreen::BestTimeScreen(ScreenHost& host, BestTimeTable& table) : ScreenView(host), table_(table) {}

void BestTimeScreen::MakeControls() {
    // The table lies behind the buttons.
    table_.Build();
    buttons_[kClear] =
        MakeWordButton(host(), kClearWord, "clearButton", " ベストタイムのクリア ", "Clear the best times");
    buttons_[kTitle] =
        MakeWordButton(host(), kTableTitleWord, "tableTitleButton", " タイトル画面 ", "Back to the title screen");
    for (int b : {kClear, kTitle}) {
        QObject::connect(buttons_[b], &Control::mouseMove, buttons_[b], [this, b] { Hover(b); });
        QObject::connect(buttons_[b], &Control::clicked, buttons_[b], [this, b] { Click(b); });
    }
}

std::vector<QWidget*> BestTimeScreen::Controls() const { return {table_.box(), buttons_[kClear], buttons_[kTitle]}; }

void BestTimeScreen::Open() {
    Build();
    // This lays the wall's tiles anew, so the words are drawn after it or they would be painted
    // over.
    table_.PaintScreen();
    for (const PaintedWord* w : kWords) DrawWord(host().wall().surface(), host().sheets(), *w, Look::Normal);
    host().wall().Refresh();
    host().ShowScreen(Screen::BestTime);
    table_.Fill(host().records());
}

void BestTimeScreen::PointerOnWall() {
    for (const PaintedWord* w : kWords) DrawWord(host().wall().surface(), host().sheets(), *w, Look::Normal);
    host().wall().Refresh();
}

void BestTimeScreen::Hover(int button) {
    DrawWord(host().wall().surface(), host().sheets(), *kWords[button], Look::Hover);
    host().wall().Refresh();
}

void BestTimeScreen::Click(int button) {
    if (button == kClear) {
        // The rows show text set earlier, so they must be filled again once the records are
        // cleared.
        host().play().records().ClearTable();
        table_.Fill(host().records());
        host().SaveRecords();
    } else {
        host().ShowScreen(Screen::Title);
        host().PaintScreen();
        host().wall().Refresh();
    }
}

int BestTimeScreen::MoveFocus(int at, int arrowKey) const {
    // With buttons 0 and 1, 1 - at is the other one, so Left and Right both swap them.
    return arrowKey == Qt::Key_Left || arrowKey == Qt::Key_Right ? 1 - at : at;
}

}  // namespace hv
