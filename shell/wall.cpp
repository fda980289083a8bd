#include "shell/wall.h"

#include "gfx/core/layout.h"

namespace hv {

Wall::Wall(QWidget* window) : wall_(new PictureBox(window, 414, 272, 0x6C31CE)) {
    wall_->move(1, 24);
    wall_->setObjectName(QStringLiteral("wall"));

    timePanel_ = new PictureBox(wall_, 89, 121, 0x6C31CE);
    timePanel_->move(kTimeCoverLeft, kTimeCoverTop);
    timePanel_->setObjectName(QStringLiteral("timePanel"));
    const QFont captionFont = GothicFont(9.75, true);
    Label* captions[2] = {MakeLabel(timePanel_, 0, 0, 0, 94, 16, QStringLiteral("Time"), 0xC0FFFF, captionFont),
                          MakeLabel(timePanel_, 1, 0, 64, 94, 16, QStringLiteral("Best Time"), 0xFFFFC0, captionFont)};
    captions[0]->setObjectName(QStringLiteral("timeCaption"));
    captions[1]->setObjectName(QStringLiteral("bestTimeCaption"));
    for (Label* c : captions) c->setCentred(true);

    const QFont numberFont = GothicFont(15.75, true);
    seconds_[0] = MakeLabel(timePanel_, 0, 16, 24, 57, 22, QStringLiteral("0"), 0x008080, numberFont);
    seconds_[0]->setBackColour(0xC0FFFF);
    seconds_[1] = MakeLabel(timePanel_, 1, 16, 88, 57, 22, {}, 0x808000, numberFont);
    seconds_[1]->setBackColour(0xFFFFC0);
    const char* names[2] = {"clockLabel", "bestTimeLabel"};
    const char* accessibleNames[2] = {"Time", "Best Time"};
    for (int i = 0; i < 2; ++i) {
        Label* l = seconds_[i];
        l->setCentred(true);
        l->setObjectName(QString::fromLatin1(names[i]));
        l->setAccessibleName(QString::fromLatin1(accessibleNames[i]));
        l->setValueReader([l] { return l->text(); });
    }
}

void Wall::PaintTiles(const Sheets& sheets, int colorNo) {
    paintedAs_.reset();
    ++drawings_;
    PaintWall(wall_->surface(), timePanel_->surface(), sheets, colorNo);
}

void Wall::Paint(const Sheets& sheets, int colorNo, WallContent content) {
    // A pointer over the bare wall asks for the screen's painting at every move.
    const PaintedAs as{&sheets, colorNo, content};
    if (paintedAs_ == as) return;
    PaintScreen(wall_->surface(), timePanel_->surface(), sheets, colorNo, content);
    ++drawings_;
    paintedAs_ = as;
}

void Wall::ShowSeconds(int32_t clock, int32_t best) {
    // The clock changes once a second, the animation every 20 ms: convert only what changed.
    const int32_t seconds[2] = {clock, best};
    for (int i = 0; i < 2; ++i)
        if (shownSeconds_[i] != seconds[i]) {
            shownSeconds_[i] = seconds[i];
            seconds_[i]->setText(QString::number(seconds[i]));
        }
}

}  // namespace hv
