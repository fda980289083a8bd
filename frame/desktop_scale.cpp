#include "frame/desktop_scale.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace hv {

namespace {

// A factor as Qt reads it; anything else counts as none.
double Factor(const QByteArray& text) {
    bool ok = false;
    const double f = text.trimmed().toDouble(&ok);
    return ok && f > 0 && std::isfinite(f) ? f : 1.0;
}

}  // namespace

int TakeDesktopScale() {
    double scale = 1.0;
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) scale *= Factor(qgetenv("QT_SCALE_FACTOR"));
    // One factor per screen, "name=factor" or plain; the game's screen is taken to be the first.
    const QList<QByteArray> screens = qgetenv("QT_SCREEN_SCALE_FACTORS").split(';');
    if (!screens.first().isEmpty()) {
        const QByteArray& first = screens.first();
        scale *= Factor(first.contains('=') ? first.mid(first.indexOf('=') + 1) : first);
    }
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    return static_cast<int>(std::clamp(std::lround(scale), 1L, 64L));
}

}  // namespace hv
