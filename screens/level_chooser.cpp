#include "screens/level_chooser.h"

#include "gfx/core/layout.h"
#include "play/play_controller.h"
#include "shell/wall.h"

namespace hv {

LevelChooser::LevelChooser(ScreenHost& host, BoardView& board) : ScreenView(host), board_(board) {}

void LevelChooser::MakeControls() {
    const struct {
        const char* text;
        const char* tip;
        const char* name;
        const char* description;
    } entries[4] = {{"Easy", " カンタン ", "easyEntry", "Play the easy level"},
                    {"Normal", " フツウ ", "normalEntry", "Play the normal level"},
                    {"Hard", " ムズカシイ ", "hardEntry", "Play the hard level"},
                    {"Special", " スペシャル ", "shuffleLevelEntry", "Play the special level, with the shuffle piece"}};
    const QFont font = GothicFont(9.75, true);
    PictureBox* wall = host().wall().box();
    for (int k = 0; k < 4; ++k) {
        Label* l =
            MakeAutoLabel(wall, k, kChooserEntryX, kChooserFirstRowY + kChooserRowStep * k,
                          QString::fromUtf8(entries[k].text), kGreenItems, font, QString::fromUtf8(entries[k].tip));
        l->setObjectName(QString::fromLatin1(entries[k].name));
        l->setAccessibleDescription(QString::fromLatin1(entries[k].description));
        // A choice among four: a screen reader hears which one is stored.
        l->setRole(QAccessible::RadioButton);
        l->setCheckedReader([this, k] { return marked_ == k; });
        QObject::connect(l, &Control::mouseMove, l, [this](int i) { Hover(i); });
        QObject::connect(l, &Control::clicked, l, [this](int i) { Click(i); });
        levels_[k] = l;
    }
    MakeChoiceGroup(wall, QStringLiteral("Game Level"), {levels_.begin(), levels_.end()})
        ->setObjectName(QStringLiteral("levelChoices"));
    marker_ = MakeAutoLabel(wall, 4, kChooserMarkerX, kChooserFirstRowY, QStringLiteral(">"), kGreenItems, font);
    marker_->setObjectName(QStringLiteral("levelMarker"));
}

std::vector<QWidget*> LevelChooser::Controls() const {
    // The board stays in view but takes no clicks here.
    return {board_.box(), levels_[0], levels_[1], levels_[2], levels_[3], marker_};
}

void LevelChooser::AllNormal() {
    for (Label* l : levels_) l->setForeColour(kGreenItems);
    marker_->setForeColour(kGreenItems);
}

void LevelChooser::PointerOnWall() {
    for (Label* l : levels_)
        if (l->foreColour() == kHoverColour) l->setForeColour(kGreenItems);
    if (marker_->foreColour() == kHoverColour) marker_->setForeColour(kGreenItems);
}

void LevelChooser::ShowSettings(const BestRecords& records) { Mark(records.levelNo()); }

void LevelChooser::Mark(int level) {
    MoveInLayout(marker_, LayoutPlace(marker_).x(), LayoutPlace(levels_[level]).y());
    if (marked_ == level) return;
    const int was = marked_;
    marked_ = level;
    if (was >= 0) AnnounceChoiceChange(levels_[was]);
    AnnounceChoiceChange(levels_[level]);
}

int LevelChooser::FirstFocus() const { return host().records().levelNo(); }

void LevelChooser::Hover(int level) {
    AllNormal();
    levels_[level]->setForeColour(kHoverColour);
    // The marker darkens with its level only when it stands on that level's row.
    if (LayoutPlace(marker_).y() == LayoutPlace(levels_[level]).y()) marker_->setForeColour(kHoverColour);
}

void LevelChooser::Click(int level) {
    Mark(level);
    AllNormal();
    host().ShowScreen(Screen::Play);
    host().play().records().setLevelNo(level);
    host().ApplySettings();
    host().PaintScreen();
}

}  // namespace hv
