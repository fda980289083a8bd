#include "screens/level_chooser.h"

#include "gfx/core/layout.h"
#include "play/play_controller.h"
#include "shell/wall.h"

namespace hv {

LevelChooser::LevelChooser(ScreenHost& host, BoardView& board) : ScreenView(host), board_(board) {
    const struct {
        const char* text;
        const char* tip;
        const char* name;
    } entries[4] = {{"Easy", " カンタン ", "easyEntry"},
                    {"Normal", " フツウ ", "normalEntry"},
                    {"Hard", " ムズカシイ ", "hardEntry"},
                    {"Special", " スペシャル ", "shuffleLevelEntry"}};
    const QFont font = GothicFont(9.75, true);
    PictureBox* wall = host.wall().box();
    for (int k = 0; k < 4; ++k) {
        Label* l = MakeAutoLabel(wall, k, 348, 24 + 24 * k, QString::fromUtf8(entries[k].text), kGreenItems, font,
                                 QString::fromUtf8(entries[k].tip));
        l->setObjectName(QString::fromLatin1(entries[k].name));
        l->setRole(QAccessible::Button);
        QObject::connect(l, &Control::mouseMove, l, [this](int i) { Hover(i); });
        QObject::connect(l, &Control::clicked, l, [this](int i) { Click(i); });
        levels_[k] = l;
    }
    marker_ = MakeAutoLabel(wall, 4, 336, 24, QStringLiteral(">"), kGreenItems, font);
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

void LevelChooser::ShowSettings(const BestRecords& records) {
    MoveInLayout(marker_, LayoutPlace(marker_).x(), LayoutPlace(levels_[records.levelNo()]).y());
}

int LevelChooser::FirstFocus() const { return host().records().levelNo(); }

void LevelChooser::Hover(int level) {
    AllNormal();
    levels_[level]->setForeColour(kHoverColour);
    // The marker darkens with its level only when it stands on that level's row.
    if (LayoutPlace(marker_).y() == LayoutPlace(levels_[level]).y()) marker_->setForeColour(kHoverColour);
}

void LevelChooser::Click(int level) {
    MoveInLayout(marker_, LayoutPlace(marker_).x(), LayoutPlace(levels_[level]).y());
    AllNormal();
    host().ShowScreen(Screen::Play);
    host().play().records().setLevelNo(level);
    host().ApplySettings();
    host().PaintScreen();
}

}  // namespace hv
