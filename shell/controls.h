#pragma once
// The kinds of control the windows are laid out with: labels, picture boxes that show a core
// surface, image areas and shapes. Each carries the index of its control array and reports
// its mouse events with it, so one handler serves the whole array.

#include "gfx/core/surface.h"

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>
#include <functional>

namespace hv {

// 0x00BBGGRR as the layout writes colours.
QColor Bgr(Colour c);
Colour ToBgr(const QColor& c);

// The mouse buttons as a bit set: 1 left, 2 right, 4 middle.
int ButtonBits(Qt::MouseButtons b);

// Base of the controls: delivers press, move, release and click with the array index, and
// keeps every mouse event to itself so that the parent sees only the moves over bare area.
class Control : public QWidget {
    Q_OBJECT
public:
    explicit Control(QWidget* parent, int index = 0);
    int index() const { return index_; }
    // The place and size in the parent's pixels, as the layout gives them.
    void Place(int left, int top, int width, int height) { setGeometry(left, top, width, height); }

    // What a screen reader is told of the control: its role, its name (the accessible name
    // given, else what `describe` says as the state changes) and a value (a time's seconds).
    QAccessible::Role role() const { return role_; }
    void setRole(QAccessible::Role r) { role_ = r; }
    void setDescriber(std::function<QString()> f) { describe_ = std::move(f); }
    void setValueReader(std::function<QString()> f) { value_ = std::move(f); }
    // What a screen reader's press does; a click's handler unless set.
    void setPress(std::function<void()> f) { press_ = std::move(f); }
    void Press() {
        if (press_)
            press_();
        else
            emit clicked(index_);
    }
    virtual QString AccessibleName() const;
    QString AccessibleValue() const { return value_ ? value_() : QString(); }

signals:
    void mouseDown(int index, int button, int x, int y);
    void mouseMove(int index, int buttons, int x, int y);
    void mouseUp(int index, int button, int x, int y);
    void clicked(int index);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int index_;
    bool leftDown_ = false;
    QAccessible::Role role_ = QAccessible::Client;
    std::function<QString()> describe_, value_;
    std::function<void()> press_;
};

// Lets screen readers see the controls with the roles, names and values they carry, and press
// the buttons among them as a click would. Installed once; later calls do nothing.
void InstallControlAccessibility();

// The keyboard's focus mark on the board: a one-pixel ring just inside a piece's hit area,
// drawn over the board without touching its picture, and shown only while keys are in use.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    explicit FocusRing(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A label: text in a font and colour, transparent or opaque, left-aligned or centred, with
// an optional one-pixel border; auto-sized labels take the size of their text.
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
        update();
    }
    void setBorder(bool b) {
        border_ = b;
        update();
    }
    void setAutoSize(bool a);
    // A label says its text unless it is given a name.
    QString AccessibleName() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void FitToText();
    QRect TextArea() const;
    QString text_;
    Colour fore_;
    Colour back_ = 0;
    bool opaque_ = false;
    bool centred_ = false;
    bool border_ = false;
    bool autoSize_ = false;
};

// A picture box: owns a surface that drawing changes; Refresh shows it. On a high-density
// screen the surface is scaled by whole device pixels, nearest-neighbour.
class PictureBox : public Control {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, int width, int height, Colour background);
    Surface& surface() { return surface_; }
    const Surface& surface() const { return surface_; }
    Colour backColour() const { return back_; }
    // Setting the background colour clears the stored picture to it.
    void setBackColour(Colour c);
    void Refresh() { update(); }
    void Refresh(const QRegion& part) { update(part); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Surface surface_;
    Colour back_;
};

// An image control: a picture stretched to the control, or none at all (a bare hit area).
class ImageArea : public Control {
    Q_OBJECT
public:
    ImageArea(QWidget* parent, int index = 0);
    void setPicture(const QPixmap& p) {
        picture_ = p;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_;
};

// A rectangle or rounded rectangle; shapes take no mouse events, which go to what lies below.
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
    void setFillColour(Colour c) {
        fill_ = c;
        filled_ = true;
        update();
    }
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

// A label of the layout: place, text, colour, font and tooltip in one call.
Label* MakeLabel(QWidget* parent, int index, int left, int top, int width, int height, const QString& text, Colour fore,
                 const QFont& font, const QString& tip = {});
// A label whose size follows its text.
Label* MakeAutoLabel(QWidget* parent, int index, int left, int top, const QString& text, Colour fore, const QFont& font,
                     const QString& tip = {});

// For a widget's changeEvent: an enabled or disabled widget of ours looks the same, so the change
// is only told to assistive tools, without the repaint that QWidget adds (disabling the window
// for the new-best message would repaint all of it). Returns whether it took the event.
bool KeepLookWhenEnabledChanges(QWidget* w, QEvent* e);

// Holds a text box to `limit` characters, counted as the player sees them (an emoji is one),
// where the box's own length limit counts UTF-16 units.
void LimitCharacters(QLineEdit* box, int limit);

// The layout's two Gothic faces at a size given in points, set in pixels (96 to the inch)
// so that the layout holds on any screen density.
QFont GothicFont(double points, bool bold, bool fixedPitch = false);
// Registers the installed stand-ins under the layout's face names; once at start.
void RegisterFontSubstitutes();

}  // namespace hv
