#pragma once
// The program around a window model for tests whose screens play no game: empty sheets and
// records, nothing to apply or save; asking for the game ends the test program.

#include "model/window_model.h"
#include "records/best_store.h"

#include <cstdlib>

namespace hv::test {

class GamelessHost : public WindowModel::Host {
public:
    const Sheets& sheets() const override { return sheets_; }
    const BestRecords& records() const override { return records_; }
    void ApplySettings() override {}
    void ScreenShown(Screen) override {}
    PlayController& play() override { std::abort(); }
    void NewGame(int) override {}
    void ShowGame() override {}
    void SaveRecords() override {}

protected:
    Sheets sheets_;
    BestRecords records_;
};

}  // namespace hv::test
