#include "web/page_window.h"

#include "gfx/core/layout.h"
#include "model/caption_model.h"

#include <algorithm>

namespace hv {

namespace {

// The clock the deals are reseeded from: the page's own count, as no reading of the time is
// needed for a shuffle to vary.
Clock DealClock() {
    return [count = uint64_t{0}]() mutable { return ++count; };
}

// Where a text control's picture lies in caption.png, for the caption's title and buttons in
// each of their looks: the desktop shows those texts from that sheet too.
std::optional<Rect> CaptionSheetCell(const ControlData& d) {
    const ControlData title = CaptionModel::TitleData();
    if (d.objectName == title.objectName && d.look == title.look) return Rect{0, 0, kCaptionTitle.w, kCaptionTitle.h};
    using Look = CaptionModel::ButtonLook;
    for (int column = 0; column < 4; ++column) {
        const CaptionModel::Button button = CaptionModel::kButtonsInSheet[column];
        for (int row = 0; row < 3; ++row) {
            const ControlData look = CaptionModel::ButtonData(button, static_cast<Look>(row));
            if (d.objectName == look.objectName && d.look == look.look)
                return Rect{column * kCaptionButtonSize, kCaptionTitle.h + row * kCaptionButtonSize, kCaptionButtonSize,
                            kCaptionButtonSize};
        }
    }
    return std::nullopt;
}

// A one-pixel dotted outline as the desktop's pen draws it: a dot, then two pixels bare, along
// the edge from the top left corner clockwise and back, the corner itself a dot.
void DrawDottedOutline(Surface& surface, const Rect& at, Colour colour) {
    const int right = at.x + at.w - 1, bottom = at.y + at.h - 1;
    const Pixel pixel = ToPixel(colour);
    int along = 0;
    const auto dot = [&](int x, int y) {
        if (along++ % 3 == 0 && x >= 0 && y >= 0 && x < surface.width() && y < surface.height())
            surface.row(y)[x] = pixel;
    };
    for (int x = at.x; x < right; ++x) dot(x, at.y);
    for (int y = at.y; y < bottom; ++y) dot(right, y);
    for (int x = right; x > at.x; --x) dot(x, bottom);
    for (int y = bottom; y > at.y; --y) dot(at.x, y);
}

// A rounded rectangle as the desktop's pen and brush draw it smoothed: the fill inside the
// outline's middle line, the outline of the look's width over it, corners a quarter of the shorter
// side round; each pixel blended by how much of it each covers, counted on a grid of samples.
void DrawRoundedRectangle(Surface& surface, const Rect& at, const ControlLook& look) {
    const double half = look.borderWidth / 2.0;
    const double left = at.x + half, top = at.y + half, right = at.x + at.w - half, bottom = at.y + at.h - half;
    const double radius = std::min(right - left, bottom - top) / 4.0;
    // How far (x, y) lies inside the rounded rectangle grown by `grow` (negative: outside).
    const auto inside = [&](double x, double y, double grow) {
        const double l = left - grow, t = top - grow, r = right + grow, b = bottom + grow, rad = radius + grow;
        if (x < l || x > r || y < t || y > b) return false;
        const double cx = std::clamp(x, l + rad, r - rad), cy = std::clamp(y, t + rad, b - rad);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad;
    };
    constexpr int kSamples = 16;
    for (int y = at.y; y < at.y + at.h; ++y)
        for (int x = at.x; x < at.x + at.w; ++x) {
            if (x < 0 || y < 0 || x >= surface.width() || y >= surface.height()) continue;
            int filled = 0, stroked = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double px = x + (sx + 0.5) / kSamples, py = y + (sy + 0.5) / kSamples;
                    filled += inside(px, py, 0);
                    stroked += inside(px, py, half) && !inside(px, py, -half);
                }
            const auto blend = [](Pixel under, Colour over, int covered) {
                const Pixel top = ToPixel(over);
                Pixel out = 0xFF000000u;
                for (const int shift : {0, 8, 16}) {
                    const int a = (under >> shift) & 0xFF, b = (top >> shift) & 0xFF;
                    out |= static_cast<Pixel>(
                               (a * (kSamples * kSamples - covered) + b * covered + kSamples * kSamples / 2) /
                               (kSamples * kSamples))
                           << shift;
                }
                return out;
            };
            Pixel p = surface.pixel(x, y);
            if (look.fill) p = blend(p, *look.fill, filled);
            if (look.borderWidth > 0) p = blend(p, look.borderColour, stroked);
            surface.setPixel(x, y, p);
        }
}

}  // namespace

PageWindow::PageWindow(const Sheets& sheets, const ProgramPicture& icon, const BestRecords& records, uint64_t seed,
                       std::function<void(BestRecords&)> reloadRecords)
    : sheets_(sheets),
      icon_(icon),
      board_(kBoard.w, kBoard.h),
      boardBackground_(kBoardColours[records.settings.colour]),
      play_(board_, boardBackground_, sheets.pieces, Random(seed), DealClock(), *this),
      model_(*this),
      title_(model_),
      settings_(model_),
      bestTimeTable_(model_),
      bestTimes_(model_, bestTimeTable_),
      recordEntry_(model_, bestTimeTable_),
      boardParts_(model_),
      playScreen_(model_, boardParts_),
      levelChooser_(model_, boardParts_),
      reloadRecords_(std::move(reloadRecords)) {
    play_.records() = records;
    model_.SetScreen(Screen::Title, title_);
    model_.SetScreen(Screen::Settings, settings_);
    model_.SetScreen(Screen::BestTime, bestTimes_);
    model_.SetScreen(Screen::Play, playScreen_);
    model_.SetScreen(Screen::NewBest, playScreen_);  // the announcement is shown over the play screen
    model_.SetScreen(Screen::LevelChooser, levelChooser_);
    model_.SetScreen(Screen::RecordEntry, recordEntry_);
    timePanelNumbers_.Make(model_);
    // As the desktop starts: a game dealt at the stored level before the first input.
    play_.NewGame(records.settings.level + 1);
    model_.GoTo(Screen::Title);
}

void PageWindow::TakeRecords(const BestRecords& records) {
    play_.records() = records;
    boardBackground_ = kBoardColours[records.settings.colour];
    model_.ShowSettings();
    model_.PaintScreen();
}

void PageWindow::TakeMerged(const BestRecords& records) {
    play_.records() = records;
    model_.ShowSettings();
}

bool PageWindow::TakeSaveWanted() { return std::exchange(saveWanted_, false); }

void PageWindow::ApplySettings() {
    SaveRecords();
    boardBackground_ = kBoardColours[play_.records().settings.colour];
    model_.PaintScreen();
    model_.ShowSettings();
    play_.NewGame(play_.records().settings.level + 1);
    dealt_ = true;
    ShowGame();
}

void PageWindow::ScreenShown(Screen screen) {
    // The renderer draws the board only while a screen shows it; it draws it whole as it comes.
    play_.setBoardOnScreen(model_.screen(screen).ShowsBoard());
    const Game& game = play_.game();
    timePanelNumbers_.Show(model_, model_.screen(screen).ShowsTimePanel(), game.elapsedSeconds(), game.bestSeconds());
}

void PageWindow::NewGame(int level) {
    // Against the best in storage, which another tab may have bettered; as the desktop deals:
    // the screen painted first, then the game over it.
    ReloadRecords();
    model_.PaintScreen();
    play_.NewGame(level);
    dealt_ = true;
    ShowGame();
}

void PageWindow::ShowGame() {
    const Game& game = play_.game();
    // What the game did, in the words the desktop hands its screen reader: a face turned, a pair,
    // the wrong pair going back, the new best.
    const std::string words = playScreen_.SpokenChanges(game, std::exchange(dealt_, false));
    playScreen_.FollowAnnouncement(play_.announcingNewBest());
    // The page applies the orders with the browser's timers, which it asks for after each input.
    const TimerOrders orders = play_.TakeTimerOrders();
    for (std::size_t t = 0; t < orders.orders.size(); ++t)
        timerOrders_.orders[t] = Then(timerOrders_.orders[t], orders.orders[t]);
    if (boardParts_.PartsMade()) boardParts_.Show(game);
    timePanelNumbers_.Show(model_, model_.screen(model_.current()).ShowsTimePanel(), game.elapsedSeconds(),
                           game.bestSeconds());
    play_.BoardShown();
    // Said after the screen that the game's end opens, as on the desktop.
    if (!words.empty()) model_.Say(words);
}

std::vector<ControlId> PageWindow::BoardReadingOrder() const {
    if (!model_.screen(model_.current()).ShowsBoard()) return {};
    return boardParts_.ReadingOrder(play_.game());
}

const Surface& PageWindow::Paint() {
    window_.Reset(kWindowWidth, kWindowHeight, 0x000000);
    // The frame's controls, then the wall over them (it covers the caption bar's last row, as
    // on the desktop), then what lies on the wall; each part back to front.
    for (ControlId id = 0; id < model_.controlCount(); ++id)
        if (model_.control(id).layer == Layer::Window && model_.control(id).parent == kNoControl) DrawControl(id);
    Blt(window_, kWall.x, kWall.y, kWall.w, kWall.h, model_.wall().wall(), 0, 0, Rop::Copy);
    if (model_.screen(model_.current()).ShowsTimePanel())
        Blt(window_, kWall.x + kTimePanel.x, kWall.y + kTimePanel.y, kTimePanel.w, kTimePanel.h,
            model_.wall().timePanel(), 0, 0, Rop::Copy);
    for (ControlId id = 0; id < model_.controlCount(); ++id)
        if (model_.control(id).layer == Layer::Wall || model_.control(id).parent != kNoControl) DrawControl(id);
    // The board lies in front of the wall, its parts (the focus ring, the messages) on it.
    if (model_.screen(model_.current()).ShowsBoard()) {
        Blt(window_, kBoard.x, kBoard.y, kBoard.w, kBoard.h, board_, 0, 0, Rop::Copy);
        for (ControlId id = 0; id < model_.controlCount(); ++id)
            if (model_.control(id).layer == Layer::Board && model_.control(id).parent == kNoControl) DrawControl(id);
    }
    return window_;
}

bool PageWindow::PageDrawsText(ControlId id) const {
    const ControlData& d = model_.control(id);
    return d.look.kind == LookKind::Text && !d.look.text.empty() && !CaptionSheetCell(d);
}

void PageWindow::DrawControl(ControlId id) {
    const ControlData& d = model_.control(id);
    if (!model_.Showing(id)) return;
    const Rect at = model_.PlaceInWindow(id);
    if (d.look.kind == LookKind::Text)
        if (const std::optional<Rect> cell = CaptionSheetCell(d)) {
            Blt(window_, at.x, at.y, cell->w, cell->h, sheets_.captionTexts, cell->x, cell->y, Rop::Copy);
            return;
        }
    DrawLook(window_, at, d.look, icon_);
}

void TimePanelNumbers::Make(WindowModel& window) {
    // The captions only repeat the names of the times below them: a screen reader skips them.
    const Rect captionPlaces[2] = {kClockCaption, kBestTimeCaption};
    const Colour captionFores[2] = {0xC0FFFF, 0xFFFFC0};
    const char* captionNames[2] = {"timeCaption", "bestTimeCaption"};
    const char* captionTexts[2] = {"Time", "Best Time"};
    for (int i = 0; i < 2; ++i) {
        ControlData d;
        d.objectName = captionNames[i];
        d.layer = Layer::Wall;
        d.place = {kTimePanel.x + captionPlaces[i].x, kTimePanel.y + captionPlaces[i].y, captionPlaces[i].w,
                   captionPlaces[i].h};
        d.look.text = captionTexts[i];
        d.look.font = {9.75, true, false};
        d.look.fore = captionFores[i];
        d.look.centred = true;
        d.shown = false;
        d.unspoken = true;
        d.passesPointer = true;
        captions_[i] = window.AddFrameControl(std::move(d), *this);
    }
    const Rect places[2] = {kClockNumber, kBestTimeNumber};
    const Colour fores[2] = {0x008080, 0x808000}, backs[2] = {0xC0FFFF, 0xFFFFC0};
    const char* names[2] = {"clockLabel", "bestTimeLabel"};
    for (int i = 0; i < 2; ++i) {
        ControlData d;
        d.objectName = names[i];
        d.layer = Layer::Wall;
        d.place = {kTimePanel.x + places[i].x, kTimePanel.y + places[i].y, places[i].w, places[i].h};
        d.look.font = {15.75, true, false};
        d.look.fore = fores[i];
        d.look.back = backs[i];
        d.look.centred = true;
        d.role = Role::StatusBar;
        d.shown = false;
        d.passesPointer = true;
        numbers_[i] = window.AddFrameControl(std::move(d), *this);
    }
}

void TimePanelNumbers::Show(WindowModel& window, bool shown, int32_t clock, int32_t best) {
    const int32_t seconds[2] = {clock, best};
    const char* captions[2] = {"Time", "Best Time"};
    for (int i = 0; i < 2; ++i) {
        if (window.control(captions_[i]).shown != shown) window.ChangeControl(captions_[i]).shown = shown;
        const ControlData& now = window.control(numbers_[i]);
        const std::string text = std::to_string(seconds[i]);
        // Named with its seconds, as the desktop's status bar reads out both times.
        const std::string name = std::string(captions[i]) + ": " + text + (seconds[i] == 1 ? " second" : " seconds");
        if (now.shown != shown) window.ChangeControl(numbers_[i]).shown = shown;
        if (now.look.text != text) window.ChangeControl(numbers_[i]).look.text = text;
        if (now.name != name) window.ChangeControl(numbers_[i]).name = name;
    }
}

bool PageAboutWindow::PageDrawsText(ControlId id) const {
    const ControlData& d = model_.control(id);
    return d.look.kind == LookKind::Text && !d.look.text.empty();
}

const Surface& PageAboutWindow::Paint() {
    picture_.Reset(AboutModel::kWidth, AboutModel::kHeight, AboutModel::kWindowColour);
    for (ControlId id = 0; id < model_.controlCount(); ++id)
        if (model_.control(id).shown) DrawLook(picture_, model_.control(id).place, model_.control(id).look, icon_);
    return picture_;
}

void DrawLook(Surface& surface, const Rect& at, const ControlLook& look, const ProgramPicture& icon) {
    const auto outline = [&](int w, Colour colour) {
        FillRect(surface, at.x, at.y, at.w, w, colour);
        FillRect(surface, at.x, at.y + at.h - w, at.w, w, colour);
        FillRect(surface, at.x, at.y + w, w, at.h - 2 * w, colour);
        FillRect(surface, at.x + at.w - w, at.y + w, w, at.h - 2 * w, colour);
    };
    switch (look.kind) {
        case LookKind::Text:
            // The text itself is the font's, which the page draws over the window.
            if (look.back) FillRect(surface, at.x, at.y, at.w, at.h, *look.back);
            if (look.border) outline(1, 0x000000);
            break;
        case LookKind::Icon:
            // The caption's picture is the halved one; a place of the picture's size shows it whole.
            if (at.w == icon.pixels.width() && at.h == icon.pixels.height())
                DrawWholeProgramPicture(surface, icon, at.x, at.y);
            else
                DrawProgramPicture(surface, icon, at.x, at.y);
            break;
        case LookKind::Picture:
            if (look.picture) Blt(surface, at.x, at.y, at.w, at.h, *look.picture, 0, 0, Rop::Copy);
            break;
        case LookKind::Rectangle: {
            const int w = look.borderWidth;
            if (look.back) FillRect(surface, at.x, at.y, at.w, at.h, *look.back);
            if (look.rounded) {
                DrawRoundedRectangle(surface, at, look);
            } else if (look.dotted && w == 1) {
                if (look.fill) FillRect(surface, at.x + 1, at.y + 1, at.w - 2, at.h - 2, *look.fill);
                DrawDottedOutline(surface, at, look.borderColour);
            } else {
                if (look.fill) FillRect(surface, at.x + w, at.y + w, at.w - 2 * w, at.h - 2 * w, *look.fill);
                if (w > 0) outline(w, look.borderColour);
            }
            break;
        }
        case LookKind::FocusRing:
            // A one-pixel black ring one pixel inside the piece's square, as on the desktop.
            FillRect(surface, at.x + 1, at.y + 1, 30, 1, 0x000000);
            FillRect(surface, at.x + 1, at.y + 30, 30, 1, 0x000000);
            FillRect(surface, at.x + 1, at.y + 1, 1, 30, 0x000000);
            FillRect(surface, at.x + 30, at.y + 1, 1, 30, 0x000000);
            break;
        case LookKind::Area:
        case LookKind::Group: break;
    }
}

}  // namespace hv
