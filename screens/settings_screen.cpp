/*
 * Offers a list of background colours and a list of game levels, with a button back to the title.
 * An entry's index in its list is also the value stored in the records' settings. A colour takes
 * effect at once through the host's ApplySettings, while a level is only stored until that call
 * next runs. The heading is painted on the wall and the button on a surface of its own, so
 * whatever repaints the wall must be followed by painting the heading and renewing the button's
 * background. Keyboard places run over a two-column grid and end in the same handlers as the
 * pointer.
 */
#include "screens/settings_screen.h"

#include "gfx/core/drawing.h"
#include "gfx/core/layout.h"
#include "play/play_controller.h"
#include "shell/wall.h"

#include <algorithm>
#include <span>
#include <vector>

namespace hv {

namespace {
// The focus grid's rows: a colour and a level side by side in each, as far as the longer list
// goes, then the way back.
constexpr int kListRows = std::max(kColourCount, kLevelCount);
// Even places are colours and odd ones levels, with the row at half the place. With 4 colours and
// 6 levels, say, there are 6 list rows and the way back is place 12; place 9 is level 4, while
// place 8 would be colour 4 and is empty.
constexpr int kBackPlace = 2 * kListRows;  // the way back's place on the focus grid

// Whether a list has an entry at this place of the grid.
bool HasEntry(int at) { return at == kBackPlace || at / 2 < (at % 2 == 0 ? kColourCount : kLevelCount); }
}  // namespace

SettingsScreen::SettingsScreen(ScreenHost& host) : ScreenView(host) {}

void SettingsScreen::MakeControls() {
    PictureBox* wall = host().wall().box();
    const QFont font = GothicFont(12, true);
    struct Entry {
        const char* text;
        const char* tip;
        const char* nameStem;  // of the entry's object name, before "Option"
        const char* description;
    };
    // The entries of a list: auto-sized labels in the list's colour, one under another.
    auto fill = [wall, &font](ChoiceList& list, int left, std::span<const Entry> entries) {
        for (int k = 0; k < static_cast<int>(entries.size()); ++k) {
            Label* l =
                MakeAutoLabel(wall, k, left, kListFirstRowY + kListRowStep * k, QString::fromUtf8(entries[k].text),
                              list.colour, font, QString::fromUtf8(entries[k].tip));
            l->setObjectName(QString::fromLatin1(entries[k].nameStem) + QStringLiteral("Option"));
            l->setSpokenDescription(QString::fromLatin1(entries[k].description));
            // A choice among the list's entries: a screen reader hears which one is stored.
            l->setRole(QAccessible::RadioButton);
            // The reader looks at the list's mark when it is asked, so it needs no update after a
            // click. It holds the list by reference, which works because both lists are members of
            // the screen.
            l->setCheckedReader([&list, k] { return list.marked == k; });
            // Appended in row order, so that the index here equals the stored setting.
            list.entries.push_back(l);
        }
    };

    // Back to front.
    frames_[0] = new Shape(wall, Shape::Kind::Rectangle, kColourListFrame.x, kColourListFrame.y, kColourListFrame.w,
                           kColourListFrame.h);
    frames_[0]->setObjectName(QStringLiteral("colourListFrame"));
    // The heading indices run opposite to the frames: 1 belongs to the colours and 0 to the
    // levels.
    headings_[1] = MakeAutoLabel(wall, 1, kColourListHeadingX, kListHeadingY, QStringLiteral("Background Color"),
                                 0xC0FFFF, font, QStringLiteral(" 背景色 "));
    headings_[1]->setObjectName(QStringLiteral("colourListHeading"));
    headings_[1]->setSpokenDescription(QStringLiteral("The colour of the board and the wall"));
    // Set before fill, which reads the list's colour for each label it makes.
    colours_.colour = kGreenItems;
    // The order fixes the meaning of the stored colour: Pink is 0 and Gray is 3. Reordering the
    // rows would change what saved settings select.
    const Entry colours[kColourCount] = {{"Pink", " ピンク ", "pink", "A pink background"},
                                         {"Blue", " ブルー ", "blue", "A blue background"},
                                         {"Yellow", " イエロー ", "yellow", "A yellow background"},
                                         {"Gray", " グレー ", "gray", "A gray background"}};
    fill(colours_, kColourEntryX, colours);
    frames_[1] = new Shape(wall, Shape::Kind::Rectangle, kLevelListFrame.x, kLevelListFrame.y, kLevelListFrame.w,
                           kLevelListFrame.h);
    frames_[1]->setObjectName(QStringLiteral("levelListFrame"));
    headings_[0] =
        MakeLabel(wall, 0, kLevelListHeading.x, kLevelListHeading.y, kLevelListHeading.w, kLevelListHeading.h,
                  QStringLiteral("Game Level"), 0xC0FFFF, font, QStringLiteral(" ゲームレベル "));
    headings_[0]->setCentred(true);
    headings_[0]->setObjectName(QStringLiteral("levelListHeading"));
    headings_[0]->setSpokenDescription(QStringLiteral("The level of the next game"));
    // Made at the first row whatever is stored; ShowSettings passes the stored choice to Mark.
    colours_.marker = MakeAutoLabel(wall, 0, kColourMarkerX, kListFirstRowY, QStringLiteral(">"), kGreenItems, font);
    colours_.marker->setObjectName(QStringLiteral("colourMarker"));
    colours_.marker->HideFromScreenReaders();  // the entry it marks reads as chosen
    levels_.colour = kYellowItems;
    std::vector<Entry> levels;
    // The rows follow kLevels, whose order therefore decides the stored level. The connections
    // below index kLevelCount entries, so the table must hold at least that many.
    for (const Level& level : kLevels) {
        const LevelWords& words = level.words;
        levels.push_back({words.name, words.tip, words.controlStem, words.optionDescription});
    }
    fill(levels_, kLevelEntryX, levels);
    levels_.marker = MakeAutoLabel(wall, 0, kLevelMarkerX, kListFirstRowY, QStringLiteral(">"), kYellowItems, font);
    levels_.marker->setObjectName(QStringLiteral("levelOptionMarker"));
    levels_.marker->HideFromScreenReaders();  // the entry it marks reads as chosen
    MakeChoiceGroup(wall, QStringLiteral("Background Color"), {colours_.entries.begin(), colours_.entries.end()})
        ->setObjectName(QStringLiteral("colourChoices"));
    MakeChoiceGroup(wall, QStringLiteral("Game Level"), {levels_.entries.begin(), levels_.entries.end()})
        ->setObjectName(QStringLiteral("levelOptionChoices"));
    for (Shape* s : frames_) {
        s->setBorderColour(0xFFFFFF);
        s->setDotted(true);
    }
    for (int k = 0; k < kColourCount; ++k) {
        // The pointer can pass from one list straight to the other without touching the bare wall,
        // so each hover first returns the other list to normal.
        QObject::connect(colours_.entries[k], &Control::mouseMove, wall, [this, k] {
            levels_.AllNormal();
            colours_.Hover(k);
        });
        QObject::connect(colours_.entries[k], &Control::clicked, wall, [this, k] { ClickColour(k); });
    }
    for (int k = 0; k < kLevelCount; ++k) {
        QObject::connect(levels_.entries[k], &Control::mouseMove, wall, [this, k] {
            colours_.AllNormal();
            levels_.Hover(k);
        });
        QObject::connect(levels_.entries[k], &Control::clicked, wall, [this, k] { ClickLevel(k); });
    }

    // A picture box with its own surface hides the wall beneath it, which is why Open and
    // ClickColour copy that part of the wall into it.
    backButton_ = new PictureBox(wall, kSettingsBackButton.w, kSettingsBackButton.h, kWallStartColour);
    MoveInLayout(backButton_, kSettingsBackButton.x, kSettingsBackButton.y);
    backButton_->setToolTip(QStringLiteral(" タイトル画面 "));
    backButton_->setObjectName(QStringLiteral("settingsBackButton"));
    backButton_->setSpokenDescription(QStringLiteral("Back to the title screen"));
    backButton_->setRole(QAccessible::Button);
    backButton_->setSpokenName(QString::fromLatin1(kTitleCell.text));
    QObject::connect(backButton_, &Control::mouseMove, wall, [this] { HoverBack(); });
    QObject::connect(backButton_, &Control::clicked, wall, [this] { ClickBack(); });
}

// ShowScreen shows and hides what is listed here, so a control added to MakeControls has to be
// added here too.
std::vector<QWidget*> SettingsScreen::Controls() const {
    std::vector<QWidget*> controls = {headings_[0], headings_[1]};
    for (const ChoiceList* list : {&colours_, &levels_}) {
        controls.insert(controls.end(), list->entries.begin(), list->entries.end());
        controls.push_back(list->marker);
    }
    controls.insert(controls.end(), frames_.begin(), frames_.end());
    controls.push_back(backButton_);
    return controls;
}

// ORing can only set bits, so the heading needs freshly painted tiles under it; over older artwork
// the two would mix.
void SettingsScreen::PaintHeading() {
    // The settings word of the title artwork, ORed onto the wall.
    const Rect& h = kSettingsHeading;
    HeadingOverlay(host().wall().surface(), kSettingsHeadingX, kHeadingY, host().sheets().titleArt, h.x, h.y, h.w, h.h);
}

void SettingsScreen::PaintBackButton(Look look) {
    DrawWord(backButton_->surface(), 0, 0, host().sheets(), kTitleCell, look);
}

// The order matters: the tiles come first, then the heading over them, then the button's copy of
// the wall, and the word on top of that copy. PaintWall and ShowScreen leave the refreshing to the
// caller, so the wall and the button are each refreshed at the end.
void SettingsScreen::Open() {
    Build();
    const Rect& b = kSettingsBackButton;
    PlaceInLayout(backButton_, QRect(b.x, b.y, b.w, b.h));
    host().PaintWall();
    PaintHeading();
    BackgroundCopy(backButton_->surface(), host().wall().surface(), kSettingsBackButton.x, kSettingsBackButton.y);
    PaintBackButton(Look::Normal);
    host().ShowScreen(Screen::Settings);
    host().wall().Refresh();
    backButton_->Refresh();
}

void SettingsScreen::PointerOnWall() {
    colours_.Unlight();
    levels_.Unlight();
    // The wall behind the button has not changed, so the word is redrawn without copying the
    // background again.
    PaintBackButton(Look::Normal);
    backButton_->Refresh();
}

void SettingsScreen::ShowSettings(const BestRecords& records) {
    colours_.Mark(records.settings.colour);
    levels_.Mark(records.settings.level);
}

void SettingsScreen::ClickColour(int k) {
    colours_.Mark(k);
    // Stored before ApplySettings, which works from the stored settings. It also takes up a level
    // chosen earlier, so picking level 2 and then Blue applies both and starts a fresh game.
    host().play().records().settings.colour = k;
    host().ApplySettings();
    // The button still holds the old colour's tiles, so they are copied anew once the wall has
    // changed, and before the word is drawn over them.
    BackgroundCopy(backButton_->surface(), host().wall().surface(), kSettingsBackButton.x, kSettingsBackButton.y);
    PaintBackButton(Look::Normal);
    backButton_->Refresh();
    // The repainted tiles have covered the heading, so it goes on again before the wall is shown.
    PaintHeading();
    host().wall().Refresh();
}

void SettingsScreen::ClickLevel(int k) {
    // Only stored: the next ApplySettings makes it the level and saves it.
    levels_.Mark(k);
    // No game is started and no wall repainted here, so the button and heading stay valid.
    host().play().records().settings.level = k;
}

void SettingsScreen::HoverBack() {
    PaintBackButton(Look::Hover);
    backButton_->Refresh();
}

void SettingsScreen::ClickBack() {
    // Title has to be current first, because PaintScreen paints for the current screen and
    // ShowScreen paints nothing.
    host().ShowScreen(Screen::Title);
    host().PaintScreen();
    host().wall().Refresh();
}

// Starts on the stored colour: colour 2 is place 4, the left column of row 2.
int SettingsScreen::FirstFocus() const { return host().records().settings.colour * 2; }

// The way back is handled apart from the grid because its row sits below the longer list. With 4
// colours and 6 levels, a plain step up from place 12 would reach place 10, which has no entry,
// and the focus would be stuck; instead it goes to place 6, the last colour.
int SettingsScreen::MoveFocus(int at, int arrowKey) const {
    // Up from the way back goes to the last colour.
    if (at == kBackPlace) return arrowKey == Qt::Key_Up ? 2 * (kColourCount - 1) : kBackPlace;
    // The extra row has two places, and the minimum folds the right one into the way back: Down
    // from place 11 gives 13, which becomes 12. A step onto an empty place is refused, so Down
    // from the last colour, 6 to 8, stays at 6.
    const int next = std::min(StepOnGrid(at, arrowKey, kListRows + 1, 2), kBackPlace);
    return HasEntry(next) ? next : at;
}

void SettingsScreen::ShowFocus(int at) {
    if (at == kBackPlace) {
        HoverBack();
    } else if (at % 2 == 0) {
        levels_.AllNormal();
        colours_.Hover(at / 2);
    } else {
        colours_.AllNormal();
        levels_.Hover(at / 2);
    }
}

QWidget* SettingsScreen::FocusedControl(int at) const {
    if (at == kBackPlace) return backButton_;
    // The place must be one that HasEntry accepts, since the index is not checked; MoveFocus and
    // FirstFocus give such places as long as the stored colour is in range.
    return (at % 2 == 0 ? colours_ : levels_).entries[at / 2];
}

void SettingsScreen::PressFocus(int at) {
    if (at == kBackPlace)
        ClickBack();
    else if (at % 2 == 0)
        ClickColour(at / 2);
    else
        ClickLevel(at / 2);
}

}  // namespace hv
