#include "shell/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QValidator>
#include <algorithm>
#include <cmath>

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

QColor Bgr(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
Colour ToBgr(const QColor& c) {
    return static_cast<Colour>(c.red()) | (static_cast<Colour>(c.green()) << 8) | (static_cast<Colour>(c.blue()) << 16);
}

int ButtonBits(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

Control::Control(QWidget* parent, int index) : QWidget(parent), index_(index) { setMouseTracking(true); }

QString Control::AccessibleName() const {
    if (!accessibleName().isEmpty()) return accessibleName();
    return describe_ ? describe_() : QString();
}

QString Label::AccessibleName() const {
    const QString named = Control::AccessibleName();
    return named.isEmpty() ? text_ : named;
}

namespace {

class ControlAccessible : public QAccessibleWidget {
public:
    explicit ControlAccessible(Control* c) : QAccessibleWidget(c, c->role()) {}
    Control* control() const { return static_cast<Control*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return control()->AccessibleName();
        if (t == QAccessible::Value) return control()->AccessibleValue();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return role() == QAccessible::Button ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // A press from a screen reader is a click: it goes to the same handler, and only where a
        // click could reach the control.
        if (action == pressAction() && role() == QAccessible::Button && control()->isEnabled() &&
            control()->isVisible())
            control()->Press();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* ControlFactory(const QString&, QObject* object) {
    if (auto* c = qobject_cast<Control*>(object)) return new ControlAccessible(c);
    return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
    static bool installed = false;
    if (!installed) QAccessible::installFactory(ControlFactory);
    installed = true;
}

FocusRing::FocusRing(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(32, 32);
    hide();
}

void FocusRing::paintEvent(QPaintEvent*) {
    // Black shows on all four board colours; the ring keeps two pixels of board between itself
    // and the piece's own dark outline.
    QPainter p(this);
    const QColor black(0, 0, 0);
    p.fillRect(1, 1, 30, 1, black);
    p.fillRect(1, 30, 30, 1, black);
    p.fillRect(1, 1, 1, 30, black);
    p.fillRect(30, 1, 1, 30, black);
}

void Control::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) leftDown_ = true;
    e->accept();
    const QPoint p = e->position().toPoint();
    emit mouseDown(index_, ButtonBits(e->button()), p.x(), p.y());
}

void Control::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    const QPoint p = e->position().toPoint();
    emit mouseMove(index_, ButtonBits(e->buttons()), p.x(), p.y());
}

void Control::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    const QPoint p = e->position().toPoint();
    const bool click = e->button() == Qt::LeftButton && leftDown_ && rect().contains(p);
    if (e->button() == Qt::LeftButton) leftDown_ = false;
    // The handlers may hide or destroy this control; keep the emits last.
    emit mouseUp(index_, ButtonBits(e->button()), p.x(), p.y());
    if (click) emit clicked(index_);
}

// The pieces' hit areas are disabled and enabled at every turn; the board behind them stays.
void Control::changeEvent(QEvent* e) {
    if (!KeepLookWhenEnabledChanges(this, e)) QWidget::changeEvent(e);
}

bool KeepLookWhenEnabledChanges(QWidget* w, QEvent* e) {
    if (e->type() != QEvent::EnabledChange) return false;
    QAccessible::State state;
    state.disabled = true;
    QAccessibleStateChangeEvent change(w, state);
    QAccessible::updateAccessibility(&change);
    return true;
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
    if (autoSize_) FitToText();
    if (part) {
        update(was | TextArea());
    } else {
        update();
    }
}

QRect Label::TextArea() const {
    const QFontMetrics fm(font());
    const int flags = Qt::AlignTop | (centred_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextSingleLine;
    // A glyph's ink can reach a little past its advance (bold, antialiasing): a margin holds it.
    const QRect laid = fm.boundingRect(border_ ? rect().adjusted(1, 1, -1, -1) : rect(), flags, text_);
    return laid.adjusted(-3, -3, 3, 3) & rect();
}

void Label::setForeColour(Colour c) {
    if (c == fore_) return;
    fore_ = c;
    update();
}

void Label::setBackColour(Colour c) {
    if (opaque_ && c == back_) return;
    back_ = c;
    opaque_ = true;
    update();
}

void Label::setAutoSize(bool a) {
    autoSize_ = a;
    if (a) FitToText();
}

void Label::FitToText() {
    // A line is as high as the font's pixel size, as the layout measures it, unless the
    // stand-in face needs more for its descenders.
    const QFontMetrics fm(font());
    resize(fm.horizontalAdvance(text_), std::max(font().pixelSize(), fm.height()));
}

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (opaque_) p.fillRect(rect(), Bgr(back_));
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (text_.isEmpty()) return;
    p.setPen(Bgr(fore_));
    p.setFont(font());
    const int flags = Qt::AlignTop | (centred_ ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextSingleLine;
    p.drawText(border_ ? rect().adjusted(1, 1, -1, -1) : rect(), flags, text_);
}

PictureBox::PictureBox(QWidget* parent, int width, int height, Colour background)
    : Control(parent),
      surface_(width, height, background),
      back_(background) {
    resize(width, height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setRole(QAccessible::Graphic);
}

void PictureBox::setBackColour(Colour c) {
    back_ = c;
    surface_.Fill(c);
}

void PictureBox::paintEvent(QPaintEvent* e) {
    // The surface's buffer is shown as it is: no copy, no conversion, no smoothing.
    const QImage image(reinterpret_cast<const uchar*>(surface_.data()), surface_.width(), surface_.height(),
                       surface_.width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect r = e->rect();
    p.drawImage(r, image, r);
}

ImageArea::ImageArea(QWidget* parent, int index) : Control(parent, index) { setRole(QAccessible::Graphic); }

void ImageArea::paintEvent(QPaintEvent*) {
    if (picture_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawPixmap(rect(), picture_);
}

Shape::Shape(QWidget* parent, Kind kind, int left, int top, int width, int height) : QWidget(parent), kind_(kind) {
    setGeometry(left, top, width, height);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::changeEvent(QEvent* e) {
    if (!KeepLookWhenEnabledChanges(this, e)) QWidget::changeEvent(e);
}

void Shape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (opaque_) p.fillRect(rect(), Bgr(back_));
    // The outline lies inside the shape's rectangle, as the layout measures it.
    const qreal half = borderWidth_ / 2.0;
    const QRectF r = QRectF(rect()).adjusted(half, half, -half, -half);
    QPen pen(Bgr(border_), borderWidth_);
    pen.setStyle(dotted_ ? Qt::DotLine : Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(filled_ ? QBrush(Bgr(fill_)) : Qt::NoBrush);
    if (kind_ == Kind::RoundedRectangle) {
        p.setRenderHint(QPainter::Antialiasing, true);
        const qreal radius = std::min(r.width(), r.height()) / 4.0;
        p.drawRoundedRect(r, radius, radius);
    } else {
        p.drawRect(r);
    }
}

QFont GothicFont(double points, bool bold, bool fixedPitch) {
    QFont f(fixedPitch ? QStringLiteral("ＭＳ ゴシック") : QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

namespace {

// Holds a text box to a number of characters (code points, so an emoji is one), never half of
// one. What an edit puts in beyond the limit is cut from the end of the inserted text, just
// before the caret: a key typed into a full box does nothing, a long paste is cut to fit.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

    State validate(QString& text, int& caret) const override {
        // Lone surrogate halves go first; the caret moves back with any dropped before it.
        for (qsizetype i = 0; i < text.size();) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            if (pair) {
                i += 2;
            } else if (text.at(i).isSurrogate()) {
                text.remove(i, 1);
                if (caret > i) --caret;
            } else {
                ++i;
            }
        }
        qsizetype excess = static_cast<qsizetype>(text.toUcs4().size()) - limit_;
        while (excess > 0 && caret > 0) {
            const int width = caret >= 2 && text.at(caret - 1).isLowSurrogate() ? 2 : 1;
            text.remove(caret - width, width);
            caret -= width;
            --excess;
        }
        if (excess > 0) text = QString::fromUcs4(reinterpret_cast<const char32_t*>(text.toUcs4().constData()), limit_);
        return Acceptable;
    }

private:
    int limit_;
};

}  // namespace

void LimitCharacters(QLineEdit* box, int limit) {
    // The box's own limit counts UTF-16 units: room for the longest text of `limit` characters.
    box->setMaxLength(2 * limit);
    box->setValidator(new CharacterLimit(limit, box));
}

void RegisterFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
}

}  // namespace hv
