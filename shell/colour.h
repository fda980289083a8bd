#pragma once
// The layout's colours, 0x00BBGGRR, to and from Qt's.

#include "gfx/core/surface.h"

#include <QColor>

namespace hv {

// 0x00BBGGRR as the layout writes colours.
QColor Bgr(Colour c);
Colour ToBgr(const QColor& c);

}  // namespace hv
