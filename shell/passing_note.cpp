/*
 * Makes the label and its hide timer on the first Show and reuses them afterwards; later calls
 * change the text, bring the label forward and restart the timer.
 */
#include "shell/passing_note.h"

#include "gfx/core/layout.h"
#include "shell/fonts.h"
#include "shell/label.h"

#include <QFontMetrics>
#include <QTimer>

namespace hv {

namespace {

constexpr int kShownMs = 5000;
constexpr Rect kLine{1, 281, 414, 15};  // the foot of the wall, below the board

QFont NoteFont() { return GothicFont(9.75, true); }

}  // namespace

void PassingNote::Show(const QString& line, const QString& whole) {
    if (!note_) {
        note_ = MakeLabel(window_, 0, kLine.x, kLine.y, kLine.w, kLine.h, {}, 0xC0FFFF, NoteFont());
        note_->setBackColour(0x000000);
        note_->setCentred(true);
        note_->setObjectName(QStringLiteral("notOpenedNote"));
        hideTimer_ = new QTimer(note_);
        hideTimer_->setSingleShot(true);
        hideTimer_->setObjectName(QStringLiteral("notOpenedNoteTimer"));
        QObject::connect(hideTimer_, &QTimer::timeout, note_, &QWidget::hide);
    }
    // Measured in the label's own font against 414 - 8 = 406 layout pixels.
    note_->setText(QFontMetrics(NoteFont()).elidedText(line, Qt::ElideMiddle, kLine.w - 8));
    note_->setToolTip(whole);
    note_->raise();
    note_->show();
    // Starting a running timer begins its count again: a line shown 3 s after another still gets
    // its full 5 s.
    hideTimer_->start(kShownMs);
}

void PassingNote::KeepInFront() {
    if (note_) note_->raise();
}

}  // namespace hv
