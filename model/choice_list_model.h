#pragma once
// A list of entries of which one is chosen, marked by a ">" on its row, as controls of the window
// model: each of the settings screen's two lists, and the level chooser's.

#include "model/control.h"

#include <vector>

namespace hv {

class WindowModel;

struct ChoiceListModel {
    std::vector<ControlId> entries{};
    ControlId marker = kNoControl;
    Colour colour = 0;  // of the entries and the marker away from the pointer
    int marked = -1;    // the chosen entry; none before the first Mark

    // The entry of `control`; -1 where it is none of the list's.
    int EntryOf(ControlId control) const;
    // Entry k in the pointer's look (lit) or the list's colour; the marker too when it stands on
    // that row.
    void ShowLit(WindowModel& window, int k, bool lit) const;
    // The marker to entry k's row; the entry is the one chosen, and a screen reader hears so.
    void Mark(WindowModel& window, int k);
};

}  // namespace hv
