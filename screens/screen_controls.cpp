// Which controls each screen shows, and the one call that moves the window from screen to screen.
#include "gfx/ui/form1.h"

#include <algorithm>

namespace hv {

namespace {
constexpr int IndexOf(Screen screen) { return static_cast<int>(screen); }
}  // namespace

void Form1::ListScreenControls() {
    auto controls = [this](Screen screen) -> std::vector<QWidget*>& { return screenControls_[IndexOf(screen)]; };
    controls(Screen::Title).assign(titleMenuItems.begin(), titleMenuItems.end());
    controls(Screen::Play) = {board, timePanel};
    for (int i = kFirstGameWord; i < kFirstLevelEntry; ++i) controls(Screen::Play).push_back(Label1[i]);
    controls(Screen::NewBest) = controls(Screen::Play);
    controls(Screen::LevelChooser) = {board};
    for (int i = kFirstLevelEntry; i <= kLevelMarker; ++i) controls(Screen::LevelChooser).push_back(Label1[i]);
    std::vector<QWidget*>& settings = controls(Screen::Settings);
    settings.assign(settingsLabels.begin(), settingsLabels.end());
    settings.insert(settings.end(), settingsFrames.begin(), settingsFrames.end());
    settings.push_back(settingsPanel);
    controls(Screen::BestTime) = {bestTimeTable, bestTimeLabels[kClearButton], bestTimeLabels[kTableTitleButton]};
    // Record entry also shows the name box, which is made the first time it is needed.
    controls(Screen::RecordEntry) = {bestTimeTable, bestTimeLabels[kOkButton]};
}

void Form1::ShowScreen(Screen screen) {
    screen_ = screen;
    const std::vector<QWidget*>& shown = screenControls_[IndexOf(screen)];
    const auto isShown = [&shown](QWidget* w) { return std::find(shown.begin(), shown.end(), w) != shown.end(); };
    // Hidden before the table that holds it, so that the keyboard focus leaves the box itself.
    if (screen != Screen::RecordEntry && nameBox.made()) nameBox->hide();
    for (const std::vector<QWidget*>& controls : screenControls_)
        for (QWidget* w : controls)
            if (!isShown(w)) w->hide();
    for (QWidget* w : shown) w->show();
    if (screen == Screen::RecordEntry) nameBox->show();
    // The level chooser keeps the board in view but lets it take no clicks.
    board->setEnabled(screen != Screen::LevelChooser);
}

}  // namespace hv
