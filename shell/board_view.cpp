#include "shell/board_view.h"

#include "board/face_names.h"

namespace hv {

BoardView::BoardView(QWidget* window, std::function<const Game&()> game)
    : board_(new PictureBox(window, 305, 241, 0x8D86E6)),
      game_(std::move(game)) {
    board_->setObjectName(QStringLiteral("board"));
    board_->move(16, 40);
    // Moves over the board never reach the wall behind it, enabled or not.
    board_->setAttribute(Qt::WA_NoMousePropagation);
    for (int i = 0; i < kMaxPieces; ++i) {
        ImageArea* piece = new ImageArea(board_, i);
        piece->resize(32, 32);
        piece->setVisible(i <= 15);
        piece->setObjectName(QStringLiteral("piece%1").arg(i));
        piece->setRole(QAccessible::Button);
        piece->setDescriber([this, i] { return PieceName(i); });
        QObject::connect(piece, &Control::clicked, board_, [this](int k) {
            if (pieceClicked_) pieceClicked_(k);
        });
        pieces_[i] = piece;
    }
    ring_ = new FocusRing(board_);
    ring_->setObjectName(QStringLiteral("focusRing"));
    newBestMessages_[1] =
        MakeLabel(board_, 1, 56, 128, 195, 19, QStringLiteral("Congratulations !"), 0xFFFFFF, GothicFont(14.25, true));
    newBestMessages_[1]->setCentred(true);
    newBestMessages_[1]->setObjectName(QStringLiteral("congratulationsMessage"));
    newBestMessages_[0] =
        MakeLabel(board_, 0, 56, 96, 191, 33, QStringLiteral("BEST TIME !!"), 0xFFFFFF, GothicFont(24, true));
    newBestMessages_[0]->setObjectName(QStringLiteral("newBestMessage"));
    for (Label* l : newBestMessages_) l->hide();
}

void BoardView::Show(const Game& game, const BoardChanges& changes) {
    // A tick changes one or two pieces at most: the others are left alone.
    for (int i = 0; i < kMaxPieces; ++i) {
        const Piece& p = game.piece(i);
        ImageArea* piece = pieces_[i];
        if (piece->pos() != QPoint(p.x, p.y)) piece->move(p.x, p.y);
        if (piece->isEnabledTo(board_) != p.enabled) piece->setEnabled(p.enabled);
        if (piece->isHidden() == p.inPlay) piece->setVisible(p.inPlay);
    }
    // The messages of a new best stay up until the next game.
    for (Label* l : newBestMessages_) l->setVisible(game.endedWithNewBest());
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

bool BoardView::TakesClick(int j) const {
    return pieces_[j]->isEnabled() && pieces_[j]->isVisibleTo(board_) && !board_->isHidden();
}

void BoardView::ShowFocusRing(const Piece& piece) {
    // A shown ring that moves is hidden first: moved as it is, it would repaint its whole old
    // square, the mask applying only where it lands.
    const QPoint to(piece.x, piece.y);
    if (ring_->pos() != to) {
        ring_->hide();
        ring_->move(to);
    }
    ring_->raise();
    ring_->show();
}

void BoardView::HideFocusRing() { ring_->hide(); }
bool BoardView::FocusRingShown() const { return !ring_->isHidden(); }

// How a screen reader names piece j: "face down", its face, "turning", or its face out of play.
QString BoardView::PieceName(int j) const {
    const Game& g = game_();
    if (j < 0 || j >= g.pieceCount()) return {};
    const QString face = QString::fromStdString(FaceName(g.KindOf(j)));
    if (!g.piece(j).inPlay) return face + QStringLiteral(", out of play");
    const bool turning = g.turningPiece() == j;
    const bool waiting = g.waitingPiece() == j;
    // A piece opening, or either piece of a wrong pair going back, is between its looks.
    if ((g.phase() == TurnPhase::Opening && turning) || (g.phase() == TurnPhase::Closing && (turning || waiting)))
        return QStringLiteral("turning");
    return waiting || turning ? face : QStringLiteral("face down");
}

}  // namespace hv
