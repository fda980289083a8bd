#pragma once
// The window model as the page runs it: the host that hands the model its sheets, records and
// game, and the window's picture made from the model's frame, wall and controls, as the desktop
// window shows them.

#include "model/about_model.h"
#include "model/best_time_model.h"
#include "model/best_time_table_model.h"
#include "model/board_model.h"
#include "model/level_chooser_model.h"
#include "model/play_model.h"
#include "model/record_entry_model.h"
#include "model/settings_model.h"
#include "model/title_model.h"
#include "model/window_model.h"
#include "play/play_controller.h"
#include "play/timer_orders.h"
#include "web/program_picture.h"

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace hv {

// The time panel's captions and two numbers, the clock's and the best time's seconds, as text
// controls of the frame, which the page draws in its font: the desktop shows them as labels of
// the panel's own.
class TimePanelNumbers final : public ControlOwner {
public:
    void Make(WindowModel& window);
    // The seconds shown, where the current screen shows the time panel.
    void Show(WindowModel& window, bool shown, int32_t clock, int32_t best);

private:
    std::array<ControlId, 2> captions_{kNoControl, kNoControl}, numbers_{kNoControl, kNoControl};
};

// Draws what a control's look holds other than font text (a text's background and border, the
// program picture, a rectangle) at `at` on `surface`.
void DrawLook(Surface& surface, const Rect& at, const ControlLook& look, const ProgramPicture& icon);

// The version-information window as the page shows it inside itself: the model and its picture.
class PageAboutWindow {
public:
    PageAboutWindow(AboutModel::BuildTexts texts, const ProgramPicture& icon) : model_(std::move(texts)), icon_(icon) {}
    AboutModel& model() { return model_; }
    // Whether the page's script draws control `id`'s text in a font over the picture.
    bool PageDrawsText(ControlId id) const;
    // The window at factor 1, wherever no font draws text.
    const Surface& Paint();

private:
    AboutModel model_;
    const ProgramPicture& icon_;
    Surface picture_;
};

class PageWindow final : public WindowModel::Host, public RecordsSaver {
public:
    // Opens on the title screen with `records` as the page read them; `seed` starts the deals.
    // `reloadRecords` merges what storage holds now into the records it is given.
    PageWindow(const Sheets& sheets, const ProgramPicture& icon, const BestRecords& records, uint64_t seed,
               std::function<void(BestRecords&)> reloadRecords);
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;

    WindowModel& model() { return model_; }
    const WindowModel& model() const { return model_; }
    RecordEntryModel& recordEntry() { return recordEntry_; }
    const RecordEntryModel& recordEntry() const { return recordEntry_; }
    // The records another tab stored take the place of these.
    void TakeRecords(const BestRecords& records);
    // The records a save merged with another tab's: the times and names it kept, this tab's
    // settings.
    void TakeMerged(const BestRecords& records);
    // Whether the records changed since this was last asked: the page then stores them.
    bool TakeSaveWanted();

    // The board's parts in the order a screen reader walks them, as the desktop's board holds
    // them; none while the current screen does not show the board.
    std::vector<ControlId> BoardReadingOrder() const;

    // The window as the desktop shows it at factor 1, wherever no font draws text.
    const Surface& Paint();
    // Whether the page's script draws control `id`'s text in a font over that picture, rather
    // than the picture holding it (the caption's texts come from their sheet).
    bool PageDrawsText(ControlId id) const;

    // WindowModel::Host
    const Sheets& sheets() const override { return sheets_; }
    const BestRecords& records() const override { return play_.records(); }
    void ApplySettings() override;
    void ScreenShown(Screen screen) override;
    PlayController& play() override { return play_; }
    void NewGame(int level) override;
    void ShowGame() override;
    // The game's orders to its timers since last asked, merged: the page's script applies them
    // to the browser's timers and hands each timeout to the model's Tick.
    TimerOrders TakeTimerOrders() { return std::exchange(timerOrders_, TimerOrders{}); }

    // Host and RecordsSaver
    void SaveRecords() override { saveWanted_ = true; }
    void ReloadRecords() override { reloadRecords_(play_.records()); }

private:
    void DrawControl(ControlId id);

    const Sheets& sheets_;
    const ProgramPicture& icon_;
    Surface board_;
    Colour boardBackground_;
    PlayController play_;
    WindowModel model_;
    TitleModel title_;
    SettingsModel settings_;
    BestTimeTableModel bestTimeTable_;
    BestTimeModel bestTimes_;
    RecordEntryModel recordEntry_;
    BoardModel boardParts_;
    PlayModel playScreen_;
    LevelChooserModel levelChooser_;
    TimePanelNumbers timePanelNumbers_;
    Surface window_;
    TimerOrders timerOrders_;
    bool saveWanted_ = false;
    // A game was dealt since the play screen's words last followed it: they start afresh.
    bool dealt_ = true;
    std::function<void(BestRecords&)> reloadRecords_;
};

}  // namespace hv
