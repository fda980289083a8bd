// Start-up, the application of the stored settings and the pointer-leave handler.
#include "frame/platform.h"
#include "gfx/core/drawing.h"
#include "gfx/ui/form1.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdio>

namespace hv {

namespace {
// Background of the board for each colour number.
constexpr Colour kBoardColours[4] = {0x8D86E6, 0xF7B399, 0x58D2F5, 0xC0C0C0};

// Where a list's item's marker stands: on the row of the chosen entry.
void MoveMarker(Label* marker, const Label* entry) { marker->move(marker->x(), entry->y()); }
}  // namespace

void Form1::Form_Load() {
    // The single-copy test has run before the window was made.
    HideTitleBar(this, true);
    hv::RemoveStaleSaves(recordStore_.folder());
    recordStore_.Load(best);
    setWindowState(Qt::WindowNoState);

    // The title menu's hit areas begin at the piece beside each word; the in-game menu's lie
    // exactly where its words are painted.
    for (int i = 0; i < 6; ++i) {
        const TitleItem& t = kTitleItems[i];
        titleMenuItems[i]->setGeometry(t.x, t.y, titleMenuItems[i]->width() + kTitleHitExtra, kTitleHitHeight);
    }
    for (int i = 0; i < 3; ++i) {
        const Rect r = kGameWords[i].area();
        Label1[2 + i]->setGeometry(r.x, r.y, r.w, r.h);
    }

    ApplySettings();

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
    }
}

void Form1::ApplySettings() {
    // The record store keeps both numbers in 0..3.
    board->setBackColour(kBoardColours[best.colorNo()]);
    boardBackground.Fill(kBoardColours[best.colorNo()]);
    PaintScreen();
    timePanel->Refresh();
    MoveMarker(Label1[9], Label1[kFirstLevelEntry + best.levelNo()]);
    MoveMarker(settingsLabels[6], settingsLabels[kFirstColourOption + best.colorNo()]);
    MoveMarker(settingsLabels[11], settingsLabels[kFirstLevelOption + best.levelNo()]);
    NewGame(best.levelNo() + 1);
    SaveBest();
}

void Form1::SaveBest() {
    // A folder that cannot be written fails every save the same way: say so once per run.
    // The save also takes in what another copy running on the same files saved meanwhile.
    const std::string error = recordStore_.Save(best);
    if (!error.empty() && saveErrors_.insert(error).second)
        std::fprintf(stderr, "halvora: %s\n", ShownText(error).toUtf8().constData());
}

void Form1::wall_MouseMove() {
    ButtonsNormal();
    switch (CurrentScreen()) {
        case Screen::LevelChooser:
            for (int i = kFirstLevelEntry; i <= kLevelMarker; ++i)
                if (Label1[i]->foreColour() == kHoverColour) Label1[i]->setForeColour(kGreenItems);
            return;
        case Screen::RecordEntry:
            DrawWord(wall->surface(), sheets, kOkWord, Look::Normal);
            wall->Refresh();
            return;
        case Screen::BestTime:
            DrawWord(wall->surface(), sheets, kClearWord, Look::Normal);
            DrawWord(wall->surface(), sheets, kTableTitleWord, Look::Normal);
            wall->Refresh();
            return;
        case Screen::Settings:
            for (int i = kFirstColourOption; i <= kLevelOptionMarker; ++i)
                if (settingsLabels[i]->foreColour() == kHoverColour)
                    settingsLabels[i]->setForeColour(i <= kColourOptionMarker ? kGreenItems : kYellowItems);
            DrawWord(settingsPanel->surface(), 0, 0, sheets, kTitleCell, Look::Normal);
            settingsPanel->Refresh();
            return;
        case Screen::Title:
        case Screen::Play:
        case Screen::NewBest:
            PaintScreen();
            wall->Refresh();
            return;
    }
}

}  // namespace hv
