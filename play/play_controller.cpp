#include "play/play_controller.h"

namespace hv {

PlayController::PlayController(Surface& board, const Colour& boardBackground, const Surface& pieceSheet,
                               Random generator, Clock clock, RecordsSaver& saver, TimerIntervals intervals)
    : records_(ClearedBest()),
      generator_(generator),
      clock_(std::move(clock)),
      game_(generator_, clock_, intervals),
      renderer_(board, boardBackground, pieceSheet),
      saver_(saver) {}

GameOutcome PlayController::NewGame(int level) {
    const int dealt = DealtLevel(level);
    return Apply(game_.NewGame(dealt, records_.bestOf(dealt - 1).seconds));
}

GameOutcome PlayController::ClickPiece(int piece) { return Apply(game_.ClickPiece(piece)); }

GameOutcome PlayController::Tick(GameTimer timer) { return Apply(game_.Tick(timer)); }

void PlayController::setBoardOnScreen(bool onScreen) {
    if (onScreen && !boardOnScreen_) {
        renderer_.DrawWholeBoard(game_, BoardRedraw::Dealt);
        renderer_.ClearChanges();
    }
    boardOnScreen_ = onScreen;
}

GameOutcome PlayController::Apply(GameOutcome outcome) {
    // Another copy of the program may have stored a better time since the deal: the end is
    // judged against the best the files hold now.
    if (outcome.gameOver) {
        saver_.ReloadRecords();
        game_.JudgeEndAgainst(records_.bestOf(game_.level() - 1).seconds, outcome);
    }
    if (boardOnScreen_) renderer_.Draw(game_, outcome);
    // The new time is on disk before its announcement begins, beside a cleared name until the
    // player types one: the files never pair it with the previous holder's name.
    if (outcome.newBestSeconds) {
        records_.SetNewBest(game_.level() - 1, *outcome.newBestSeconds);
        saver_.SaveRecords();
    }
    const std::pair<GameTimer, TimerOrder> orders[3] = {{GameTimer::Turn, outcome.turnTimer},
                                                        {GameTimer::Clock, outcome.clockTimer},
                                                        {GameTimer::NewBest, outcome.newBestTimer}};
    for (const auto& [timer, order] : orders) {
        timerOrders_[timer] = Then(timerOrders_[timer], order);
        if (order.kind != TimerOrder::Kind::Leave)
            running_[static_cast<std::size_t>(timer)] = order.kind != TimerOrder::Kind::Stop;
    }
    return outcome;
}

}  // namespace hv
