/*
 * Holds the settings of an outline that paintEvent draws from. Each setter stores its value and
 * schedules a repaint through update(), even when the value is the same.
 */
#pragma once
// A rectangle or rounded rectangle; shapes take no mouse events, which go to what lies below.

#include "gfx/core/surface.h"

#include <QWidget>

namespace hv {

class Shape : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Rectangle, RoundedRectangle };
    Shape(QWidget* parent, Kind kind, int left, int top, int width, int height);

    Colour borderColour() const { return border_; }
    void setBorderColour(Colour c) {
        border_ = c;
        update();
    }
    void setBorderWidth(int w) {
        borderWidth_ = w;
        update();
    }
    void setDotted(bool d) {
        dotted_ = d;
        update();
    }
    Colour fillColour() const { return fill_; }
    // Colour 0 is a real colour, so filled_ records that a fill was asked for.
    void setFillColour(Colour c) {
        fill_ = c;
        filled_ = true;
        update();
    }
    // Covers the full rectangle, so it also shows outside the rounded corners; no setter makes the
    // shape transparent again.
    void setBackColour(Colour c) {
        back_ = c;
        opaque_ = true;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    Kind kind_;
    Colour border_ = 0x000000;
    int borderWidth_ = 1;
    bool dotted_ = false;
    bool filled_ = false;
    Colour fill_ = 0;
    bool opaque_ = false;
    Colour back_ = 0;
};

}  // namespace hv
