/*
 * Paints the exposed part of a surface, scaled to the screen. The surface is the box's own or one
 * the caller supplies, which must then outlive the box. MakeSurface gives it the box's size, at
 * the first paint at the latest, and later drawing on it shows at the next paint.
 */
#include "shell/picture_box.h"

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
    // The size test keeps the drawing: without it each paint would reset the surface.
    if (surface_->width() != width_ || surface_->height() != height_) surface_->Reset(width_, height_, back_);
}

void PictureBox::setBackColour(Colour c) {
    back_ = c;
    // A surface still of width 0 needs no fill, as MakeSurface will use the new back_.
    if (surface_->width() > 0) surface().Fill(c);
}

void PictureBox::paintEvent(QPaintEvent* e) {
    MakeSurface();  // a box shown before its surface was asked for shows its background
    // The surface's buffer is shown as it is: no copy, no conversion, no smoothing.
    const Surface& shown = *surface_;
    // The image borrows the buffer, so the surface must not be reset while it is in use.
    const QImage image(reinterpret_cast<const uchar*>(shown.data()), shown.width(), shown.height(),
                       shown.width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    ScalePainter(p);
    // The same rectangle serves as source and target, so each surface pixel keeps its place in a
    // partial repaint.
    const QRect r = ToLayoutPixels(e->rect());
    p.drawImage(r, image, r);
}

}  // namespace hv
