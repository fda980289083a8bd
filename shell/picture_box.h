#pragma once
// A picture box: owns a surface that drawing changes; Refresh shows it. Zoomed, or on a
// high-density screen, the surface is scaled by whole screen pixels, nearest-neighbour.

#include "gfx/core/layout.h"
#include "gfx/core/surface.h"
#include "shell/control.h"

#include <QRegion>

namespace hv {

class PictureBox : public Control {
    Q_OBJECT
public:
    // A box of its own surface, made at once in its background colour.
    PictureBox(QWidget* parent, int width, int height, Colour background);
    // A box that shows a surface drawn elsewhere (the window model's), of that surface's size; or
    // of the given size, which the box gives the surface when it is first needed (MakeSurface), so
    // that a box no screen shows at start neither fills nor maps its memory. Until then the
    // surface measures 0 x 0: drawing on it draws nothing.
    PictureBox(QWidget* parent, Surface& shown);
    PictureBox(QWidget* parent, Surface& shown, int width, int height, Colour background);
    // The surface of the box's size in its background colour, once (the one it shows, too).
    void MakeSurface();
    // For drawing on the surface; const access below is for reading it.
    Surface& surface() { return *surface_; }
    const Surface& surface() const { return *surface_; }
    Colour backColour() const { return back_; }
    // Setting the background colour clears the stored picture to it.
    void setBackColour(Colour c);
    void Refresh() { LookChanged(); }
    // The part is in the surface's pixels.
    void Refresh(const QRegion& part) { LookChanged(ToScreenPixels(part)); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int width_, height_;  // the surface's, in its pixels
    Surface own_;
    Surface* surface_ = &own_;  // its own, or the one it shows
    Colour back_;
};

}  // namespace hv
