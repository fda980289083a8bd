/*
 * Builds, paints and fills a grid of labels with one row per level, for the two screens that show
 * it. Build has to come first, since the painting, the filling and the name box all use what it
 * makes. PaintScreen draws the background, while Fill only sets texts and so can be called alone
 * when the records change.
 */
#include "screens/best_time_table.h"

#include "gfx/core/drawing.h"
#include "gfx/core/layout.h"
#include "records/best_store.h"
#include "shell/wall.h"

namespace hv {

void BestTimeTable::Build() {
    // Both screens may call this; the rows made the first time are kept, so no second set is laid
    // over them.
    if (table_) return;
    table_ = new PictureBox(host_.wall().box(), kBestTimeTable.w, kBestTimeTable.h, kWallStartColour);
    MoveInLayout(table_, kBestTimeTable.x, kBestTimeTable.y);
    table_->setObjectName(QStringLiteral("bestTimeTable"));
    const QFont font = GothicFont(12, true);
    const QFont nameFont = GothicFont(11.25, true);
    for (int k = 0; k < kLevelCount; ++k) {
        const LevelWords& words = kLevels[k].words;
        const QString name = QString::fromLatin1(words.controlStem);
        levelNames_[k] =
            MakeAutoLabel(table_, k, 0, kTableRowStep * k, QString::fromLatin1(words.name), 0xC0FFFF, font);
        levelNames_[k]->setObjectName(name + QStringLiteral("RowCaption"));
        times_[k] = MakeLabel(table_, 0, kRowTime.x, kTableRowStep * k, kRowTime.w, kRowTime.h, {}, 0xC0FFC0, font);
        times_[k]->setObjectName(name + QStringLiteral("Time"));
        holders_[k] =
            MakeLabel(table_, 0, kRowHolder.x, kTableRowStep * k, kRowHolder.w, kRowHolder.h, {}, 0xFFFFC0, nameFont);
        holders_[k]->setObjectName(name + QStringLiteral("Holder"));
    }
}

// Build must have run by now: with table_ still null the box would have no parent and would not
// lie in the table.
QLineEdit* BestTimeTable::MakeNameBox() {
    // In front of the table's labels, as the table's last child; hidden until record entry.
    auto* box = new QLineEdit(table_);
    PlaceInLayout(box, QRect(kNameBox.x, kNameBox.y, kNameBox.w, kNameBox.h));
    LimitCharacters(box, 7);
    box->setFrame(false);
    // Qt draws the box itself: its font and border follow the window's zoom.
    SetLayoutLook(box, GothicFont(11.25, false),
                  QStringLiteral("QLineEdit { background: #ffffff; color: #000000; border: %1px solid #000000; "
                                 "padding: 0px; }"));
    box->setAccessibleName(QStringLiteral("Name"));
    box->setObjectName(QStringLiteral("nameBox"));
    box->hide();
    return box;
}

void BestTimeTable::PaintScreen() {
    host_.PaintWall();
    Surface& wall = host_.wall().surface();
    // The tiles behind the table are copied into its own surface, so it looks see-through. This
    // comes before the heading is laid on the wall, which keeps the heading out of the copy.
    BackgroundCopy(table_->surface(), wall, kBestTimeTable.x, kBestTimeTable.y);
    table_->Refresh();
    // The heading "Best Time" from the title artwork, its OR pass only.
    const Rect& h = kBestTimeHeading;
    HeadingOverlay(wall, kBestTimeHeadingX, kHeadingY, host_.sheets().titleArt, h.x, h.y, h.w, h.h);
}

void BestTimeTable::Fill(const BestRecords& records) {
    for (int k = 0; k < kLevelCount; ++k) {
        // Levels count from 0 here, unlike in RowTop: RowTop(3) asks for the row that bestOf(2)
        // fills.
        times_[k]->setText(QString::number(records.bestOf(k).seconds));
        holders_[k]->setText(QString::fromStdString(records.bestOf(k).holder));
    }
}

// The label's own text is empty because the word is painted on the wall beneath, so a screen
// reader gets it as the spoken name. The tip is read as UTF-8 since it may be Japanese.
Label* MakeWordButton(ScreenHost& host, const PaintedWord& word, const char* name, const char* tip,
                      const char* description) {
    const Rect r = word.area();
    Label* button =
        MakeLabel(host.wall().box(), 0, r.x, r.y, r.w, r.h, {}, 0, GothicFont(12, true), QString::fromUtf8(tip));
    button->setObjectName(QString::fromLatin1(name));
    button->setRole(QAccessible::Button);
    button->setSpokenName(QString::fromLatin1(word.cell.text));
    button->setSpokenDescription(QString::fromLatin1(description));
    return button;
}

}  // namespace hv
