/*
 * Keeps one set of table controls for two screens, created by whichever of them builds first.
 * Build makes the box and, for each level, a caption, a time and a holder as its children. Paint
 * redraws the wall, the box's background and the heading, and Fill copies the records into the row
 * texts. Build has to run before either, since both use the ids it stores.
 */
#include "model/best_time_table_model.h"

#include "gfx/core/drawing.h"
#include "model/window_model.h"
#include "records/best_store.h"

namespace hv {

namespace {

ControlData RowLabel(ControlId table, std::string name, const Rect& place, Colour fore, double points) {
    ControlData d;
    d.objectName = std::move(name);
    d.parent = table;
    d.place = place;
    d.look.font = {points, true, false};
    d.look.fore = fore;
    d.shown = true;  // with the table
    return d;
}

}  // namespace

void BestTimeTableModel::Build(const ScreenModel& screen) {
    // A set table_ marks the controls as made. The maker building again changes nothing; the other
    // screen is only added as one more that shows the box, and the rows go with their parent.
    if (table_ != kNoControl) {
        if (&screen != madeBy_) window_.AlsoShowWith(table_, screen);
        return;
    }
    madeBy_ = &screen;
    picture_ = Surface(kBestTimeTable.w, kBestTimeTable.h, kWallStartColour);
    ControlData table = PictureOnWall("bestTimeTable", kBestTimeTable, picture_);
    table.role = Role::Graphic;
    table_ = window_.AddControl(table, *this);
    for (int k = 0; k < kLevelCount; ++k) {
        const LevelWords& words = kLevels[k].words;
        const std::string stem = words.controlStem;
        // RowTop counts levels from 1 and k from 0: k = 0 gives RowTop(1) = 0, the table's top
        // edge.
        const int top = RowTop(k + 1);
        ControlData caption = RowLabel(table_, stem + "RowCaption", {0, top, 0, 0}, 0xC0FFFF, 12);
        caption.look.text = words.name;
        caption.look.autoSize = true;
        levelNames_[k] = window_.AddControl(caption, *this);
        times_[k] = window_.AddControl(
            RowLabel(table_, stem + "Time", {kRowTime.x, top, kRowTime.w, kRowTime.h}, 0xC0FFC0, 12), *this);
        holders_[k] = window_.AddControl(
            RowLabel(table_, stem + "Holder", {kRowHolder.x, top, kRowHolder.w, kRowHolder.h}, 0xFFFFC0, 11.25), *this);
    }
}

void BestTimeTableModel::Paint() {
    // The wall is painted before the copy, which takes the tiles lying under the table so that its
    // background continues the wall around it.
    window_.PaintWall();
    BackgroundCopy(picture_, window_.wall().wall(), kBestTimeTable.x, kBestTimeTable.y);
    // The picture is redrawn in place, so this count is what changes in the control's data.
    ++window_.ChangeControl(table_).look.pictureDrawn;
    // The heading "Best Time" from the title artwork, its OR pass only.
    const Rect& h = kBestTimeHeading;
    HeadingOverlay(window_.wall().surface(), kBestTimeHeadingX, kHeadingY, window_.sheets().titleArt, h.x, h.y, h.w,
                   h.h);
}

void BestTimeTableModel::Fill(const BestRecords& records) {
    for (int k = 0; k < kLevelCount; ++k) {
        const std::string seconds = std::to_string(records.bestOf(k).seconds);
        // Comparing first keeps a row whose text is the same from being handed to ChangeControl.
        if (window_.control(times_[k]).look.text != seconds) window_.ChangeControl(times_[k]).look.text = seconds;
        const std::string& holder = records.bestOf(k).holder;
        if (window_.control(holders_[k]).look.text != holder) window_.ChangeControl(holders_[k]).look.text = holder;
    }
}

ControlData WordButton(const PaintedWord& word, const char* name, const char* tip, const char* description) {
    ControlData d;
    d.objectName = name;
    d.layer = Layer::Wall;
    d.place = word.area();
    d.look.font = {12, true, false};
    d.look.fore = 0;
    d.tooltip = tip;
    d.role = Role::Button;
    d.name = word.cell.text;
    d.description = description;
    return d;
}

}  // namespace hv
