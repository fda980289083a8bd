#pragma once
// The board's parts as controls of the window model: a hit area over each piece, which a screen
// reader sees as the piece, the keyboard's focus ring and the two new-best messages. They lie on
// the board (Layer::Board) and show with it, on whatever screen shows it; they follow the game.

#include "game/game.h"
#include "model/play_words.h"
#include "model/screen_model.h"

#include <array>
#include <vector>

namespace hv {

class WindowModel;

class BoardModel : public ControlOwner {
public:
    explicit BoardModel(WindowModel& window) : window_(window) {}

    // Makes the parts, once, set to the game shown. The screens that show the board make them as
    // they are built, so that a start on the title screen makes none of them.
    void MakeParts();
    bool PartsMade() const { return partsMade_; }

    // The parts where the game has them: each piece's place, whether it shows and takes clicks
    // and its name, and the messages while a new best stands.
    void Show(const Game& game);
    // Whether a click on piece j lands now: it is in play, takes clicks and the board shows and
    // takes clicks, and no new best is being announced.
    bool TakesClick(int j) const;

    // The keyboard's focus ring over a piece, or none.
    void ShowFocusRing(const Piece& piece);
    void HideFocusRing();
    ControlId piece(int j) const { return pieces_[j]; }
    ControlId focusRing() const { return ring_; }
    ControlId newBestMessage() const { return messages_[0]; }
    ControlId congratulationsMessage() const { return messages_[1]; }
    // The parts in the order a screen reader walks them: the pieces in play in reading order of
    // their places, then the other pieces, the messages and the ring.
    std::vector<ControlId> ReadingOrder(const Game& game) const;

    void PointerPress(ControlId control, PointerButton button, int x, int y) override;
    void Click(ControlId control) override;
    // A screen reader presses any piece it finds.
    void AccessiblePress(ControlId control) override;

private:
    int PieceOf(ControlId control) const;
    void ClickPiece(int j);

    WindowModel& window_;
    std::array<ControlId, kMaxPieces> pieces_{};
    std::array<ControlId, 2> messages_{kNoControl, kNoControl};
    ControlId ring_ = kNoControl;
    // What each piece's name was made from, so that a tick names again only what it changed.
    struct Named {
        int row = -1, column = -1, kind = -1;
        PlayWords::Look look = PlayWords::Look::FaceDown;
        bool operator==(const Named&) const = default;
    };
    std::array<Named, kMaxPieces> named_{};
    bool partsMade_ = false;
    int pressedPiece_ = -1;  // where the left button went down, where that piece took the click
};

}  // namespace hv
