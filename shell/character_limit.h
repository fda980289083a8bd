#pragma once
// Holds a text box to the rules of a name (model/name_rules.h) with at most `limit` characters,
// counted as the player sees them, where the box's own length limit counts UTF-16 units.

#include <QLineEdit>

namespace hv {

void LimitCharacters(QLineEdit* box, int limit);

}  // namespace hv
