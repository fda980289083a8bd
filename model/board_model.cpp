/*
 * Mirrors the game's pieces and new-best messages into window controls, and turns presses on those
 * controls into moves in the game. The index j means the same piece in the game, in pieces_ and in
 * named_. MakeParts creates the controls once, and Show then copies over whatever differs; before
 * that, Show does nothing. A pointer click takes two steps, with pressedPiece_ carrying the piece
 * from PointerPress to Click, while a screen reader's press goes straight to ClickPiece.
 */
#include "model/board_model.h"

#include "gfx/core/layout.h"
#include "model/play_words.h"
#include "model/window_model.h"
#include "play/play_controller.h"

#include <algorithm>

namespace hv {

namespace {

ControlData Message(const char* objectName, const Rect& place, const char* text, double points) {
    ControlData d;
    d.objectName = objectName;
    d.layer = Layer::Board;
    d.place = place;
    d.look.text = text;
    d.look.font = {points, true, false};
    d.look.fore = 0xFFFFFF;
    return d;
}

}  // namespace

void BoardModel::MakeParts() {
    if (partsMade_) return;
    // Controls are made for the largest possible game, so a later deal only changes them and never
    // adds any.
    for (int i = 0; i < kMaxPieces; ++i) {
        ControlData d;
        d.objectName = "piece" + std::to_string(i);
        d.layer = Layer::Board;
        d.place = {0, 0, kPieceSize, kPieceSize};
        d.look.kind = LookKind::Area;
        d.role = Role::Button;
        pieces_[i] = window_.AddFrameControl(d, *this);  // shown once a deal puts it in play
    }
    ControlData congratulations =
        Message("congratulationsMessage", kCongratulationsMessage, "Congratulations !", 14.25);
    congratulations.look.centred = true;
    // The making order sets what lies in front, so index 0, made second, lies over index 1.
    // ReadingOrder goes by the index instead and lists 0 first.
    messages_[1] = window_.AddFrameControl(congratulations, *this);
    messages_[0] = window_.AddFrameControl(Message("newBestMessage", kNewBestMessage, "BEST TIME !!", 24), *this);
    // Made last, the ring lies over every other part.
    ControlData ring;
    ring.objectName = "focusRing";
    ring.layer = Layer::Board;
    ring.place = {0, 0, kPieceSize, kPieceSize};
    ring.look.kind = LookKind::FocusRing;
    ring.role = Role::Client;
    ring.passesPointer = true;
    ring_ = window_.AddFrameControl(ring, *this);
    // Set before the call to Show, which would otherwise return at once and leave the parts
    // without the game's state.
    partsMade_ = true;
    Show(window_.host().play().game());
}

void BoardModel::Show(const Game& game) {
    if (!partsMade_) return;
    // A tick changes one or two pieces at most: the others are left alone.
    for (int j = 0; j < kMaxPieces; ++j) {
        const Piece& p = game.piece(j);
        const ControlData& was = window_.control(pieces_[j]);
        const bool inGame = j < game.pieceCount();
        // The game is asked for kind and look only below pieceCount. In a game of 20 pieces, j =
        // 20 gets the default Named, with -1 for row, column and kind.
        const Named named = inGame ? Named{p.row, p.column, game.KindOf(j), PlayWords::LookOf(game, j)} : Named{};
        const bool renamed = named != named_[j];
        if (was.place.x == p.x && was.place.y == p.y && was.enabled == p.enabled && was.shown == p.inPlay && !renamed)
            continue;
        ControlData& d = window_.ChangeControl(pieces_[j]);
        d.place.x = p.x;
        d.place.y = p.y;
        d.enabled = p.enabled;
        d.shown = p.inPlay;
        if (renamed) {
            d.name = PlayWords::PieceName(game, j);
            named_[j] = named;
        }
    }
    // The messages of a new best stay up until the next game. A screen reader hears them as an
    // alert as they appear; when the board shows again after record entry they are plain text.
    const bool messagesUp = game.endedWithNewBest();
    // Worked out before the loop, which itself shows messages_[0]; tested inside, it would be
    // false by the second message. The first Show after a new best finds the message hidden and
    // makes both alerts; the next finds it shown and turns both into static text.
    const bool appearing = messagesUp && !window_.control(messages_[0]).shown;
    for (ControlId m : messages_) {
        const Role role = appearing ? Role::Alert : Role::StaticText;
        if (window_.control(m).role == role && window_.control(m).shown == messagesUp) continue;
        ControlData& d = window_.ChangeControl(m);
        d.role = role;
        d.shown = messagesUp;
    }
}

bool BoardModel::TakesClick(int j) const {
    // PieceOf gives -1 for a control that is no piece, and callers pass that straight in, so the
    // range is checked before pieces_ is indexed.
    if (!partsMade_ || j < 0 || j >= kMaxPieces) return false;
    const ControlData& d = window_.control(pieces_[j]);
    const ScreenModel& screen = window_.screen(window_.current());
    // While the new best is announced the window takes no input.
    return d.enabled && window_.Showing(pieces_[j]) && screen.BoardTakesClicks() &&
           window_.current() != Screen::NewBest;
}

// Needs MakeParts to have run: ring_ is looked up here without a test of partsMade_.
void BoardModel::ShowFocusRing(const Piece& piece) {
    const ControlData& was = window_.control(ring_);
    if (was.shown && was.place.x == piece.x && was.place.y == piece.y) return;
    ControlData& d = window_.ChangeControl(ring_);
    d.place.x = piece.x;
    d.place.y = piece.y;
    d.shown = true;
}

void BoardModel::HideFocusRing() {
    if (partsMade_ && window_.control(ring_).shown) window_.ChangeControl(ring_).shown = false;
}

std::vector<ControlId> BoardModel::ReadingOrder(const Game& game) const {
    if (!partsMade_) return {};
    std::vector<int> inPlay;
    for (int j = 0; j < game.pieceCount(); ++j)
        if (game.piece(j).inPlay) inPlay.push_back(j);
    // Sorts by row, then column: row 0, column 3 comes before row 1, column 0. Pieces sharing a
    // place keep their index order.
    std::stable_sort(inPlay.begin(), inPlay.end(), [&game](int a, int b) {
        const Piece &p = game.piece(a), &q = game.piece(b);
        return p.row != q.row ? p.row < q.row : p.column < q.column;
    });
    std::vector<ControlId> order;
    for (int j : inPlay) order.push_back(pieces_[j]);
    // Appends the pieces not in play, those past pieceCount included, so each piece control is
    // listed exactly once.
    for (int j = 0; j < kMaxPieces; ++j)
        if (std::find(inPlay.begin(), inPlay.end(), j) == inPlay.end()) order.push_back(pieces_[j]);
    order.push_back(messages_[0]);
    order.push_back(messages_[1]);
    order.push_back(ring_);
    return order;
}

int BoardModel::PieceOf(ControlId control) const {
    for (int j = 0; j < kMaxPieces; ++j)
        if (pieces_[j] == control) return j;
    return -1;
}

// A click is a left press and release on the same piece, which takes clicks at both.
void BoardModel::PointerPress(ControlId control, PointerButton button, int, int) {
    if (button != PointerButton::Left) return;
    const int j = PieceOf(control);
    // A press that is refused stores -1, so the release does nothing even if the piece has begun
    // to take clicks by then.
    pressedPiece_ = TakesClick(j) ? j : -1;
}

void BoardModel::Click(ControlId control) {
    const int pressed = pressedPiece_;
    // Forgotten before anything else happens, so one press gives at most one click. A press on
    // piece 5 followed by a click on piece 6 fails the comparison below and is dropped.
    pressedPiece_ = -1;
    if (pressed >= 0 && PieceOf(control) == pressed && TakesClick(pressed)) ClickPiece(pressed);
}

void BoardModel::AccessiblePress(ControlId control) {
    if (const int j = PieceOf(control); j >= 0) ClickPiece(j);
}

void BoardModel::ClickPiece(int j) {
    window_.host().play().ClickPiece(j);
    window_.host().ShowGame();
}

}  // namespace hv
