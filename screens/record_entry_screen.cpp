#include "screens/record_entry_screen.h"

#include "gfx/core/drawing.h"
#include "gfx/core/layout.h"
#include "play/play_controller.h"
#include "records/name_text.h"
#include "shell/wall.h"

#include <QKeyEvent>
#include <functional>

namespace hv {

namespace {

// Hands the key presses of a widget to a handler first.
class KeyWatch : public QObject {
public:
    KeyWatch(QWidget* watched, std::function<bool(int)> handler) : QObject(watched), handler_(std::move(handler)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::KeyPress && handler_(static_cast<QKeyEvent*>(e)->key());
    }

private:
    std::function<bool(int)> handler_;
};

}  // namespace

RecordEntryScreen::RecordEntryScreen(ScreenHost& host, BestTimeTable& table) : ScreenView(host), table_(table) {}

void RecordEntryScreen::MakeControls() {
    // The table lies behind the button.
    table_.Build();
    okButton_ = MakeWordButton(host(), kOkWord, "okButton", " タイトル画面 ", "Keep the name and go back to the game");
    QObject::connect(okButton_, &Control::mouseMove, okButton_, [this] { HoverOk(); });
    QObject::connect(okButton_, &Control::clicked, okButton_, [this] { ClickOk(); });
    // A player without a pointer reaches OK with Tab. The box itself never confirms: Return
    // there stays a key of the box's own.
    for (QWidget* w : {static_cast<QWidget*>(table_.nameBox()), static_cast<QWidget*>(okButton_)})
        new KeyWatch(w, [this, w](int key) { return KeyOn(w, key); });
}

bool RecordEntryScreen::KeyOn(QWidget* target, int key) {
    if (host().CurrentScreen() != Screen::RecordEntry) return false;
    QLineEdit* box = table_.nameBox();
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        if (target == box) {
            okButton_->setFocus(Qt::TabFocusReason);
            HoverOk();
        } else {
            PointerOnWall();
            box->setFocus(Qt::TabFocusReason);
        }
        return true;
    }
    if (target == okButton_ && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        ClickOk();
        return true;
    }
    return false;
}

// Runs after the tick that ends the new-best message has enabled the window again.
void RecordEntryScreen::Open() {
    Build();
    table_.PaintScreen();
    DrawWord(host().wall().surface(), host().sheets(), kOkWord, Look::Normal);
    host().wall().Refresh();
    table_.Fill(host().records());

    // The box covers the holder of the row just played; "Name" is selected, so the first key
    // typed replaces it.
    QLineEdit* box = table_.nameBox();
    MoveInLayout(box, LayoutPlace(box).x(), table_.RowTop(host().game().level()));
    box->insert(QStringLiteral("Name"));
    // The new-best messages stay set visible; they are hidden here only with the board.
    host().ShowScreen(Screen::RecordEntry);
    box->setFocus();
    box->setSelection(0, box->maxLength());
}

void RecordEntryScreen::Leaving() {
    if (table_.nameBoxIfMade()) table_.nameBox()->hide();
}

void RecordEntryScreen::PointerOnWall() {
    DrawWord(host().wall().surface(), host().sheets(), kOkWord, Look::Normal);
    host().wall().Refresh();
}

void RecordEntryScreen::HoverOk() {
    DrawWord(host().wall().surface(), host().sheets(), kOkWord, Look::Hover);
    host().wall().Refresh();
}

void RecordEntryScreen::ClickOk() {
    // Whatever the box holds becomes the holder's name; the box holds whole characters only.
    // Text set on the box directly (a screen reader can) skips its check, so controls and
    // bidirectional overrides are taken out here as well.
    QLineEdit* box = table_.nameBox();
    host().play().records().NameHolder(host().game().level() - 1, WithoutKeptOutCharacters(box->text().toStdString()));
    box->clear();
    host().ShowScreen(Screen::Play);
    host().SaveRecords();
    host().PaintScreen();
    host().wall().Refresh();
}

}  // namespace hv
