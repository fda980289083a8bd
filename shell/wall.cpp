#include "shell/wall.h"

#include "gfx/core/layout.h"
#include "shell/control_accessibility.h"

namespace hv {

Wall::Wall(QWidget* window, WallPicture& picture)
    : picture_(picture),
      wall_(new PictureBox(window, picture.wallToShow())) {
    MoveInLayout(wall_, kWall.x, kWall.y);
    wall_->setObjectName(QStringLiteral("wall"));
}

PictureBox* Wall::MakeTimePanel() {
    auto* panel = new PictureBox(wall_, picture_.timePanelToShow());
    MoveInLayout(panel, kTimePanel.x, kTimePanel.y);
    panel->setObjectName(QStringLiteral("timePanel"));
    // First among the wall's parts, as made with the wall: behind them, and first in a screen
    // reader's walk; it joins what a screen reader sees as it first shows.
    panel->lower();
    panel->KeepUnseenUntilShown();
    const QFont captionFont = GothicFont(9.75, true);
    Label* captions[2] = {MakeLabel(panel, 0, kClockCaption.x, kClockCaption.y, kClockCaption.w, kClockCaption.h,
                                    QStringLiteral("Time"), 0xC0FFFF, captionFont),
                          MakeLabel(panel, 1, kBestTimeCaption.x, kBestTimeCaption.y, kBestTimeCaption.w,
                                    kBestTimeCaption.h, QStringLiteral("Best Time"), 0xFFFFC0, captionFont)};
    captions[0]->setObjectName(QStringLiteral("timeCaption"));
    captions[1]->setObjectName(QStringLiteral("bestTimeCaption"));
    // A screen reader finds the clock as the window's status bar; each caption only repeats the
    // name of the time below it, so it is left out of what it reads.
    panel->setRole(QAccessible::StatusBar);
    panel->setSpokenName(QStringLiteral("Times"));
    for (Label* c : captions) {
        c->setCentred(true);
        c->HideFromScreenReaders();
    }

    const QFont numberFont = GothicFont(15.75, true);
    seconds_[0] = MakeLabel(panel, 0, kClockNumber.x, kClockNumber.y, kClockNumber.w, kClockNumber.h,
                            QStringLiteral("0"), 0x008080, numberFont);
    seconds_[0]->setBackColour(0xC0FFFF);
    seconds_[1] = MakeLabel(panel, 1, kBestTimeNumber.x, kBestTimeNumber.y, kBestTimeNumber.w, kBestTimeNumber.h, {},
                            0x808000, numberFont);
    seconds_[1]->setBackColour(0xFFFFC0);
    const char* names[2] = {"clockLabel", "bestTimeLabel"};
    const char* accessibleNames[2] = {"Time", "Best Time"};
    for (int i = 0; i < 2; ++i) {
        Label* l = seconds_[i];
        l->setCentred(true);
        l->setObjectName(QString::fromLatin1(names[i]));
        // Named with its seconds, so that the status bar reads out both times.
        l->setDescriber([l, caption = QString::fromLatin1(accessibleNames[i])] {
            if (l->text().isEmpty()) return caption;
            return caption + QStringLiteral(": ") + l->text() +
                   (l->text() == QStringLiteral("1") ? QStringLiteral(" second") : QStringLiteral(" seconds"));
        });
        l->setValueReader([l] { return l->text(); });
        if (shownSeconds_[i]) l->setText(QString::number(*shownSeconds_[i]));
    }
    return panel;
}

void Wall::Show(const std::optional<WallPicture::Changed>& changed) {
    if (!changed) return;  // nothing drawn since: nothing to send
    if (changed->anywhere) {
        wall_->Refresh();
        if (PictureBox* panel = timePanel_.made()) panel->Refresh();
        return;
    }
    // Just where the places drawn on differ from before, as the model names them.
    QRegion parts;
    for (const Rect& r : changed->wallParts) parts += QRect(r.x, r.y, r.w, r.h);
    wall_->Refresh(parts);
}

void Wall::ShowSeconds(int32_t clock, int32_t best) {
    // The clock changes once a second, the animation every 20 ms: convert only what changed. A
    // time panel not made yet takes the seconds as it is made.
    const int32_t seconds[2] = {clock, best};
    for (int i = 0; i < 2; ++i)
        if (shownSeconds_[i] != seconds[i]) {
            shownSeconds_[i] = seconds[i];
            if (!timePanel_.made()) continue;
            const QString before = seconds_[i]->text();
            seconds_[i]->setText(QString::number(seconds[i]));
            AnnounceValueChange(seconds_[i], before, seconds_[i]->text());
        }
}

}  // namespace hv
