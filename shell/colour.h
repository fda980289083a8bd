#pragma once
// The layout's colours, 0x00BBGGRR, as Qt's.

#include "gfx/core/surface.h"

#include <QColor>

namespace hv {

// 0x00BBGGRR as the layout writes colours.
QColor Bgr(Colour c);

}  // namespace hv
