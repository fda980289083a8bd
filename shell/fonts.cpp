#include "shell/fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>
#include <cmath>

namespace hv {

QFont GothicFont(double points, bool bold, bool fixedPitch) {
    QFont f(fixedPitch ? QStringLiteral("ＭＳ ゴシック") : QStringLiteral("ＭＳ Ｐゴシック"));
    f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void RegisterFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
}

namespace {

void LoadFonts() {
    // One metric of each face opens its file; the database is read on the first.
    const QFont faces[] = {GothicFont(9.75, true), GothicFont(9.75, true, true), QToolTip::font()};
    for (const QFont& face : faces) QFontMetrics(face).height();
}

class FirstInput : public QObject {
public:
    explicit FirstInput(QWidget* window) : QObject(qApp), window_(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseMove:
            case QEvent::MouseButtonPress:
            case QEvent::KeyPress:
            case QEvent::Wheel: break;
            default: return false;
        }
        // Input that comes before the window is on screen waits with the fonts until it is.
        if (window_ && !(window_->windowHandle() && window_->windowHandle()->isExposed())) return false;
        qApp->removeEventFilter(this);
        deleteLater();
        // After the input's own handling: a key that opens a screen of text loads them there.
        QTimer::singleShot(0, qApp, LoadFonts);
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void LoadFontsAtFirstInput(QWidget* window) { qApp->installEventFilter(new FirstInput(window)); }

}  // namespace hv
