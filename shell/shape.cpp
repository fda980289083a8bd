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
