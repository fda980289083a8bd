#pragma once
// A list of entries of which one is chosen, marked by a ">" on its row, as widgets: the level
// chooser's levels, until that screen moves onto the window model (model/choice_list_model.h).

#include "shell/label.h"

#include <vector>

namespace hv {

struct ChoiceList {
    std::vector<Label*> entries{};
    Label* marker = nullptr;
    Colour colour = 0;  // of the entries and the marker away from the pointer
    int marked = -1;    // the chosen entry; none before the first Mark

    // Every entry and the marker in the list's own colour.
    void AllNormal() const;
    // Entry k in the pointer's look; the marker too when it stands on that row.
    void Hover(int k) const;
    // Only what the pointer lit goes back to the list's colour.
    void Unlight() const;
    // The marker to entry k's row; the entry is the one chosen, and a screen reader hears so.
    void Mark(int k);
};

}  // namespace hv
