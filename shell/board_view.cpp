#include "shell/board_view.h"

#include "gfx/core/layout.h"
#include "model/board_model.h"
#include "model/window_model.h"
#include "shell/control_mirror.h"

namespace hv {

BoardView::BoardView(QWidget* window, Surface& picture, std::function<const Game&()> game)
    : window_(window),
      picture_(picture),
      game_(std::move(game)) {}

PictureBox* BoardView::MakeBox() {
    auto* box = new PictureBox(window_, picture_, kBoard.w, kBoard.h, background_);
    box->setObjectName(QStringLiteral("board"));
    MoveInLayout(box, kBoard.x, kBoard.y);
    // Moves over the board never reach the wall behind it, enabled or not.
    box->setAttribute(Qt::WA_NoMousePropagation);
    // In front of the wall; it joins what a screen reader sees as it first shows.
    box->raise();
    box->KeepUnseenUntilShown();
    if (follow_) follow_(box);
    return box;
}

void BoardView::FollowModel(WindowModel& model, const BoardModel& parts, const ControlMirror& mirror,
                            std::function<void()> afterInput) {
    follow_ = [this, &model, &parts, &mirror, afterInput](PictureBox* box) {
        // The model finds the piece under a press and a release, in the window's layout pixels.
        QObject::connect(box, &Control::mouseDown, box,
                         [&model, afterInput](int, Qt::MouseButton button, int x, int y) {
                             if (button != Qt::LeftButton) return;
                             model.PointerPress(kBoard.x + x, kBoard.y + y, PointerButton::Left);
                             afterInput();
                         });
        QObject::connect(box, &Control::mouseUp, box, [&model, afterInput](int, Qt::MouseButton button, int x, int y) {
            if (button != Qt::LeftButton) return;
            model.PointerRelease(kBoard.x + x, kBoard.y + y, PointerButton::Left);
            afterInput();
        });
        box->setChildOrder([this, &parts, &mirror] {
            std::vector<QWidget*> order;
            for (ControlId id : parts.ReadingOrder(game_()))
                if (QWidget* w = mirror.widget(id)) order.push_back(w);
            return order;
        });
    };
    if (PictureBox* box = board_.made()) follow_(box);
}

void BoardView::MakeParts() {
    if (partsMade_) return;
    board_->MakeSurface();
    partsMade_ = true;
}

void BoardView::Show(const BoardChanges& changes) {
    // A tick sends only what it changed to the screen, not the whole board; a board not made yet
    // shows its whole picture as it is made.
    PictureBox* board = board_.made();
    if (!board) return;
    if (changes.whole) {
        board->Refresh();
    } else if (changes.count > 0) {
        QRegion changed;
        for (int i = 0; i < changes.count; ++i) {
            const auto& r = changes.rects[i];
            changed += QRect(r.x, r.y, r.w, r.h);
        }
        board->Refresh(changed);
    }
}

}  // namespace hv
