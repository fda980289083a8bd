/*
 * Unpacks a layout colour, red in its lowest byte, for Qt.
 */
#include "shell/colour.h"

namespace hv {

QColor Bgr(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace hv
