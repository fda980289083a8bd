#pragma once
// The windows' zoom: every widget keeps its place in the layout's pixels and shows at a whole
// number of screen pixels per layout pixel, one factor for all the game's windows, so that
// every picture stays crisp and every hit area lies where its picture is.

#include <QFont>
#include <QRect>
#include <QRegion>
#include <QString>

class QPainter;
class QWidget;

namespace hv {

// Screen pixels per layout pixel, 1 unless a window was zoomed.
int ZoomFactor();

// Places a widget in its parent, in layout pixels, at the current factor.
void PlaceInLayout(QWidget* w, const QRect& place);
void MoveInLayout(QWidget* w, int left, int top);
void ResizeInLayout(QWidget* w, int width, int height);
// Where a widget lies in its parent, and its own area, in layout pixels.
QRect LayoutPlace(const QWidget* w);
QRect LayoutArea(const QWidget* w);

// A widget that Qt draws itself (the name box) takes its font, and a style sheet in which %1 is
// one layout pixel, at the current factor.
void SetLayoutLook(QWidget* w, const QFont& font, const QString& styleSheet);

// Between layout pixels and a widget's screen pixels; a rectangle in screen pixels grows to the
// layout pixels it touches.
QRegion ToScreenPixels(const QRegion& layout);
QRect ToLayoutPixels(const QRect& screen);
// Makes a painter draw in layout pixels.
void ScalePainter(QPainter& p);

// Sets the factor and places every widget inside the given windows anew (the windows' own size
// is the caller's); the tooltips' font follows.
void ZoomWidgets(std::initializer_list<QWidget*> windows, int factor);

}  // namespace hv
