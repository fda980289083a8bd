#include "tests/soak/player.h"

#include "tests/soak/soak.h"

#include <string>
#include <vector>

namespace hv::soak {

void Player::Step() {
    switch (s_.screen()) {
        case Screen::Title: OnTitle(); break;
        case Screen::Play: OnPlay(); break;
        case Screen::NewBest:
            // The window takes no input until newBestTimer's tick opens record entry.
            if (!s_.Tick(2)) s_.Event("wait", [] {});
            break;
        case Screen::LevelChooser:
            s_.ClickControl(s_.form().Label1[4 + goal_], "Label1(" + std::to_string(4 + goal_) + ")");
            break;
        case Screen::Settings: OnSettings(); break;
        case Screen::BestTime:
            if (wantClear_) {
                wantClear_ = false;
                s_.ClickControl(s_.form().bestTimeLabels[12], "bestTimeLabels(12)");
            } else {
                s_.ClickControl(s_.form().bestTimeLabels[13], "bestTimeLabels(13)");
            }
            break;
        case Screen::RecordEntry:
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
                        if (s_.Roll(2)) return s_.ClickControl(s_.form().nameBox, "nameBox");  // the caret
                        s_.Event("Left", [&] { in.Key(Qt::Key_Left); });
                        break;
                    default: {
                        const QString letter(QChar(u'a' + s_.Roll(26)));
                        s_.Event("key " + letter.toStdString(), [&] {
                            in.Key(static_cast<Qt::Key>(Qt::Key_A + (letter[0].unicode() - u'a')), {}, letter);
                        });
                        break;
                    }
                }
            } else {
                typing_ = s_.Roll(9);
                s_.ClickControl(s_.form().bestTimeLabels[14], "bestTimeLabels(14)");
            }
            break;
    }
}

void Player::NextGoal() {
    goal_ = 1 + s_.Roll(4);
    // Times too good to beat send the player to the table's Clear first.
    const int32_t best = s_.form().best.bestT[goal_ - 1];
    if (best < 4 && s_.Roll(3) != 0) wantClear_ = true;
}

void Player::OnTitle() {
    Form1& f = s_.form();
    if (wantClear_) return s_.ClickControl(f.titleMenuItems[1], "titleMenuItems(1)");
    // Now and then the settings screen, for its own sake or to pick the level there.
    if ((f.best.bestT[5] != goal_ - 1 && s_.Roll(2) == 0) || s_.Roll(10) == 0)
        return s_.ClickControl(f.titleMenuItems[2], "titleMenuItems(2)");
    s_.ClickControl(f.titleMenuItems[0], "titleMenuItems(0)");
}

void Player::OnSettings() {
    Form1& f = s_.form();
    if (f.best.bestT[5] != goal_ - 1)
        return s_.ClickControl(f.settingsLabels[6 + goal_], "settingsLabels(" + std::to_string(6 + goal_) + ")");
    if (s_.Roll(4) == 0) {
        const int colour = 2 + s_.Roll(4);
        return s_.ClickControl(f.settingsLabels[colour], "settingsLabels(" + std::to_string(colour) + ")");
    }
    s_.ClickControl(f.settingsPanel, "settingsPanel");
}

void Player::OnPlay() {
    Form1& f = s_.form();
    const Game& g = f.play.game();
    const bool over = g.phase() == TurnPhase::Over;
    if (over) {
        if (!sawEnd_) {
            sawEnd_ = true;
            ++finished_;
            NextGoal();
        }
    } else {
        sawEnd_ = false;
    }
    if (over || g.level() != goal_) {
        planned_ = false;
        if (wantClear_) return s_.ClickControl(f.Label1[4], "Label1(4)");
        if (g.level() != goal_) return s_.ClickControl(f.Label1[3], "Label1(3)");
        return s_.ClickControl(f.Label1[2], "Label1(2)");
    }
    if (!planned_ && g.piecesOutOfPlay() == 0 && !f.clockTimer->isActive()) {
        planned_ = true;
        // Sometimes slower than the best, sometimes exactly as fast, mostly quicker.
        const int32_t best = f.best.bestT[g.level() - 1];
        const int r = best <= 60 ? s_.Roll(10) : 9;
        clockBudget_ = r < 2 ? best + s_.Roll(3) : r < 3 ? best : s_.Roll(std::max(1, std::min(best, 60)));
        clockBudget_ = std::max(0, clockBudget_);
    }
    // The time it means to take is spent before the last pair at the latest.
    const bool lastPair = g.pieceCount() - g.piecesOutOfPlay() <= 2;
    if (f.turnTimer->isActive()) {
        s_.Tick(0);
    } else if (clockBudget_ > 0 && f.clockTimer->isActive() && (lastPair || s_.Roll(3) == 0)) {
        --clockBudget_;
        s_.Tick(1);
    } else {
        ClickPiece();
    }
}

void Player::ClickPiece() {
    Form1& f = s_.form();
    const Game& g = f.play.game();
    std::vector<int> takers;
    for (int j = 0; j < g.pieceCount(); ++j)
        if (g.TakesClick(j)) takers.push_back(j);
    if (takers.empty()) return s_.Event("wait", [] {});
    int j = takers[s_.Roll(static_cast<int>(takers.size()))];
    const std::optional<int> waiting = g.waitingPiece();
    if (waiting && s_.Roll(100) < 85) {
        // The partner of the waiting piece, which this player remembers.
        for (int k = 0; k < g.pieceCount(); ++k)
            if (k != *waiting && g.TakesClick(k) && g.KindOf(k) == g.KindOf(*waiting)) j = k;
    }
    s_.ClickControl(f.pieceAreas[j], "pieceAreas");
}

}  // namespace hv::soak
