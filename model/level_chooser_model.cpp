#include "model/level_chooser_model.h"

#include "gfx/core/layout.h"
#include "model/grid_step.h"
#include "model/window_model.h"
#include "play/play_controller.h"

namespace hv {

namespace {

ControlData ListText(const char* objectName, int x, int y, const char* text) {
    ControlData d;
    d.objectName = objectName;
    d.layer = Layer::Wall;
    d.place = {x, y, 0, 0};
    d.look.text = text;
    d.look.fore = kGreenItems;
    d.look.autoSize = true;
    return d;
}

}  // namespace

void LevelChooserModel::Build() {
    board_.MakeParts();
    for (int k = 0; k < kLevelCount; ++k) {
        const LevelWords& words = kLevels[k].words;
        const std::string objectName = std::string(words.controlStem) + "Entry";
        ControlData d =
            ListText(objectName.c_str(), kChooserEntryX, kChooserFirstRowY + kChooserRowStep * k, words.name);
        d.tooltip = words.tip;
        d.description = words.entryDescription;
        // A choice among the levels: a screen reader hears which one is stored.
        d.role = Role::RadioButton;
        d.choice = true;
        entries_[k] = window_.AddControl(d, *this);
    }
    ControlData group;
    group.objectName = "levelChoices";
    group.layer = Layer::Wall;
    group.look.kind = LookKind::Group;
    group.role = Role::Grouping;
    group.name = "Game Level";
    const ControlId groupId = window_.AddControl(group, *this);
    for (ControlId e : entries_) window_.ChangeControl(e).group = groupId;
    ControlData marker = ListText("levelMarker", kChooserMarkerX, kChooserFirstRowY, ">");
    marker.unspoken = true;  // the entry it marks reads as chosen
    marker_ = window_.AddControl(marker, *this);
}

void LevelChooserModel::ShowSettings(const BestRecords& records) { Mark(records.settings.level); }

int LevelChooserModel::LevelOf(ControlId control) const {
    for (int k = 0; k < kLevelCount; ++k)
        if (entries_[k] == control) return k;
    return -1;
}

void LevelChooserModel::PointerMove(ControlId control, int, int, PointerButtons) {
    if (const int k = LevelOf(control); k >= 0) Hover(k);
}

void LevelChooserModel::Click(ControlId control) {
    if (const int k = LevelOf(control); k >= 0) Choose(k);
}

void LevelChooserModel::SetFore(ControlId control, Colour colour) {
    if (window_.control(control).look.fore != colour) window_.ChangeControl(control).look.fore = colour;
}

void LevelChooserModel::AllNormal() {
    for (ControlId e : entries_) SetFore(e, kGreenItems);
    SetFore(marker_, kGreenItems);
}

void LevelChooserModel::Hover(int level) {
    for (int k = 0; k < kLevelCount; ++k) SetFore(entries_[k], k == level ? kHoverColour : kGreenItems);
    const bool markerOnRow = window_.control(marker_).place.y == window_.control(entries_[level]).place.y;
    SetFore(marker_, markerOnRow ? kHoverColour : kGreenItems);
}

void LevelChooserModel::Unlight() {
    for (ControlId e : entries_)
        if (window_.control(e).look.fore == kHoverColour) SetFore(e, kGreenItems);
    if (window_.control(marker_).look.fore == kHoverColour) SetFore(marker_, kGreenItems);
}

void LevelChooserModel::Mark(int level) {
    const int rowY = window_.control(entries_[level]).place.y;
    if (window_.control(marker_).place.y != rowY) window_.ChangeControl(marker_).place.y = rowY;
    if (marked_ == level) return;
    if (marked_ >= 0) window_.ChangeControl(entries_[marked_]).chosen = false;
    marked_ = level;
    window_.ChangeControl(entries_[level]).chosen = true;
}

void LevelChooserModel::Choose(int level) {
    Mark(level);
    AllNormal();
    window_.GoTo(Screen::Play);
    window_.host().play().records().settings.level = level;
    window_.host().ApplySettings();
    window_.PaintScreen();
}

int LevelChooserModel::FirstFocus() const { return window_.records().settings.level; }

int LevelChooserModel::MoveFocus(int at, Key arrow) const { return StepOnGrid(at, arrow, kLevelCount, 1); }

void LevelChooserModel::PressKey(Key) {
    AllNormal();
    window_.GoTo(Screen::Play);
    window_.PaintScreen();
}

}  // namespace hv
