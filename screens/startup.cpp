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
constexpr Colour kHover = 0x000000;
}  // namespace

void Form1::Form_Load() {
    // The single-copy test has run before the window was made.
    HideTitleBar(this, true);
    hv::RemoveStaleSaves(folder.toStdString());
    hv::LoadBest(folder.toStdString(), seedFolder.toStdString(), best);
    setWindowState(Qt::WindowNoState);
    game.level = 1;

    // The title menu's hit areas, widened by 24 to take in the piece beside each word.
    const QPoint menuAt[6] = {{68, 108}, {68, 146}, {68, 184}, {224, 108}, {224, 146}, {224, 184}};
    for (int i = 0; i < 6; ++i) MenuL[i]->setGeometry(menuAt[i].x(), menuAt[i].y(), MenuL[i]->width() + 24, 25);
    // The in-game menu's hit areas: exactly where its words are painted.
    Label1[2]->setGeometry(335, 168, 64, 13);
    Label1[3]->setGeometry(333, 198, 69, 13);
    Label1[4]->setGeometry(350, 228, 32, 13);

    ApplySettings();

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        move(a.x() + (a.width() - width()) / 2, a.y() + (a.height() - height()) / 2);
    }
}

void Form1::ApplySettings() {
    colorNo = best.bestT[4];
    if (best.bestT[4] >= 0 && best.bestT[4] <= 3) {
        main->setBackColour(kBoardColours[best.bestT[4]]);
        back.Fill(kBoardColours[best.bestT[4]]);
    }
    PaintScreen();
    TimeCover->Refresh();
    game.level = best.bestT[5] + 1;
    game.timel1 = std::to_string(best.bestT[best.bestT[5]]);
    Label1[9]->move(Label1[9]->x(), Label1[best.bestT[5] + 5]->y());
    OptionL[6]->move(OptionL[6]->x(), OptionL[best.bestT[4] + 2]->y());
    OptionL[11]->move(OptionL[11]->x(), OptionL[best.bestT[5] + 7]->y());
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

void Form1::wall_MouseMove() {
    ButtonsNormal();
    if (!Label1[9]->isHidden()) {
        for (int i = 5; i <= 9; ++i)
            if (Label1[i]->foreColour() == kHover) Label1[i]->setForeColour(0xC0FFC0);
        return;
    }
    if (!NameBox->isHidden()) {
        MaskedDraw(wall->surface(), 194, 234, 26, 15, sheets.OkP, 0, 15, 0, 30);
        wall->Refresh();
        return;
    }
    if (!NandT->isHidden()) {
        MaskedDraw(wall->surface(), 120, 234, 36, 13, sheets.MsgP, 165, 13, 165, 26);
        MaskedDraw(wall->surface(), 294, 234, 32, 13, sheets.MsgP, 64, 13, 64, 26);
        wall->Refresh();
        return;
    }
    if (!OptionP->isHidden()) {
        for (int i = 2; i <= 11; ++i)
            if (OptionL[i]->foreColour() == kHover) OptionL[i]->setForeColour(i <= 6 ? 0xC0FFC0 : 0xFFFFC0);
        MaskedDraw(OptionP->surface(), 0, 0, 32, 13, sheets.MsgP, 64, 13, 64, 26);
        OptionP->Refresh();
        return;
    }
    if (!MenuL[0]->isHidden() || !Label1[2]->isHidden()) {
        PaintScreen();
        wall->Refresh();
    }
}

}  // namespace hv
