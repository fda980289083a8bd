#include "shell/label.h"

#include "shell/colour.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace hv {

Label* MakeLabel(QWidget* parent, int index, int left, int top, int width, int height, const QString& text, Colour fore,
                 const QFont& font, const QString& tip) {
    auto* l = new Label(parent, index, text, font, fore);
    l->Place(left, top, width, height);
    if (!tip.isEmpty()) l->setToolTip(tip);
    return l;
}

Label* MakeAutoLabel(QWidget* parent, int index, int left, int top, const QString& text, Colour fore, const QFont& font,
                     const QString& tip) {
    Label* l = MakeLabel(parent, index, left, top, 0, 0, text, fore, font, tip);
    l->setAutoSize(true);
    return l;
}

QString Label::AccessibleName() const {
    const QString named = Control::AccessibleName();
    return named.isEmpty() ? text_ : named;
}

Label::Label(QWidget* parent, int index, const QString& text, const QFont& font, Colour foreColour)
    : Control(parent, index),
      text_(text),
      fore_(foreColour) {
    setFont(font);
    setRole(QAccessible::StaticText);
}

void Label::setText(const QString& t) {
    if (t == text_) return;
    // An opaque label of fixed size on screen repaints only where its old or new text lies: the
    // clock changes a digit or two a second in a label many times their size.
    const bool part = opaque_ && !autoSize_ && isVisible();
    const QRect was = part ? TextArea() : QRect();
    text_ = t;
    pictures_.clear();  // they show the old text
    if (autoSize_) FitToText();
    if (part) {
        LookChanged(ToScreenPixels(was | TextArea()));
    } else {
        LookChanged();
    }
}

QRect Label::TextArea() const {
    const QFontMetrics fm(font());
    const int flags = Qt::AlignTop | (centred_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextSingleLine;
    // A glyph's ink can reach a little past its advance (bold, antialiasing): a margin holds it.
    const QRect area = LayoutArea(this);
    const QRect laid = fm.boundingRect(border_ ? area.adjusted(1, 1, -1, -1) : area, flags, text_);
    return laid.adjusted(-3, -3, 3, 3) & area;
}

void Label::setForeColour(Colour c) {
    if (c == fore_) return;
    fore_ = c;
    LookChanged();
}

void Label::setBackColour(Colour c) {
    if (opaque_ && c == back_) return;
    back_ = c;
    opaque_ = true;
    LookChanged();
}

void Label::setAutoSize(bool a) {
    autoSize_ = a;
    if (a) FitToText();
}

void Label::FitToText() {
    // A line is as high as the font's pixel size, as the layout measures it, unless the
    // stand-in face needs more for its descenders.
    const QFontMetrics fm(font());
    ResizeInLayout(this, fm.horizontalAdvance(text_), std::max(font().pixelSize(), fm.height()));
}

void Label::setPictures(std::vector<Picture> pictures) {
    pictures_ = std::move(pictures);
    LookChanged();
}

const QImage* Label::PictureOfLook() const {
    // A picture holds one screen pixel per layout pixel; at any other size the font draws.
    if (!opaque_ || ZoomFactor() != 1 || devicePixelRatio() != 1) return nullptr;
    for (const Picture& picture : pictures_)
        if (picture.fore == fore_ && picture.back == back_ && picture.image.size() == size()) return &picture.image;
    return nullptr;
}

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (const QImage* picture = PictureOfLook()) {
        p.drawImage(0, 0, *picture);
        return;
    }
    // Drawn in layout pixels: the text by the font at the window's size, not enlarged.
    ScalePainter(p);
    const QRect area = LayoutArea(this);
    if (opaque_) p.fillRect(area, Bgr(back_));
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(area.adjusted(0, 0, -1, -1));
    }
    if (text_.isEmpty()) return;
    p.setPen(Bgr(fore_));
    p.setFont(font());
    const int flags = Qt::AlignTop | (centred_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextSingleLine;
    p.drawText(border_ ? area.adjusted(1, 1, -1, -1) : area, flags, text_);
}

}  // namespace hv
