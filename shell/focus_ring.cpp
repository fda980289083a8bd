#include "shell/focus_ring.h"

#include "shell/zoom.h"

#include <QPainter>
#include <QRegion>

namespace hv {

FocusRing::FocusRing(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    ResizeInLayout(this, 32, 32);
    hide();
}

// Showing, hiding and raising the ring repaint its pixels alone, not the piece inside it; the
// mask follows the zoom, which resizes the ring.
void FocusRing::resizeEvent(QResizeEvent*) { setMask(ToScreenPixels(QRegion(1, 1, 30, 30) - QRegion(2, 2, 28, 28))); }

void FocusRing::paintEvent(QPaintEvent*) {
    // Black shows on all four board colours; the ring keeps two pixels of board between itself
    // and the piece's own dark outline.
    QPainter p(this);
    ScalePainter(p);
    const QColor black(0, 0, 0);
    p.fillRect(1, 1, 30, 1, black);
    p.fillRect(1, 30, 30, 1, black);
    p.fillRect(1, 1, 1, 30, black);
    p.fillRect(30, 1, 1, 30, black);
}

}  // namespace hv
