/*
 * Lays a column of level labels on the wall, with a marker beside the chosen one. A level is a
 * number from 0 that serves alike as entry index, focus position and stored setting, so it passes
 * between them unchanged. A choice and Escape both lead to the play screen, but only the choice
 * changes the setting.
 */
#include "screens/level_chooser.h"

#include "gfx/core/layout.h"
#include "play/play_controller.h"
#include "shell/wall.h"

namespace hv {

LevelChooser::LevelChooser(ScreenHost& host, BoardView& board) : ScreenView(host), board_(board) {}

void LevelChooser::MakeControls() {
    board_.MakeParts();
    const QFont font = GothicFont(9.75, true);
    PictureBox* wall = host().wall().box();
    for (int k = 0; k < kLevelCount; ++k) {
        const LevelWords& words = kLevels[k].words;
        // The label takes k as its index and hands it back as i in its signals, so the handlers
        // receive the level directly.
        Label* l = MakeAutoLabel(wall, k, kChooserEntryX, kChooserFirstRowY + kChooserRowStep * k,
                                 QString::fromUtf8(words.name), kGreenItems, font, QString::fromUtf8(words.tip));
        l->setObjectName(QString::fromLatin1(words.controlStem) + QStringLiteral("Entry"));
        l->setSpokenDescription(QString::fromLatin1(words.entryDescription));
        // A choice among the levels: a screen reader hears which one is stored.
        l->setRole(QAccessible::RadioButton);
        // Looks at marked when asked, so it follows every Mark; before the first one marked is -1
        // and no entry reads as checked.
        l->setCheckedReader([this, k] { return levels_.marked == k; });
        QObject::connect(l, &Control::mouseMove, l, [this](int i) { Hover(i); });
        QObject::connect(l, &Control::clicked, l, [this](int i) { Click(i); });
        levels_.entries.push_back(l);
    }
    MakeChoiceGroup(wall, QStringLiteral("Game Level"), {levels_.entries.begin(), levels_.entries.end()})
        ->setObjectName(QStringLiteral("levelChoices"));
    // Made on the first row; ShowSettings moves it to the stored level.
    levels_.marker = MakeAutoLabel(wall, 0, kChooserMarkerX, kChooserFirstRowY, QStringLiteral(">"), kGreenItems, font);
    levels_.marker->setObjectName(QStringLiteral("levelMarker"));
    levels_.marker->HideFromScreenReaders();  // the entry it marks reads as chosen
}

std::vector<QWidget*> LevelChooser::Controls() const {
    // The board stays in view but takes no clicks here.
    std::vector<QWidget*> controls = {board_.box()};
    controls.insert(controls.end(), levels_.entries.begin(), levels_.entries.end());
    controls.push_back(levels_.marker);
    return controls;
}

void LevelChooser::PointerOnWall() { levels_.Unlight(); }

void LevelChooser::ShowSettings(const BestRecords& records) { levels_.Mark(records.settings.level); }

int LevelChooser::FirstFocus() const { return host().records().settings.level; }

void LevelChooser::Hover(int level) { levels_.Hover(level); }

void LevelChooser::Click(int level) {
    levels_.Mark(level);
    // Takes off the hover colour, which would otherwise stay on the entry after the screen
    // changes.
    levels_.AllNormal();
    host().ShowScreen(Screen::Play);
    // ApplySettings is given no level, so the new one must be in the settings before the call.
    host().play().records().settings.level = level;
    host().ApplySettings();
    host().PaintScreen();
}

// HasKey accepts only Escape, so the key is not looked at. Without a Mark or a new setting, the
// marker stays on the stored level.
void LevelChooser::PressKey(int) {
    levels_.AllNormal();
    host().ShowScreen(Screen::Play);
    host().PaintScreen();
    host().wall().Refresh();
}

}  // namespace hv
