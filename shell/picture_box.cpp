#include "shell/picture_box.h"

#include "gfx/core/changed_area.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace hv {

PictureBox::PictureBox(QWidget* parent, int width, int height, Colour background)
    : Control(parent),
      width_(width),
      height_(height),
      back_(background) {
    MakeSurface();
    ResizeInLayout(this, width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setRole(QAccessible::Graphic);
}

PictureBox::PictureBox(QWidget* parent, Surface& shown)
    : Control(parent),
      width_(shown.width()),
      height_(shown.height()),
      surface_(&shown),
      back_(0) {
    ResizeInLayout(this, width_, height_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setRole(QAccessible::Graphic);
}

PictureBox::PictureBox(QWidget* parent, Surface& shown, int width, int height, Colour background)
    : Control(parent),
      width_(width),
      height_(height),
      surface_(&shown),
      back_(background) {
    ResizeInLayout(this, width_, height_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setRole(QAccessible::Graphic);
}

void PictureBox::MakeSurface() {
    if (surface_->width() != width_ || surface_->height() != height_) surface_->Reset(width_, height_, back_);
}

void PictureBox::setBackColour(Colour c) {
    back_ = c;
    if (surface_->width() > 0) surface().Fill(c);
}

void PictureBox::RefreshChanged() { RefreshChanged({0, 0, surface_->width(), surface_->height()}); }

void PictureBox::RefreshChanged(const Rect& part) {
    keepsShown_ = true;
    // Nothing shown yet to compare with: the part is painted, and the first whole painting is
    // what is kept (the first frame waits for no copy).
    if (!shownPending_ && shown_.width() != surface_->width()) {
        LookChanged(ToScreenPixels(QRegion(part.x, part.y, part.w, part.h)));
        return;
    }
    TakeShownIfPending();
    QRegion changed;
    for (const Rect& r : TakeChangedAreas(*surface_, shown_, part)) changed += QRect(r.x, r.y, r.w, r.h);
    if (!changed.isEmpty()) LookChanged(ToScreenPixels(changed));
}

void PictureBox::paintEvent(QPaintEvent* e) {
    MakeSurface();  // a box shown before its surface was asked for shows its background
    // The surface's buffer is shown as it is: no copy, no conversion, no smoothing.
    const Surface& shown = *surface_;
    const QImage image(reinterpret_cast<const uchar*>(shown.data()), shown.width(), shown.height(),
                       shown.width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    ScalePainter(p);
    const QRect r = ToLayoutPixels(e->rect());
    p.drawImage(r, image, r);
    // The first whole painting is what the screen shows from then on.
    if (keepsShown_ && shown_.width() != shown.width() && r.contains(LayoutArea(this))) shownPending_ = true;
}

}  // namespace hv
