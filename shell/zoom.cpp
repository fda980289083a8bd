/*
 * Converts widget places, regions and painters between layout pixels and screen pixels by one
 * factor shared by the whole process. At factor 1 a widget's geometry is its layout place; at
 * another factor PlaceInLayout stores the place as a property and derives the geometry from it.
 * ZoomWidgets therefore reads the places under the old factor before it sets the new one.
 */
#include "shell/zoom.h"

#include <QPainter>
#include <QToolTip>
#include <QVariant>
#include <QWidget>
#include <utility>
#include <vector>

namespace hv {

namespace {

int zoomFactor = 1;
// Kept on a widget only while the factor is not 1, so that a window never zoomed works as ever.
constexpr char kPlace[] = "hvLayoutPlace";
constexpr char kFont[] = "hvLayoutFont";
constexpr char kStyle[] = "hvLayoutStyle";

QRect Scaled(const QRect& r, int f) { return QRect(r.x() * f, r.y() * f, r.width() * f, r.height() * f); }

QFont ScaledFont(QFont f, int factor) {
    // Qt gives a pixel size of -1 for a font set in points, so the font is scaled in the unit it
    // was set in.
    if (f.pixelSize() > 0)
        f.setPixelSize(f.pixelSize() * factor);
    else
        f.setPointSizeF(f.pointSizeF() * factor);
    return f;
}

// Starts from the unscaled font and the style with its %1 still in place, so going from 2 to 3
// gives three times the layout size, not six.
void ApplyLook(QWidget* w, const QFont& layoutFont, const QString& style) {
    w->setFont(ScaledFont(layoutFont, zoomFactor));
    w->setStyleSheet(style.arg(zoomFactor));
}

}  // namespace

int ZoomFactor() { return zoomFactor; }

void PlaceInLayout(QWidget* w, const QRect& place) {
    if (zoomFactor == 1) {
        w->setGeometry(place);
        return;
    }
    w->setProperty(kPlace, place);
    w->setGeometry(Scaled(place, zoomFactor));
}

void MoveInLayout(QWidget* w, int left, int top) {
    if (zoomFactor == 1) {
        w->move(left, top);
        return;
    }
    PlaceInLayout(w, QRect(QPoint(left, top), LayoutPlace(w).size()));
}

void ResizeInLayout(QWidget* w, int width, int height) {
    if (zoomFactor == 1) {
        w->resize(width, height);
        return;
    }
    PlaceInLayout(w, QRect(LayoutPlace(w).topLeft(), QSize(width, height)));
}

QRect LayoutPlace(const QWidget* w) {
    if (zoomFactor == 1) return w->geometry();
    const QVariant place = w->property(kPlace);
    if (place.isValid()) return place.toRect();
    const QRect g = w->geometry();  // made at this factor and not placed yet
    return QRect(g.x() / zoomFactor, g.y() / zoomFactor, g.width() / zoomFactor, g.height() / zoomFactor);
}

QRect LayoutArea(const QWidget* w) {
    if (zoomFactor == 1) return w->rect();
    return QRect(QPoint(), LayoutPlace(w).size());
}

void SetLayoutLook(QWidget* w, const QFont& font, const QString& styleSheet) {
    w->setProperty(kFont, font);
    w->setProperty(kStyle, styleSheet);
    ApplyLook(w, font, styleSheet);
}

QRegion ToScreenPixels(const QRegion& layout) {
    if (zoomFactor == 1) return layout;
    QRegion screen;
    for (const QRect& r : layout) screen += Scaled(r, zoomFactor);
    return screen;
}

QRect ToLayoutPixels(const QRect& screen) {
    if (zoomFactor == 1) return screen;
    const int f = zoomFactor;
    const int left = screen.left() / f, top = screen.top() / f;
    // QRect's right() is the last pixel inside, hence the + f. At factor 2, screen columns 3 to 6
    // give left 1 and right (6 + 2) / 2 = 4, so layout columns 1 to 3.
    const int right = (screen.right() + f) / f, bottom = (screen.bottom() + f) / f;  // exclusive
    return QRect(left, top, right - left, bottom - top);
}

void ScalePainter(QPainter& p) {
    if (zoomFactor != 1) p.scale(zoomFactor, zoomFactor);
}

void ZoomWidgets(std::initializer_list<QWidget*> windows, int factor) {
    // Taken once, at the first call, before the tooltips' font is scaled below; later zooms
    // multiply this same font.
    static const QFont tooltipFont = QToolTip::font();
    std::vector<std::pair<QWidget*, QRect>> places;
    for (QWidget* window : windows)
        for (QWidget* w : window->findChildren<QWidget*>()) places.emplace_back(w, LayoutPlace(w));
    zoomFactor = factor;
    for (const auto& [w, place] : places) {
        // An invalid QVariant removes the property, which PlaceInLayout leaves alone at factor 1.
        if (factor == 1) w->setProperty(kPlace, QVariant());
        PlaceInLayout(w, place);
        const QVariant font = w->property(kFont);
        if (font.isValid()) ApplyLook(w, font.value<QFont>(), w->property(kStyle).toString());
        w->update();
    }
    QToolTip::setFont(ScaledFont(tooltipFont, factor));
}

}  // namespace hv
