#pragma once
// What a screen reader is told as a game goes on, in plain words: each face as it shows, each
// pair's outcome, the reshuffle and the end of the game with its time. Decided from the game's
// state alone, so whatever shows the game can deliver them.

#include "game/game.h"

#include <array>
#include <string>

namespace hv {

class PlayWords {
public:
    // How piece j is named: its place ("row 2, column 3, "), then "face down", its face,
    // "turning", or its face out of play.
    static std::string PieceName(const Game& game, int j);

    // What changed since the last call, in words; empty when nothing worth saying did. A new deal
    // (`dealt`), or the first call, says nothing and is what later calls compare with.
    std::string Follow(const Game& game, bool dealt);

    // What a piece shows, as its name tells it.
    enum class Look { FaceDown, Turning, FaceUp, OutOfPlay };
    static Look LookOf(const Game& game, int j);

private:
    void Remember(const Game& game);

    std::array<Look, kMaxPieces> seen_{};
    // The pieces' places when last seen: a reshuffle names the piece turned where it was.
    std::array<Piece, kMaxPieces> seenPlaces_{};
    bool following_ = false;
    bool endTold_ = false;
};

}  // namespace hv
