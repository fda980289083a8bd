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
    hv::RemoveStaleSaves(folder.toStdString());
    hv::LoadBest(folder.toStdString(), seedFolder.toStdString(), best);
    setWindowState(Qt::WindowNoState);
    game.level = 1;

    // The title menu's hit areas begin at the piece beside each word; the in-game menu's lie
    // exactly where its words are painted.
    for (int i = 0; i < 6; ++i) {
        const TitleItem& t = kTitleItems[i];
        MenuL[i]->setGeometry(t.x, t.y, MenuL[i]->width() + kTitleHitExtra, kTitleHitHeight);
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
    main->setBackColour(kBoardColours[best.colorNo()]);
    back.Fill(kBoardColours[best.colorNo()]);
    PaintScreen();
    TimeCover->Refresh();
    game.level = best.levelNo() + 1;
    MoveMarker(Label1[9], Label1[kFirstLevelEntry + best.levelNo()]);
    MoveMarker(OptionL[6], OptionL[kFirstColourOption + best.colorNo()]);
    MoveMarker(OptionL[11], OptionL[kFirstLevelOption + best.levelNo()]);
    game.DrawBoard();
    game.NewGame();
    SaveBest();
    SyncGame();
}

void Form1::SaveBest() {
    // A folder that cannot be written fails every save the same way: say so once per run.
    const std::string error = hv::SaveBest(folder.toStdString(), best);
    if (!error.empty() && saveErrors_.insert(error).second) std::fprintf(stderr, "halvora: %s\n", error.c_str());
}

void Form1::SaveNewBest(int levelIndex) {
    best.bestN[levelIndex] = kClearedName;
    SaveBest();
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
                if (OptionL[i]->foreColour() == kHoverColour)
                    OptionL[i]->setForeColour(i <= kColourOptionMarker ? kGreenItems : kYellowItems);
            DrawWord(OptionP->surface(), 0, 0, sheets, kTitleCell, Look::Normal);
            OptionP->Refresh();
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
