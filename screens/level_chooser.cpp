#include "screens/level_chooser.h"

#include "gfx/core/layout.h"
#include "play/play_controller.h"
#include "shell/wall.h"

namespace hv {

LevelChooser::LevelChooser(ScreenHost& host, BoardView& board) : ScreenView(host), board_(board) {}

void LevelChooser::MakeControls() {
    board_.MakeParts();
    const struct {
        const char* text;
        const char* tip;
        const char* name;
        const char* description;
    } entries[4] = {{"Easy", " カンタン ", "easyEntry", "Play the easy level"},
                    {"Normal", " フツウ ", "normalEntry", "Play the normal level"},
                    {"Hard", " ムズカシイ ", "hardEntry", "Play the hard level"},
                    {"Special", " スペシャル ", "shuffleLevelEntry", "Play the hardest level, with the shuffle piece"}};
    const QFont font = GothicFont(9.75, true);
    PictureBox* wall = host().wall().box();
    for (int k = 0; k < 4; ++k) {
        Label* l =
            MakeAutoLabel(wall, k, kChooserEntryX, kChooserFirstRowY + kChooserRowStep * k,
                          QString::fromUtf8(entries[k].text), kGreenItems, font, QString::fromUtf8(entries[k].tip));
        l->setObjectName(QString::fromLatin1(entries[k].name));
        l->setSpokenDescription(QString::fromLatin1(entries[k].description));
        // A choice among four: a screen reader hears which one is stored.
        l->setRole(QAccessible::RadioButton);
        l->setCheckedReader([this, k] { return levels_.marked == k; });
        QObject::connect(l, &Control::mouseMove, l, [this](int i) { Hover(i); });
        QObject::connect(l, &Control::clicked, l, [this](int i) { Click(i); });
        levels_.entries[k] = l;
    }
    MakeChoiceGroup(wall, QStringLiteral("Game Level"), {levels_.entries.begin(), levels_.entries.end()})
        ->setObjectName(QStringLiteral("levelChoices"));
    levels_.marker = MakeAutoLabel(wall, 0, kChooserMarkerX, kChooserFirstRowY, QStringLiteral(">"), kGreenItems, font);
    levels_.marker->setObjectName(QStringLiteral("levelMarker"));
    levels_.marker->HideFromScreenReaders();  // the entry it marks reads as chosen
}

std::vector<QWidget*> LevelChooser::Controls() const {
    // The board stays in view but takes no clicks here.
    return {board_.box(),       levels_.entries[0], levels_.entries[1],
            levels_.entries[2], levels_.entries[3], levels_.marker};
}

void LevelChooser::PointerOnWall() { levels_.Unlight(); }

void LevelChooser::ShowSettings(const BestRecords& records) { levels_.Mark(records.levelNo()); }

int LevelChooser::FirstFocus() const { return host().records().levelNo(); }

void LevelChooser::Hover(int level) { levels_.Hover(level); }

void LevelChooser::Click(int level) {
    levels_.Mark(level);
    levels_.AllNormal();
    host().ShowScreen(Screen::Play);
    host().play().records().setLevelNo(level);
    host().ApplySettings();
    host().PaintScreen();
}

void LevelChooser::PressKey(int) {
    levels_.AllNormal();
    host().ShowScreen(Screen::Play);
    host().PaintScreen();
    host().wall().Refresh();
}

}  // namespace hv
