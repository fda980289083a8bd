/*
 * Puts the game's state into spoken words by comparing how each piece looks now with how it looked
 * at the previous call. LookOf reduces a piece to one of four looks; PieceName words it for a
 * single piece, and Follow compares it over the whole board. Remember stores the looks and places
 * the next Follow starts from, so a change that comes and goes between two calls is not told.
 */
#include "model/play_words.h"

#include "board/face_names.h"

#include <algorithm>
#include <vector>

namespace hv {

namespace {

// Rows counted from the top, columns from the left, both from 1.
std::string Place(const Piece& piece) {
    return "row " + std::to_string(piece.row + 1) + ", column " + std::to_string(piece.column + 1);
}

std::string Seconds(int32_t seconds) { return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds"); }

}  // namespace

PlayWords::Look PlayWords::LookOf(const Game& game, int j) {
    // Tested first, so a piece already removed reads as out of play even while the game still
    // names it as turning or waiting.
    if (!game.piece(j).inPlay) return Look::OutOfPlay;
    const bool turning = game.turningPiece() == j;
    const bool waiting = game.waitingPiece() == j;
    // A piece opening, or either piece of a wrong pair going back, is between its looks.
    if ((game.phase() == TurnPhase::Opening && turning) || (game.phase() == TurnPhase::Closing && (turning || waiting)))
        return Look::Turning;
    return waiting || turning ? Look::FaceUp : Look::FaceDown;
}

std::string PlayWords::PieceName(const Game& game, int j) {
    if (j < 0 || j >= game.pieceCount()) return {};
    const std::string place = Place(game.piece(j)) + ", ";
    // Looked up whatever the look, but spoken only for a piece face up or out of play, so a hidden
    // face is not given away.
    const std::string face = FaceName(game.KindOf(j));
    switch (LookOf(game, j)) {
        case Look::OutOfPlay: return place + face + ", out of play";
        case Look::Turning: return place + "turning";
        case Look::FaceUp: return place + face;
        case Look::FaceDown: break;
    }
    return place + "face down";
}

void PlayWords::Remember(const Game& game) {
    for (int j = 0; j < kMaxPieces; ++j) seen_[j] = j < game.pieceCount() ? LookOf(game, j) : Look::OutOfPlay;
    std::copy(game.pieces().begin(), game.pieces().end(), seenPlaces_.begin());
}

std::string PlayWords::Follow(const Game& game, bool dealt) {
    if (dealt || !following_) {
        Remember(game);
        following_ = true;
        // A game already over when following starts counts as told; otherwise the next call would
        // announce its end.
        endTold_ = game.phase() == TurnPhase::Over;
        return {};
    }
    const auto place = [this](int j) { return Place(seenPlaces_[j]); };
    std::vector<std::string> said;
    std::vector<int> backDown;
    bool shuffled = false;
    for (int j = 0; j < game.pieceCount(); ++j) {
        const Look before = seen_[j], now = LookOf(game, j);
        if (before == now) continue;
        // Turning counts as shut because a call may fall while the piece opens; its face is then
        // told once it shows. A pair's first piece goes from face up to out of play, which fits
        // neither branch, so the pair is told once.
        const bool wasShut = before == Look::FaceDown || before == Look::Turning;
        if (wasShut && (now == Look::FaceUp || now == Look::OutOfPlay)) {
            // The face just shown, and what it did.
            std::string words = place(j) + ", " + FaceName(game.KindOf(j));
            if (now == Look::OutOfPlay && game.IsShuffleKind(game.KindOf(j))) {
                words += ", the board is shuffled";
                shuffled = true;
            } else if (now == Look::OutOfPlay) {
                words += ", pair found";
            } else if (game.phase() == TurnPhase::WrongPairHeld) {
                words += ", no match";
            }
            said.push_back(words);
        } else if (now == Look::FaceDown && before != Look::FaceDown) {
            backDown.push_back(j);
        }
    }
    // A reshuffle turns a waiting piece face down with the rest: the shuffle says it all.
    if (!backDown.empty() && !shuffled) {
        std::string words;
        for (size_t i = 0; i < backDown.size(); ++i) words += (i == 0 ? "" : " and ") + place(backDown[i]);
        said.push_back(words + " face down again");
    }
    if (game.phase() == TurnPhase::Over && !endTold_) {
        endTold_ = true;
        said.push_back(game.endedWithNewBest() ? "New best time: " + Seconds(game.elapsedSeconds())
                                               : "All pairs found in " + Seconds(game.elapsedSeconds()));
    }
    // Stored only after the comparisons, since they and the spoken places read the previous call's
    // values.
    Remember(game);
    std::string all;
    for (const std::string& s : said) all += (all.empty() ? "" : ". ") + s;
    return all;
}

}  // namespace hv
