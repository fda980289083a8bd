#pragma once
// Holds a text box to `limit` characters, counted as the player sees them (an emoji is one),
// where the box's own length limit counts UTF-16 units.

#include <QLineEdit>

namespace hv {

void LimitCharacters(QLineEdit* box, int limit);

}  // namespace hv
