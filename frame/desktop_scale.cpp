#include "frame/desktop_scale.h"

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

DesktopScale::DesktopScale()
    : hadScale_(qEnvironmentVariableIsSet("QT_SCALE_FACTOR")),
      hadScreens_(qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")),
      scale_(qgetenv("QT_SCALE_FACTOR")),
      screens_(qgetenv("QT_SCREEN_SCALE_FACTORS")) {
    double scale = hadScale_ ? Factor(scale_) : 1.0;
    // One factor per screen, "name=factor" or plain; the game's screen is taken to be the first.
    const QByteArray first = screens_.split(';').first();
    if (!first.isEmpty()) scale *= Factor(first.contains('=') ? first.mid(first.indexOf('=') + 1) : first);
    factor_ = static_cast<int>(std::clamp(std::lround(scale), 1L, 64L));
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

void DesktopScale::GiveBack() const {
    if (hadScale_) qputenv("QT_SCALE_FACTOR", scale_);
    if (hadScreens_) qputenv("QT_SCREEN_SCALE_FACTORS", screens_);
}

}  // namespace hv
