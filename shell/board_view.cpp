#include "shell/board_view.h"

#include "gfx/core/layout.h"

#include <algorithm>

namespace hv {

BoardView::BoardView(QWidget* window, Surface& picture, std::function<const Game&()> game)
    : board_(new PictureBox(window, picture, kBoard.w, kBoard.h, kBoardColours[0])),
      game_(std::move(game)) {
    board_->setObjectName(QStringLiteral("board"));
    MoveInLayout(board_, kBoard.x, kBoard.y);
    // Moves over the board never reach the wall behind it, enabled or not.
    board_->setAttribute(Qt::WA_NoMousePropagation);
    // A click is a left press and release on the same piece, which takes clicks at both.
    QObject::connect(board_, &Control::mouseDown, board_, [this](int, Qt::MouseButton button, int x, int y) {
        if (button == Qt::LeftButton) pressedPiece_ = PieceAt(x, y);
    });
    QObject::connect(board_, &Control::mouseUp, board_, [this](int, Qt::MouseButton button, int x, int y) {
        if (button != Qt::LeftButton) return;
        const int pressed = pressedPiece_;
        pressedPiece_ = -1;
        if (pressed >= 0 && PieceAt(x, y) == pressed && pieceClicked_) pieceClicked_(pressed);
    });
    board_->setChildOrder([this] { return ReadingOrder(); });
}

void BoardView::MakeParts() {
    if (PartsMade()) return;
    board_->MakeSurface();
    for (int i = 0; i < kMaxPieces; ++i) {
        ImageArea* piece = new ImageArea(board_, i);
        ResizeInLayout(piece, kPieceSize, kPieceSize);
        piece->hide();  // until a deal puts it in play
        piece->setObjectName(QStringLiteral("piece%1").arg(i));
        piece->setRole(QAccessible::Button);
        piece->setDescriber([this, i] { return pieceNamer_ ? pieceNamer_(i) : QString(); });
        // The board finds the piece under the pointer itself (PieceAt), so that Qt looks through
        // no piece at every move and sends no enter and leave between them. A screen reader
        // still presses the piece.
        piece->setAttribute(Qt::WA_TransparentForMouseEvents);
        QObject::connect(piece, &Control::clicked, board_, [this](int k) {
            if (pieceClicked_) pieceClicked_(k);
        });
        pieces_[i] = piece;
    }
    ring_ = new FocusRing(board_);
    ring_->setObjectName(QStringLiteral("focusRing"));
    newBestMessages_[1] =
        MakeLabel(board_, 1, kCongratulationsMessage.x, kCongratulationsMessage.y, kCongratulationsMessage.w,
                  kCongratulationsMessage.h, QStringLiteral("Congratulations !"), 0xFFFFFF, GothicFont(14.25, true));
    newBestMessages_[1]->setCentred(true);
    newBestMessages_[1]->setObjectName(QStringLiteral("congratulationsMessage"));
    newBestMessages_[0] = MakeLabel(board_, 0, kNewBestMessage.x, kNewBestMessage.y, kNewBestMessage.w,
                                    kNewBestMessage.h, QStringLiteral("BEST TIME !!"), 0xFFFFFF, GothicFont(24, true));
    newBestMessages_[0]->setObjectName(QStringLiteral("newBestMessage"));
    for (Label* l : newBestMessages_) l->hide();
    partsMade_ = true;
    PlaceParts(game_());
}

std::vector<QWidget*> BoardView::ReadingOrder() const {
    if (!PartsMade()) return {};
    const Game& g = game_();
    std::vector<int> inPlay;
    for (int j = 0; j < g.pieceCount(); ++j)
        if (g.piece(j).inPlay) inPlay.push_back(j);
    std::stable_sort(inPlay.begin(), inPlay.end(), [&g](int a, int b) {
        const Piece &p = g.piece(a), &q = g.piece(b);
        return p.row != q.row ? p.row < q.row : p.column < q.column;
    });
    std::vector<QWidget*> order;
    for (int j : inPlay) order.push_back(pieces_[j]);
    for (int j = 0; j < kMaxPieces; ++j)
        if (std::find(inPlay.begin(), inPlay.end(), j) == inPlay.end()) order.push_back(pieces_[j]);
    order.push_back(newBestMessages_[0]);
    order.push_back(newBestMessages_[1]);
    order.push_back(ring_);
    return order;
}

void BoardView::PlaceParts(const Game& game) {
    // A tick changes one or two pieces at most: the others are left alone.
    for (int i = 0; i < kMaxPieces; ++i) {
        const Piece& p = game.piece(i);
        ImageArea* piece = pieces_[i];
        if (LayoutPlace(piece).topLeft() != QPoint(p.x, p.y)) MoveInLayout(piece, p.x, p.y);
        if (piece->isEnabledTo(board_) != p.enabled) piece->setEnabled(p.enabled);
        if (piece->isHidden() == p.inPlay) piece->setVisible(p.inPlay);
    }
    // The messages of a new best stay up until the next game. A screen reader hears them as an
    // alert as they appear; when the board shows again after record entry they are plain text.
    const bool messagesUp = game.endedWithNewBest();
    const bool appearing = messagesUp && newBestMessages_[0]->isHidden();
    for (Label* l : newBestMessages_) {
        l->setRole(appearing ? QAccessible::AlertMessage : QAccessible::StaticText);
        l->setVisible(messagesUp);
    }
}

void BoardView::Show(const Game& game, const BoardChanges& changes) {
    if (PartsMade()) PlaceParts(game);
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

int BoardView::PieceAt(int x, int y) const {
    for (int j = 0; j < kMaxPieces; ++j)
        if (TakesClick(j) && LayoutPlace(pieces_[j]).contains(x, y)) return j;
    return -1;
}

bool BoardView::TakesClick(int j) const {
    return PartsMade() && pieces_[j]->isEnabled() && pieces_[j]->isVisibleTo(board_) && !board_->isHidden();
}

void BoardView::ShowFocusRing(const Piece& piece) {
    // A shown ring that moves is hidden first: moved as it is, it would repaint its whole old
    // square, the mask applying only where it lands.
    if (LayoutPlace(ring_).topLeft() != QPoint(piece.x, piece.y)) {
        ring_->hide();
        MoveInLayout(ring_, piece.x, piece.y);
    }
    ring_->raise();
    ring_->show();
}

void BoardView::HideFocusRing() { ring_->hide(); }

}  // namespace hv
