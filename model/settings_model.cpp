#include "model/settings_model.h"

#include "gfx/core/drawing.h"
#include "gfx/core/layout.h"
#include "model/grid_step.h"
#include "model/window_model.h"
#include "play/play_controller.h"

#include <algorithm>
#include <span>
#include <vector>

namespace hv {

namespace {
// The focus grid's rows: a colour and a level side by side in each, as far as the longer list
// goes, then the way back.
constexpr int kListRows = std::max(kColourCount, kLevelCount);
constexpr int kBackPlace = 2 * kListRows;  // the way back's place on the focus grid

// Whether a list has an entry at this place of the grid.
bool HasEntry(int at) { return at == kBackPlace || at / 2 < (at % 2 == 0 ? kColourCount : kLevelCount); }

constexpr Colour kHeadingColour = 0xC0FFFF;
constexpr TextFont kListFont{12, true};

// A text of the lists on the wall at (left, top), sized to the text.
ControlData WallText(const char* name, int left, int top, const char* text, Colour fore, const char* tip = "") {
    return TextOnWall(name, left, top, text, fore, kListFont, tip);
}

ControlData ListFrame(const char* name, const Rect& place) {
    ControlData d;
    d.objectName = name;
    d.layer = Layer::Wall;
    d.place = place;
    d.look.kind = LookKind::Rectangle;
    d.look.borderColour = 0xFFFFFF;
    d.look.dotted = true;
    d.passesPointer = true;  // a shape: the pointer over it is over the wall
    return d;
}

// A group a screen reader hears a list's entries in, named after the list.
ControlData ChoiceGroup(const char* name, const char* spokenName) {
    ControlData d;
    d.objectName = name;
    d.layer = Layer::Wall;
    d.look.kind = LookKind::Group;
    d.role = Role::Grouping;
    d.name = spokenName;
    return d;
}
}  // namespace

SettingsModel::SettingsModel(WindowModel& window)
    : window_(window),
      backPicture_(kSettingsBackButton.w, kSettingsBackButton.h, kWallStartColour) {}

void SettingsModel::Build() {
    struct Entry {
        const char* text;
        const char* tip;
        const char* nameStem;  // of the entry's object name, before "Option"
        const char* description;
    };
    // The entries of a list: texts in the list's colour, one under another.
    auto fill = [this](ChoiceListModel& list, int left, std::span<const Entry> entries) {
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const std::string name = std::string(entries[k].nameStem) + "Option";
            ControlData d = WallText(name.c_str(), left, kListFirstRowY + kListRowStep * static_cast<int>(k),
                                     entries[k].text, list.colour, entries[k].tip);
            d.description = entries[k].description;
            // A choice among the list's entries: a screen reader hears which one is stored.
            d.role = Role::RadioButton;
            d.choice = true;
            list.entries.push_back(window_.AddControl(d, *this));
        }
    };

    // Back to front.
    frames_[0] = window_.AddControl(ListFrame("colourListFrame", kColourListFrame), *this);
    ControlData colourHeading = WallText("colourListHeading", kColourListHeadingX, kListHeadingY, "Background Color",
                                         kHeadingColour, " 背景色 ");
    colourHeading.description = "The colour of the board and the wall";
    headings_[1] = window_.AddControl(colourHeading, *this);
    colours_.colour = kGreenItems;
    const Entry colours[kColourCount] = {{"Pink", " ピンク ", "pink", "A pink background"},
                                         {"Blue", " ブルー ", "blue", "A blue background"},
                                         {"Yellow", " イエロー ", "yellow", "A yellow background"},
                                         {"Gray", " グレー ", "gray", "A gray background"}};
    fill(colours_, kColourEntryX, colours);
    frames_[1] = window_.AddControl(ListFrame("levelListFrame", kLevelListFrame), *this);
    ControlData levelHeading = WallText("levelListHeading", 0, 0, "Game Level", kHeadingColour, " ゲームレベル ");
    levelHeading.place = kLevelListHeading;
    levelHeading.look.autoSize = false;
    levelHeading.look.centred = true;
    levelHeading.description = "The level of the next game";
    headings_[0] = window_.AddControl(levelHeading, *this);
    ControlData colourMarker = WallText("colourMarker", kColourMarkerX, kListFirstRowY, ">", kGreenItems);
    colourMarker.unspoken = true;  // the entry it marks reads as chosen
    colours_.marker = window_.AddControl(colourMarker, *this);
    levels_.colour = kYellowItems;
    std::vector<Entry> levels;
    for (const Level& level : kLevels) {
        const LevelWords& words = level.words;
        levels.push_back({words.name, words.tip, words.controlStem, words.optionDescription});
    }
    fill(levels_, kLevelEntryX, levels);
    ControlData levelMarker = WallText("levelOptionMarker", kLevelMarkerX, kListFirstRowY, ">", kYellowItems);
    levelMarker.unspoken = true;  // the entry it marks reads as chosen
    levels_.marker = window_.AddControl(levelMarker, *this);
    for (auto [list, name, spokenName] : {std::tuple{&colours_, "colourChoices", "Background Color"},
                                          std::tuple{&levels_, "levelOptionChoices", "Game Level"}}) {
        const ControlId group = window_.AddControl(ChoiceGroup(name, spokenName), *this);
        for (ControlId e : list->entries) window_.ChangeControl(e).group = group;
    }

    ControlData back = PictureOnWall("settingsBackButton", kSettingsBackButton, backPicture_);
    back.tooltip = " タイトル画面 ";
    back.role = Role::Button;
    back.name = kTitleCell.text;
    back.description = "Back to the title screen";
    backButton_ = window_.AddControl(back, *this);
}

void SettingsModel::PaintHeading() {
    // The settings word of the title artwork, ORed onto the wall.
    const Rect& h = kSettingsHeading;
    HeadingOverlay(window_.wall().surface(), kSettingsHeadingX, kHeadingY, window_.sheets().titleArt, h.x, h.y, h.w,
                   h.h);
}

void SettingsModel::CopyWallBehindBackButton() {
    BackgroundCopy(backPicture_, window_.wall().wall(), kSettingsBackButton.x, kSettingsBackButton.y);
}

void SettingsModel::PaintBackButton(Look look) {
    DrawWord(backPicture_, 0, 0, window_.sheets(), kTitleCell, look);
    ++window_.ChangeControl(backButton_).look.pictureDrawn;
}

void SettingsModel::Paint() {
    window_.PaintWall();
    PaintHeading();
    CopyWallBehindBackButton();
    PaintBackButton(Look::Normal);
}

void SettingsModel::ShowSettings(const BestRecords& records) {
    colours_.Mark(window_, records.settings.colour);
    levels_.Mark(window_, records.settings.level);
}

void SettingsModel::PointerMove(ControlId control, int, int, PointerButtons) {
    if (control == backButton_ || colours_.EntryOf(control) >= 0 || levels_.EntryOf(control) >= 0) Light(control);
}

void SettingsModel::ShowLit(ControlId control, bool lit) {
    if (control == backButton_) return PaintBackButton(lit ? Look::Hover : Look::Normal);
    if (const int k = colours_.EntryOf(control); k >= 0) return colours_.ShowLit(window_, k, lit);
    if (const int k = levels_.EntryOf(control); k >= 0) levels_.ShowLit(window_, k, lit);
}

void SettingsModel::Click(ControlId control) {
    if (control == backButton_) return ClickBack();
    if (const int k = colours_.EntryOf(control); k >= 0) return ClickColour(k);
    if (const int k = levels_.EntryOf(control); k >= 0) ClickLevel(k);
}

void SettingsModel::ClickColour(int k) {
    colours_.Mark(window_, k);
    window_.host().play().records().settings.colour = k;
    // Saves, repaints the wall in the new colour and deals afresh; the heading and the back
    // button are drawn over the new tiles.
    window_.host().ApplySettings();
    CopyWallBehindBackButton();
    PaintBackButton(Look::Normal);
    PaintHeading();
}

void SettingsModel::ClickLevel(int k) {
    // Only stored: the next ApplySettings makes it the level and saves it.
    levels_.Mark(window_, k);
    window_.host().play().records().settings.level = k;
}

void SettingsModel::ClickBack() { window_.GoTo(Screen::Title); }

int SettingsModel::FirstFocus() const { return window_.records().settings.colour * 2; }

int SettingsModel::MoveFocus(int at, Key arrow) const {
    // Up from the way back goes to the last colour.
    if (at == kBackPlace) return arrow == Key::Up ? 2 * (kColourCount - 1) : kBackPlace;
    const int next = std::min(StepOnGrid(at, arrow, kListRows + 1, 2), kBackPlace);
    return HasEntry(next) ? next : at;
}

void SettingsModel::ShowFocus(int at) { Light(FocusedControl(at)); }

void SettingsModel::Light(ControlId control) {
    // An entry lit takes back the other lit entry of either list; the way back stays lit beside
    // one, until the bare wall.
    using Group = WindowModel::LitGroup;
    if (control == backButton_)  // a picture of the wall behind it, painted with the screen
        window_.Light(control, WindowModel::LitLook::OnWall);
    else
        window_.Light(control, WindowModel::LitLook::OfControl, Group::Screen);
}

ControlId SettingsModel::FocusedControl(int at) const {
    if (at == kBackPlace) return backButton_;
    return (at % 2 == 0 ? colours_ : levels_).entries[static_cast<std::size_t>(at / 2)];
}

void SettingsModel::PressFocus(int at) {
    if (at == kBackPlace)
        ClickBack();
    else if (at % 2 == 0)
        ClickColour(at / 2);
    else
        ClickLevel(at / 2);
}

}  // namespace hv
