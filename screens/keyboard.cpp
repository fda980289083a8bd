// Keyboard play: the arrows move a focus over what a player can click on the current screen,
// Space and Return press it, N, L and T are the in-game menu and F1 the help page. A key does
// only what a click on the same control would do, through the same handler; the focus is shown
// by the control's own hover look, or on the board by a ring, from the first arrow key to the
// next pointer move.
#include "frame/platform.h"
#include "gfx/ui/form1.h"

#include <QKeyEvent>
#include <algorithm>

namespace hv {

namespace {

bool IsArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}
bool IsPress(int key) { return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter; }

// A move on a grid of `rows` x `cols` places, clamped at the edges.
int Step(int at, int key, int rows, int cols) {
    int r = at / cols, c = at % cols;
    if (key == Qt::Key_Left) c = std::max(0, c - 1);
    if (key == Qt::Key_Right) c = std::min(cols - 1, c + 1);
    if (key == Qt::Key_Up) r = std::max(0, r - 1);
    if (key == Qt::Key_Down) r = std::min(rows - 1, r + 1);
    return r * cols + c;
}

}  // namespace

void Form1::keyPressEvent(QKeyEvent* e) {
    if (!HandleKey(e->key())) QWidget::keyPressEvent(e);
}

bool Form1::eventFilter(QObject* watched, QEvent* e) {
    // The next real pointer move over the window takes the focus mark away; the move itself
    // then goes on to its control as ever.
    if (keysInUse_ && e->type() == QEvent::MouseMove && e->spontaneous()) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this) EndKeys();
    }
    return QWidget::eventFilter(watched, e);
}

void Form1::EndKeys() {
    keysInUse_ = false;
    ring_->hide();
    // Back to the screen's normal looks, as when the pointer reaches the bare wall.
    wall_MouseMove();
}

// The pieces of the game in reading order of their places on the board.
std::vector<int> Form1::BoardOrder() const {
    std::vector<int> order;
    const Game& game = play.game();
    for (int j = 0; j < game.pieceCount(); ++j) order.push_back(j);
    std::sort(order.begin(), order.end(), [&game](int a, int b) {
        const Piece &p = game.piece(a), &q = game.piece(b);
        return p.y != q.y ? p.y < q.y : p.x < q.x;
    });
    return order;
}

// The piece at the focused place.
int Form1::FocusedPiece() const {
    const std::vector<int> order = BoardOrder();
    return order[std::clamp(keyCell_, 0, static_cast<int>(order.size()) - 1)];
}

void Form1::MoveBoardFocus(int key) {
    const std::vector<int> order = BoardOrder();
    const int n = static_cast<int>(order.size());
    int cols = 0;
    const Game& game = play.game();
    while (cols < n && game.piece(order[cols]).y == game.piece(order[0]).y) ++cols;
    auto inPlay = [&](int at) { return game.piece(order[at]).inPlay; };
    keyCell_ = std::clamp(keyCell_, 0, n - 1);
    // Right and Left go on in reading order, Down and Up in the same column, past pieces out
    // of play; where none lies that way, the focus stays.
    const int stride = key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : key == Qt::Key_Down ? cols : -cols;
    for (int at = keyCell_ + stride; at >= 0 && at < n; at += stride)
        if (inPlay(at)) {
            keyCell_ = at;
            return;
        }
}

void Form1::ShowKeyFocus() {
    wall_MouseMove();
    switch (keyScreen_) {
        case Screen::Title: HoverTitleMenuItem(keyItem_); break;
        case Screen::LevelChooser: Label1_MouseMove(keyItem_); break;
        case Screen::Settings:
            if (keyItem_ == 0)
                HoverSettingsPanel();
            else
                HoverSettingsLabel(keyItem_);
            break;
        case Screen::BestTime: HoverBestTimeLabel(keyItem_); break;
        case Screen::Play: {
            const Piece& p = play.game().piece(FocusedPiece());
            ring_->move(p.x, p.y);
            ring_->show();
            ring_->raise();
            break;
        }
        default: break;
    }
}

bool Form1::HandleKey(int key) {
    if (!isEnabled()) return false;  // the new-best message: no input at all
    if (key == Qt::Key_F1) {
        OpenDocument(HelpPage());
        return true;
    }
    const Screen screen = CurrentScreen();
    if (screen == Screen::RecordEntry || screen == Screen::NewBest) return false;  // the name box only types

    if (screen == Screen::Play && !IsArrow(key) && !IsPress(key)) {
        const int word = key == Qt::Key_N ? 2 : key == Qt::Key_L ? 3 : key == Qt::Key_T ? 4 : 0;
        if (!word) return false;
        if (keysInUse_) EndKeys();
        Label1_Click(word);
        return true;
    }
    if (!IsArrow(key) && !IsPress(key)) return false;

    // A new screen starts its focus on the item a player most likely wants.
    if (screen != keyScreen_ || !keysInUse_) {
        if (screen != keyScreen_) {
            keyScreen_ = screen;
            switch (screen) {
                case Screen::Title: keyItem_ = 0; break;
                case Screen::LevelChooser: keyItem_ = kFirstLevelEntry + best.levelNo(); break;
                case Screen::Settings: keyItem_ = kFirstColourOption + best.colorNo(); break;
                case Screen::BestTime: keyItem_ = kTableTitleButton; break;
                default: keyItem_ = 0; break;
            }
            keyCell_ = 0;
        }
        if (IsArrow(key)) {
            // The first arrow shows where the focus is; the next ones move it.
            if (screen == Screen::Play && !play.game().piece(FocusedPiece()).inPlay) MoveBoardFocus(Qt::Key_Right);
            keysInUse_ = true;
            ShowKeyFocus();
            return true;
        }
    }

    if (IsArrow(key)) {
        switch (screen) {
            case Screen::Title: {
                // The items run down each column (0..2 left, 3..5 right); the grid runs across.
                const int at = Step(keyItem_ % 3 * 2 + keyItem_ / 3, key, 3, 2);
                keyItem_ = at % 2 * 3 + at / 2;
                break;
            }
            case Screen::LevelChooser:
                keyItem_ = kFirstLevelEntry + Step(keyItem_ - kFirstLevelEntry, key, 4, 1);
                break;
            case Screen::Settings: {
                // Two lists side by side, the way back below both: entry 0 stands for settingsPanel.
                int at = keyItem_ == 0                    ? 8
                         : keyItem_ < kColourOptionMarker ? (keyItem_ - kFirstColourOption) * 2
                                                          : (keyItem_ - kFirstLevelOption) * 2 + 1;
                if (at == 8)
                    at = key == Qt::Key_Up ? 6 : 8;
                else
                    at = Step(at, key, 5, 2);
                keyItem_ = at >= 8 ? 0 : at % 2 ? kFirstLevelOption + at / 2 : kFirstColourOption + at / 2;
                break;
            }
            case Screen::BestTime:
                if (key == Qt::Key_Left || key == Qt::Key_Right)
                    keyItem_ = keyItem_ == kClearButton ? kTableTitleButton : kClearButton;
                break;
            case Screen::Play: MoveBoardFocus(key); break;
            default: break;
        }
        ShowKeyFocus();
        return true;
    }

    // Space or Return: the click of the focused control.
    switch (screen) {
        case Screen::Title: ClickTitleMenuItem(keyItem_); break;
        case Screen::LevelChooser: Label1_Click(keyItem_); break;
        case Screen::Settings:
            if (keyItem_ == 0)
                ClickSettingsPanel();
            else
                ClickSettingsLabel(keyItem_);
            break;
        case Screen::BestTime: ClickBestTimeLabel(keyItem_); break;
        case Screen::Play: {
            const int j = FocusedPiece();
            // Only where a click could land: a piece in play that takes clicks now.
            if (pieceAreas[j]->isEnabled() && pieceAreas[j]->isVisibleTo(board) && !board->isHidden())
                ClickPieceArea(j);
            break;
        }
        default: break;
    }
    if (keysInUse_ && CurrentScreen() == keyScreen_ && screen != Screen::Play) ShowKeyFocus();
    return true;
}

}  // namespace hv
