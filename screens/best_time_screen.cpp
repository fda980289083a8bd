// The best-time screen and record entry: both show the table NandT under the "Best Time"
// heading; the first with Clear and Title, the second with the name box and OK.
#include "gfx/core/drawing.h"
#include "gfx/ui/form1.h"

namespace hv {

namespace {

// Where the table lies on the wall.
constexpr int kTableLeft = 72;
constexpr int kTableTop = 72;

// Steps shared by both screens: the tiles, the table's background copied from them, and the
// heading "Best Time" from the title artwork (its OR pass only).
void PaintTableScreen(Form1& f) {
    f.PaintWall();
    BackgroundCopy(f.NandT->surface(), f.wall->surface(), kTableLeft, kTableTop);
    f.NandT->Refresh();
    HeadingOverlay(f.wall->surface(), 162, 24, f.sheets.Title, 97, 148, 91, 19);
}

// The four rows: time labels from bestT(0..3), holder labels from bestN(0..3).
void FillTable(Form1& f) {
    for (int k = 0; k < 4; ++k) {
        f.BestL[4 + k]->setText(QString::number(f.best.bestT[k]));
        f.BestL[8 + k]->setText(QString::fromStdString(f.best.bestN[k]));
    }
}

}  // namespace

void Form1::ShowBestTimeScreen() {
    PaintTableScreen(*this);
    MaskedDraw(wall->surface(), 120, 234, 36, 13, sheets.MsgP, 165, 13, 165, 26);  // Clear
    MaskedDraw(wall->surface(), 294, 234, 32, 13, sheets.MsgP, 64, 13, 64, 26);    // Title
    wall->Refresh();
    BestL[12]->setGeometry(120, 234, 36, 13);
    BestL[13]->setGeometry(294, 234, 32, 13);
    BestL[12]->show();
    BestL[13]->show();
    NandT->show();
    for (Label* l : MenuL) l->hide();
    FillTable(*this);
}

// Runs after the tick of Timer1 has switched the timer off and enabled the window again.
void Form1::ShowRecordEntry() {
    // The new-best messages stay set visible; they are hidden here only with the board.
    main->hide();
    TimeCover->hide();
    for (int i = 2; i <= 4; ++i) Label1[i]->hide();
    PaintTableScreen(*this);
    MaskedDraw(wall->surface(), 194, 234, 26, 15, sheets.OkP, 0, 15, 0, 30);  // OK
    wall->Refresh();
    BestL[14]->setGeometry(194, 234, 26, 15);
    BestL[14]->show();
    NandT->show();
    FillTable(*this);

    // The box covers the holder label of the row just played; "Name" is selected, so the
    // first key typed replaces it.
    NameBox->move(NameBox->x(), BestL[game.level + 3]->y());
    NameBox->insert(QStringLiteral("Name"));
    NameBox->show();
    NameBox->setFocus();
    NameBox->setSelection(0, NameBox->maxLength());
}

void Form1::BestL_MouseMove(int index) {
    Label* l = index >= 12 && index <= 14 ? BestL[index] : nullptr;
    if (!l) return;
    if (index == 12) MaskedDraw(wall->surface(), l->x(), l->y(), 36, 13, sheets.MsgP, 165, 13, 165, 0);
    if (index == 13) MaskedDraw(wall->surface(), l->x(), l->y(), 32, 13, sheets.MsgP, 64, 13, 64, 0);
    if (index == 14) MaskedDraw(wall->surface(), l->x(), l->y(), 26, 15, sheets.OkP, 0, 15, 0, 0);
    wall->Refresh();
}

void Form1::BestL_Click(int index) {
    switch (index) {
        case 12:  // Clear, without asking
            for (int k = 0; k < 4; ++k) {
                best.bestT[k] = kClearedTime;
                BestL[4 + k]->setText(QString::number(kClearedTime));
                BestL[8 + k]->setText(QString::fromUtf8(kClearedName));
                best.bestN[k] = BestL[8 + k]->text().toStdString();
            }
            SaveBest();
            break;
        case 13:  // Title
            BestL[12]->hide();
            BestL[13]->hide();
            NandT->hide();
            for (Label* l : MenuL) l->show();
            PaintScreen();
            wall->Refresh();
            break;
        case 14:  // OK: whatever the box holds becomes the holder's name
            best.bestN[game.level - 1] = NameBox->text().toStdString();  // the box holds whole characters only
            NameBox->clear();
            NameBox->hide();
            BestL[14]->hide();
            NandT->hide();
            SaveBest();
            main->show();
            TimeCover->show();
            for (int i = 2; i <= 4; ++i) Label1[i]->show();
            PaintScreen();
            wall->Refresh();
            break;
        default: break;
    }
}

}  // namespace hv
