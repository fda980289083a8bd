#pragma once
// A label: text in a font and colour, transparent or opaque, left-aligned or centred, with
// an optional one-pixel border; auto-sized labels take the size of their text.

#include "gfx/core/surface.h"
#include "shell/control.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

namespace hv {

class Label : public Control {
    Q_OBJECT
public:
    Label(QWidget* parent, int index, const QString& text, const QFont& font, Colour foreColour);

    QString text() const { return text_; }
    void setText(const QString& t);
    Colour foreColour() const { return fore_; }
    void setForeColour(Colour c);
    Colour backColour() const { return back_; }
    void setBackColour(Colour c);  // makes the label opaque
    void setCentred(bool c) {
        centred_ = c;
        LookChanged();
    }
    void setBorder(bool b) {
        border_ = b;
        LookChanged();
    }
    void setAutoSize(bool a);
    // A look drawn beforehand: the label's whole area at factor 1 in the given colours. While the
    // label shows one of these looks at factor 1 it draws the picture instead of its text, so
    // that no font needs to be loaded for it.
    struct Picture {
        Colour fore, back;
        QImage image;
    };
    void setPictures(std::vector<Picture> pictures);
    // A label says its text unless it is given a name.
    QString AccessibleName() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void FitToText();
    QRect TextArea() const;
    const QImage* PictureOfLook() const;
    QString text_;
    Colour fore_;
    Colour back_ = 0;
    bool opaque_ = false;
    bool centred_ = false;
    bool border_ = false;
    bool autoSize_ = false;
    std::vector<Picture> pictures_;
};

// A label of the layout: place, text, colour, font and tooltip in one call.
Label* MakeLabel(QWidget* parent, int index, int left, int top, int width, int height, const QString& text, Colour fore,
                 const QFont& font, const QString& tip = {});
// A label whose size follows its text.
Label* MakeAutoLabel(QWidget* parent, int index, int left, int top, const QString& text, Colour fore, const QFont& font,
                     const QString& tip = {});

}  // namespace hv
