/*
 * Unpacks and packs colours with red in the lowest byte: 0x000000FF is pure red.
 */
#include "shell/colour.h"

namespace hv {

QColor Bgr(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
Colour ToBgr(const QColor& c) {
    return static_cast<Colour>(c.red()) | (static_cast<Colour>(c.green()) << 8) | (static_cast<Colour>(c.blue()) << 16);
}

}  // namespace hv
