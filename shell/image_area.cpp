/*
 * Stretches the picture smoothly over the whole widget; while the picture is null, painting stops
 * before a painter is made.
 */
#include "shell/image_area.h"

#include <QPainter>

namespace hv {

ImageArea::ImageArea(QWidget* parent, int index) : Control(parent, index) { setRole(QAccessible::Graphic); }

void ImageArea::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawPixmap(rect(), picture_);
}

}  // namespace hv
