#include "board/face_names.h"

namespace hv {

std::string FaceName(int kind) {
    // Kinds 0..3 are sprinkles, 4..7 the four glazes all over, 8..11 each glaze on the upper half
    // alone, and 12..23 every ordered pair of two different glazes, upper then lower.
    static const char* const kSprinkles[4] = {"cyan", "white", "yellow", "tan"};
    static const char* const kGlazes[4] = {"cream", "chocolate", "pink", "caramel"};
    if (kind >= 0 && kind < 4) return std::string(kSprinkles[kind]) + " sprinkles";
    if (kind >= 4 && kind < 8) return std::string(kGlazes[kind - 4]) + " glaze";
    if (kind >= 8 && kind < 12) return std::string(kGlazes[kind - 8]) + " upper, plain lower";
    if (kind >= 12 && kind < 24) {
        const int upper = (kind - 12) / 3, other = (kind - 12) % 3;
        const int lower = other < upper ? other : other + 1;
        return std::string(kGlazes[upper]) + " upper, " + kGlazes[lower] + " lower";
    }
    if (kind == 24) return "shuffle piece";
    return {};
}

}  // namespace hv
