#include "shell/picture_box.h"

#include "gfx/core/changed_area.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace hv {

PictureBox::PictureBox(QWidget* parent, int width, int height, Colour background)
    : Control(parent),
      surface_(width, height, background),
      back_(background) {
    ResizeInLayout(this, width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setRole(QAccessible::Graphic);
}

void PictureBox::setBackColour(Colour c) {
    back_ = c;
    surface().Fill(c);
}

void PictureBox::RefreshChanged() { RefreshChanged({0, 0, surface_.width(), surface_.height()}); }

void PictureBox::RefreshChanged(const Rect& part) {
    keepsShown_ = true;
    TakeShownIfPending();
    QRegion changed;
    for (const Rect& r : TakeChangedAreas(surface_, shown_, part)) changed += QRect(r.x, r.y, r.w, r.h);
    if (!changed.isEmpty()) LookChanged(ToScreenPixels(changed));
}

void PictureBox::paintEvent(QPaintEvent* e) {
    // The surface's buffer is shown as it is: no copy, no conversion, no smoothing.
    const QImage image(reinterpret_cast<const uchar*>(surface_.data()), surface_.width(), surface_.height(),
                       surface_.width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    ScalePainter(p);
    const QRect r = ToLayoutPixels(e->rect());
    p.drawImage(r, image, r);
    // The first whole painting is what the screen shows from then on.
    if (keepsShown_ && shown_.width() != surface_.width() && r.contains(LayoutArea(this))) shownPending_ = true;
}

}  // namespace hv
