#pragma once
// What each kind of piece shows on its face, in words: for screen readers, which cannot see the
// piece sheet.

#include <string>

namespace hv {

// "cyan sprinkles", "pink glaze", "cream upper, plain lower", "caramel upper, cream lower",
// "shuffle piece" for kinds 0..24; an empty string for any other number.
std::string FaceName(int kind);

}  // namespace hv
