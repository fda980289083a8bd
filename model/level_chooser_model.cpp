/*
 * Lists the levels and turns the choice of one into a stored setting and a return to the play
 * screen. One number serves throughout: an entry's index is its place in kLevels, the level in the
 * settings and the keyboard's focus position. A click and a key press on the focus both end in
 * Choose, while Escape leaves through PressKey.
 */
#include "model/level_chooser_model.h"

#include "gfx/core/layout.h"
#include "model/grid_step.h"
#include "model/window_model.h"
#include "play/play_controller.h"

namespace hv {

namespace {

ControlData ListText(const char* objectName, int x, int y, const char* text) {
    return TextOnWall(objectName, x, y, text, kGreenItems);
}

}  // namespace

void LevelChooserModel::Build() {
    board_.MakeParts();
    levels_.colour = kGreenItems;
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
        // Added in level order, so that EntryOf gives the level itself.
        levels_.entries.push_back(window_.AddControl(d, *this));
    }
    ControlData group;
    group.objectName = "levelChoices";
    group.layer = Layer::Wall;
    group.look.kind = LookKind::Group;
    group.role = Role::Grouping;
    group.name = "Game Level";
    const ControlId groupId = window_.AddControl(group, *this);
    // The group's id is known only once it is added, after the entries, so they are given it in a
    // second pass.
    for (ControlId e : levels_.entries) window_.ChangeControl(e).group = groupId;
    // Starts on the first row; Mark moves it to the stored level's.
    ControlData marker = ListText("levelMarker", kChooserMarkerX, kChooserFirstRowY, ">");
    marker.unspoken = true;  // the entry it marks reads as chosen
    levels_.marker = window_.AddControl(marker, *this);
}

// The stored level must be a valid entry, as Mark indexes with it unchecked.
void LevelChooserModel::ShowSettings(const BestRecords& records) { levels_.Mark(window_, records.settings.level); }

void LevelChooserModel::PointerMove(ControlId control, int, int, PointerButtons) {
    if (levels_.EntryOf(control) >= 0) ShowFocus(levels_.EntryOf(control));
}

// Pointer and keyboard light an entry alike through here.
void LevelChooserModel::ShowFocus(int at) {
    window_.Light(levels_.entries[static_cast<std::size_t>(at)], WindowModel::LitLook::OfControl,
                  WindowModel::LitGroup::Screen);
}

void LevelChooserModel::ShowLit(ControlId control, bool lit) {
    if (const int k = levels_.EntryOf(control); k >= 0) levels_.ShowLit(window_, k, lit);
}

void LevelChooserModel::Click(ControlId control) {
    if (const int k = levels_.EntryOf(control); k >= 0) Choose(k);
}

// The level is written to the records before ApplySettings is called, and the screen is painted
// last, when both screen and settings are the new ones.
void LevelChooserModel::Choose(int level) {
    levels_.Mark(window_, level);
    Unlight();
    window_.GoTo(Screen::Play);
    window_.host().play().records().settings.level = level;
    window_.host().ApplySettings();
    window_.PaintScreen();
}

void LevelChooserModel::Unlight() {
    for (ControlId e : levels_.entries) window_.Unlight(e);
}

int LevelChooserModel::FirstFocus() const { return window_.records().settings.level; }

// With a single column Left and Right change nothing, and Up from entry 0 stays at 0.
int LevelChooserModel::MoveFocus(int at, Key arrow) const { return StepOnGrid(at, arrow, kLevelCount, 1); }

// The key needs no test, since HasKey accepts Escape alone.
void LevelChooserModel::PressKey(Key) {
    Unlight();
    window_.GoTo(Screen::Play);
    window_.PaintScreen();
}

}  // namespace hv
