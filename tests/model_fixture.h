#pragma once
// What the window model's tests share: the real sheets, a screen that only writes down the steps
// it is run through, and a window model with no window around it, playing a game on a board of
// its own.

#include "model/window_model.h"
#include "play/play_controller.h"
#include "tests/real_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hv::test {

// A screen that only writes down the steps it is run through, standing in for one not under test.
class StepLog : public ScreenModel {
public:
    StepLog(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void Build() override { log_.push_back("build " + name_); }
    void Paint() override { log_.push_back("paint " + name_); }
    void Enter() override { log_.push_back("enter " + name_); }
    void Leave() override { log_.push_back("leave " + name_); }
    void PointerOnWall() override { log_.push_back("wall " + name_); }
    bool TakesKeys() const override { return false; }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

// The program around a window model, as the main window is, without a window: applying the
// settings repaints the screen and deals afresh; saves and the steps are written down.
class ModelHost : public WindowModel::Host, public RecordsSaver {
public:
    ModelHost() {
        for (int s = 0; s < kScreenCount; ++s) model.SetScreen(static_cast<Screen>(s), stepLogs[s == 2 ? 1 : s]);
    }
    ModelHost(const ModelHost&) = delete;
    ModelHost& operator=(const ModelHost&) = delete;

    const Sheets& sheets() const override { return RealSheets(); }
    const BestRecords& records() const override { return game.records(); }
    void ApplySettings() override {
        ++applied;
        log.push_back("apply settings");
        SaveRecords();
        model.ShowSettings();
        model.PaintScreen();
        NewGame(game.records().settings.level + 1);
    }
    void ScreenShown(Screen s) override { log.push_back("shown " + SpokenScreenName(s)); }
    PlayController& play() override { return game; }
    void NewGame(int level) override { game.NewGame(level); }
    void ShowGame() override {}
    void SaveRecords() override { ++saves; }
    void ReloadRecords() override {}

    // The middle of a control, in the window's pixels, and the pointer moved there (`dx` on).
    std::pair<int, int> Middle(const char* name) const {
        const Rect r = model.PlaceInWindow(model.Find(name));
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void MoveTo(const char* name, int dx = 0) {
        const auto [x, y] = Middle(name);
        model.PointerMove(x + dx, y, 0);
    }

    int applied = 0, saves = 0;
    std::vector<std::string> log;
    uint64_t clock = 0x5EED;
    Colour boardColour = kBoardColours[0];
    WindowModel model{*this};
    // The board made before the game that draws on it.
    bool boardMade_ = (model.board().Reset(kBoard.w, kBoard.h, kBoardColours[0]), true);
    PlayController game{model.board(), boardColour, RealSheets().pieces, Random(1), [this] { return clock; }, *this};
    // Play and NewBest share one, as in the program.
    StepLog stepLogs[kScreenCount] = {{log, "title"},    {log, "play"},       {log, "new best"},    {log, "chooser"},
                                      {log, "settings"}, {log, "best times"}, {log, "record entry"}};
};

}  // namespace hv::test
