/*
 * Chooses one move per step from the screen now showing, steering toward the level in goal_. The
 * end of a game on the play screen picks the next goal and may set wantClear_, which then leads
 * through the title screen to the best-time table. On the play screen the player alternates
 * between turning pieces and letting timers tick, within a clock budget set at the start of the
 * game. Because the screen is read afresh each time, no route through the menus is stored.
 */
#include "tests/soak/player.h"

#include "tests/soak/soak.h"

#include <QTimer>

#include <string>
#include <vector>

namespace hv::soak {

namespace {

// The first word of the names of a level's controls: easyEntry, normalOption, hardTime ...
std::string LevelWord(int level) {
    // Level must be 1 to 4. Level 4 gives shuffleLevelEntry and shuffleLevelOption, so the words
    // must match the object names exactly.
    static const char* const words[4] = {"easy", "normal", "hard", "shuffleLevel"};
    return words[level - 1];
}

}  // namespace

void Player::Step() {
    switch (s_.screen()) {
        case Screen::Title: OnTitle(); break;
        case Screen::Play: OnPlay(); break;
        case Screen::NewBest:
            // The window takes no input until newBestTimer's tick opens record entry.
            if (!s_.Tick(2)) s_.Event("wait", [] {});
            break;
        case Screen::LevelChooser: s_.ClickControl(LevelWord(goal_) + "Entry"); break;
        case Screen::Settings: OnSettings(); break;
        case Screen::BestTime:
            if (wantClear_) {
                // Dropped before the click, so the next step on this screen goes back to the title
                // instead of clearing again.
                wantClear_ = false;
                s_.ClickControl("clearButton");
            } else {
                s_.ClickControl("tableTitleButton");
            }
            break;
        case Screen::RecordEntry:
            // The count was rolled when record entry was last confirmed. It starts at 0, so the
            // first name box is confirmed without typing, and later ones get 0 to 8 inputs first.
            if (typing_ > 0) {
                --typing_;
                Input& in = s_.input();
                const QString text = s_.RandomText();
                switch (s_.Roll(6)) {
                    case 0: s_.Event("type " + text.toStdString(), [&] { in.Type(text); }); break;
                    case 1: s_.Event("commit " + text.toStdString(), [&] { in.Commit(text); }); break;
                    case 2: s_.Event("paste " + text.toStdString(), [&] { in.Paste(text); }); break;
                    case 3: s_.Event("Backspace", [&] { in.Key(Qt::Key_Backspace); }); break;
                    case 4:
                        if (s_.Roll(2)) return s_.ClickControl("nameBox");  // the caret
                        s_.Event("Left", [&] { in.Key(Qt::Key_Left); });
                        break;
                    default: {
                        const QString letter(QChar(u'a' + s_.Roll(26)));
                        s_.Event("key " + letter.toStdString(), [&] {
                            // The key code is moved on from Key_A by the letter's distance from a,
                            // so c gives Key_C and code and text agree.
                            in.Key(static_cast<Qt::Key>(Qt::Key_A + (letter[0].unicode() - u'a')), {}, letter);
                        });
                        break;
                    }
                }
            } else {
                typing_ = s_.Roll(9);
                s_.ClickControl("okButton");
            }
            break;
    }
}

void Player::NextGoal() {
    goal_ = 1 + s_.Roll(4);
    // Times too good to beat send the player to the table's Clear first.
    const int32_t best = s_.records().best[goal_ - 1].seconds;
    // A best of 0 to 3 seconds leaves hardly any room to be quicker. One time in three the player
    // goes on without clearing.
    if (best < 4 && s_.Roll(3) != 0) wantClear_ = true;
}

void Player::OnTitle() {
    // The stored level counts from 0 and goal_ from 1, hence the - 1 below. With the wrong level
    // stored, the settings screen is chosen in about 55 of 100 steps (a half, then a tenth of the
    // rest), otherwise in 10.
    if (wantClear_) return s_.ClickControl("bestTimeItem");
    // Now and then the settings screen, for its own sake or to pick the level there.
    if ((s_.records().settings.level != goal_ - 1 && s_.Roll(2) == 0) || s_.Roll(10) == 0)
        return s_.ClickControl("optionItem");
    s_.ClickControl("startItem");
}

void Player::OnSettings() {
    // The level comes first, so the player does not leave until the records carry its goal. After
    // that a colour may be picked several times before the back button is.
    if (s_.records().settings.level != goal_ - 1) return s_.ClickControl(LevelWord(goal_) + "Option");
    if (s_.Roll(4) == 0) {
        static const char* const colours[4] = {"pinkOption", "blueOption", "yellowOption", "grayOption"};
        return s_.ClickControl(colours[s_.Roll(4)]);
    }
    s_.ClickControl("settingsBackButton");
}

void Player::OnPlay() {
    const Game& g = s_.game();
    const bool over = g.phase() == TurnPhase::Over;
    if (over) {
        // A finished board can stay for several steps, so this flag has the game counted and a new
        // goal chosen once. It is reset when an unfinished game is seen.
        if (!sawEnd_) {
            sawEnd_ = true;
            ++finished_;
            NextGoal();
        }
    } else {
        sawEnd_ = false;
    }
    if (over || g.level() != goal_) {
        // The next game needs a budget of its own. Clearing goes before changing level, and a new
        // game is dealt here only when the level already matches.
        planned_ = false;
        if (wantClear_) return s_.ClickControl("titleButton");
        if (g.level() != goal_) return s_.ClickControl("gameLevelButton");
        return s_.ClickControl("newGameButton");
    }
    const bool clockRuns = s_.Named<QTimer>("clockTimer")->isActive();
    if (!planned_ && g.piecesOutOfPlay() == 0 && !clockRuns) {
        planned_ = true;
        // Sometimes slower than the best, sometimes exactly as fast, mostly quicker.
        const int32_t best = s_.records().best[g.level() - 1].seconds;
        // With a best of 40, rolls 0 and 1 give 40 to 42 seconds, 2 gives 40, and 3 to 9 give 0 to
        // 39. A best above 60 takes the last case, 0 to 59, which keeps games short.
        const int r = best <= 60 ? s_.Roll(10) : 9;
        clockBudget_ = r < 2 ? best + s_.Roll(3) : r < 3 ? best : s_.Roll(std::max(1, std::min(best, 60)));
        // A negative best could make the budget negative: -5 + 2 is -3, which becomes 0.
        clockBudget_ = std::max(0, clockBudget_);
    }
    // The time it means to take is spent before the last pair at the latest.
    const bool lastPair = g.pieceCount() - g.piecesOutOfPlay() <= 2;
    // A turn in progress goes first, since no piece takes a click until it ends. The clock starts
    // with the first click, so the budget is not touched before then. At the last pair, a budget
    // of 5 means five clock ticks before the next click.
    if (s_.Named<QTimer>("turnTimer")->isActive()) {
        s_.Tick(0);
    } else if (clockBudget_ > 0 && clockRuns && (lastPair || s_.Roll(3) == 0)) {
        --clockBudget_;
        s_.Tick(1);
    } else {
        ClickPiece();
    }
}

void Player::ClickPiece() {
    const Game& g = s_.game();
    std::vector<int> takers;
    for (int j = 0; j < g.pieceCount(); ++j)
        if (g.TakesClick(j)) takers.push_back(j);
    if (takers.empty()) return s_.Event("wait", [] {});
    int j = takers[s_.Roll(static_cast<int>(takers.size()))];
    const std::optional<int> waiting = g.waitingPiece();
    // In 85 of 100 cases the random pick is replaced by a matching piece that takes a click. If
    // there is none, the random pick stands, and the other 15 cases are where most wrong pairs
    // come from.
    if (waiting && s_.Roll(100) < 85) {
        // The partner of the waiting piece, which this player remembers.
        for (int k = 0; k < g.pieceCount(); ++k)
            if (k != *waiting && g.TakesClick(k) && g.KindOf(k) == g.KindOf(*waiting)) j = k;
    }
    s_.ClickControl("piece" + std::to_string(j));
}

}  // namespace hv::soak
