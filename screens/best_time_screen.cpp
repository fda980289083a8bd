// The best-time screen and record entry: both show the table bestTimeTable under the "Best Time"
// heading; the first with Clear and Title, the second with the name box and OK.
#include "gfx/core/drawing.h"
#include "gfx/ui/form1.h"

namespace hv {

namespace {

// A button's hit area is exactly its word.
void Place(Label* button, const PaintedWord& word) {
    const Rect r = word.area();
    button->setGeometry(r.x, r.y, r.w, r.h);
}

// Steps shared by both screens: the tiles, the table's background copied from them, and the
// heading "Best Time" from the title artwork (its OR pass only).
void PaintTableScreen(Form1& f) {
    f.PaintWall();
    BackgroundCopy(f.bestTimeTable->surface(), f.wall->surface(), kTableLeft, kTableTop);
    f.bestTimeTable->Refresh();
    const Rect& h = kBestTimeHeading;
    HeadingOverlay(f.wall->surface(), kBestTimeHeadingX, kHeadingY, f.sheets.Title, h.x, h.y, h.w, h.h);
}

// The four rows: time labels from bestT(0..3), holder labels from bestN(0..3).
void FillTable(Form1& f) {
    for (int k = 0; k < 4; ++k) {
        f.bestTimeLabels[kFirstTimeLabel + k]->setText(QString::number(f.best.bestT[k]));
        f.bestTimeLabels[kFirstNameLabel + k]->setText(QString::fromStdString(f.best.bestN[k]));
    }
}

}  // namespace

void Form1::ShowBestTimeScreen() {
    PaintTableScreen(*this);
    DrawWord(wall->surface(), sheets, kClearWord, Look::Normal);
    DrawWord(wall->surface(), sheets, kTableTitleWord, Look::Normal);
    wall->Refresh();
    Place(bestTimeLabels[kClearButton], kClearWord);
    Place(bestTimeLabels[kTableTitleButton], kTableTitleWord);
    ShowScreen(Screen::BestTime);
    FillTable(*this);
}

// Runs after the tick of newBestTimer has switched the timer off and enabled the window again.
void Form1::ShowRecordEntry() {
    PaintTableScreen(*this);
    DrawWord(wall->surface(), sheets, kOkWord, Look::Normal);
    wall->Refresh();
    Place(bestTimeLabels[kOkButton], kOkWord);
    FillTable(*this);

    // The box covers the holder label of the row just played; "Name" is selected, so the
    // first key typed replaces it.
    nameBox->move(nameBox->x(), bestTimeLabels[kFirstTimeLabel + play.game().level() - 1]->y());
    nameBox->insert(QStringLiteral("Name"));
    // The new-best messages stay set visible; they are hidden here only with the board.
    ShowScreen(Screen::RecordEntry);
    nameBox->setFocus();
    nameBox->setSelection(0, nameBox->maxLength());
}

void Form1::HoverBestTimeLabel(int index) {
    const PaintedWord* words[3] = {&kClearWord, &kTableTitleWord, &kOkWord};
    if (index < kClearButton || index > kOkButton) return;
    DrawWord(wall->surface(), sheets, *words[index - kClearButton], Look::Hover);
    wall->Refresh();
}

void Form1::ClickBestTimeLabel(int index) {
    switch (index) {
        case 12:  // Clear, without asking
            for (int k = 0; k < 4; ++k) {
                best.bestT[k] = kClearedTime;
                bestTimeLabels[kFirstTimeLabel + k]->setText(QString::number(kClearedTime));
                bestTimeLabels[kFirstNameLabel + k]->setText(QString::fromUtf8(kClearedName));
                best.bestN[k] = bestTimeLabels[kFirstNameLabel + k]->text().toStdString();
            }
            SaveBest();
            break;
        case 13:  // Title
            ShowScreen(Screen::Title);
            PaintScreen();
            wall->Refresh();
            break;
        case 14:  // OK: whatever the box holds becomes the holder's name
            best.bestN[play.game().level() - 1] = nameBox->text().toStdString();  // the box holds whole characters only
            nameBox->clear();
            ShowScreen(Screen::Play);
            SaveBest();
            PaintScreen();
            wall->Refresh();
            break;
        default: break;
    }
}

}  // namespace hv
