#include "shell/board_view.h"

#include "gfx/core/layout.h"
#include "model/board_model.h"
#include "model/window_model.h"
#include "shell/control_mirror.h"

namespace hv {

BoardView::BoardView(QWidget* window, Surface& picture, std::function<const Game&()> game)
    : board_(new PictureBox(window, picture, kBoard.w, kBoard.h, kBoardColours[0])),
      game_(std::move(game)) {
    board_->setObjectName(QStringLiteral("board"));
    MoveInLayout(board_, kBoard.x, kBoard.y);
    // Moves over the board never reach the wall behind it, enabled or not.
    board_->setAttribute(Qt::WA_NoMousePropagation);
}

void BoardView::FollowModel(WindowModel& model, const BoardModel& parts, const ControlMirror& mirror,
                            std::function<void()> afterInput) {
    // The model finds the piece under a press and a release, in the window's layout pixels.
    QObject::connect(board_, &Control::mouseDown, board_,
                     [&model, afterInput](int, Qt::MouseButton button, int x, int y) {
                         if (button != Qt::LeftButton) return;
                         model.PointerPress(kBoard.x + x, kBoard.y + y, PointerButton::Left);
                         afterInput();
                     });
    QObject::connect(board_, &Control::mouseUp, board_,
                     [&model, afterInput](int, Qt::MouseButton button, int x, int y) {
                         if (button != Qt::LeftButton) return;
                         model.PointerRelease(kBoard.x + x, kBoard.y + y, PointerButton::Left);
                         afterInput();
                     });
    board_->setChildOrder([this, &parts, &mirror] {
        std::vector<QWidget*> order;
        for (ControlId id : parts.ReadingOrder(game_()))
            if (QWidget* w = mirror.widget(id)) order.push_back(w);
        return order;
    });
}

void BoardView::MakeParts() {
    if (partsMade_) return;
    board_->MakeSurface();
    partsMade_ = true;
}

void BoardView::Show(const BoardChanges& changes) {
    // A tick sends only what it changed to the screen, not the whole board.
    if (changes.whole) {
        board_->Refresh();
    } else if (changes.count > 0) {
        QRegion changed;
        for (int i = 0; i < changes.count; ++i) {
            const auto& r = changes.rects[i];
            changed += QRect(r.x, r.y, r.w, r.h);
        }
        board_->Refresh(changed);
    }
}

}  // namespace hv
