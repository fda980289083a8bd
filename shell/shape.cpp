#include "shell/shape.h"

#include "shell/colour.h"
#include "shell/enabled_look.h"
#include "shell/zoom.h"

#include <QPainter>
#include <algorithm>

namespace hv {

Shape::Shape(QWidget* parent, Kind kind, int left, int top, int width, int height) : QWidget(parent), kind_(kind) {
    PlaceInLayout(this, QRect(left, top, width, height));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::changeEvent(QEvent* e) {
    if (!KeepLookWhenEnabledChanges(this, e)) QWidget::changeEvent(e);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    ScalePainter(p);
    const QRect area = LayoutArea(this);
    if (opaque_) p.fillRect(area, Bgr(back_));
    if (kind_ == Kind::Rectangle && !dotted_ && borderWidth_ > 0) {
        // A solid outline is four bands inside the rectangle, as the pen would draw them: the
        // window's border lies over every control, so any repaint paints it again.
        const int w = borderWidth_;
        const QColor border = Bgr(border_);
        p.fillRect(area.x(), area.y(), area.width(), w, border);
        p.fillRect(area.x(), area.y() + area.height() - w, area.width(), w, border);
        p.fillRect(area.x(), area.y() + w, w, area.height() - 2 * w, border);
        p.fillRect(area.x() + area.width() - w, area.y() + w, w, area.height() - 2 * w, border);
        if (filled_) p.fillRect(area.adjusted(w, w, -w, -w), Bgr(fill_));
        return;
    }
    // The outline lies inside the shape's rectangle, as the layout measures it.
    const qreal half = borderWidth_ / 2.0;
    const QRectF r = QRectF(area).adjusted(half, half, -half, -half);
    QPen pen(Bgr(border_), borderWidth_);
    pen.setStyle(dotted_ ? Qt::DotLine : Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(filled_ ? QBrush(Bgr(fill_)) : Qt::NoBrush);
    if (kind_ == Kind::RoundedRectangle) {
        p.setRenderHint(QPainter::Antialiasing, true);
        const qreal radius = std::min(r.width(), r.height()) / 4.0;
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

}  // namespace hv
