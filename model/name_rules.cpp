#include "model/name_rules.h"

#include "records/name_text.h"

namespace hv {

void KeepToNameRules(std::u32string& text, std::size_t& caret, std::size_t limit) {
    for (std::size_t i = 0; i < text.size();) {
        if (IsKeptOutOfNames(text[i])) {
            text.erase(i, 1);
            if (caret > i) --caret;
        } else {
            ++i;
        }
    }
    while (text.size() > limit && caret > 0) {
        text.erase(caret - 1, 1);
        --caret;
    }
    // The caret at the start: what is left beyond the limit goes from the end.
    if (text.size() > limit) text.resize(limit);
}

}  // namespace hv
