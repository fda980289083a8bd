#pragma once
// A player who knows every face: aims at a level, gets there through the menus, finishes the
// game with few mistakes, waits for the clock as it likes, enters a name after a new best and
// clears the table when its times are too good to beat. One step is one event.

namespace hv::soak {

class Soak;

class Player {
public:
    explicit Player(Soak& soak) : s_(soak) {}
    void Step();
    // Games this player saw to their end.
    long finished() const { return finished_; }

private:
    void OnTitle();
    void OnPlay();
    void OnSettings();
    void NextGoal();
    void ClickPiece();

    Soak& s_;
    int goal_ = 1;  // the level it wants to finish next
    bool wantClear_ = false;
    bool sawEnd_ = false;   // the finished board has been seen
    bool planned_ = false;  // the clock budget of this game is set
    int clockBudget_ = 0;   // seconds it lets pass in this game
    int typing_ = 0;        // keys still to type in record entry
    long finished_ = 0;
};

}  // namespace hv::soak
