#include "model/choice_list_model.h"

#include "model/window_model.h"

namespace hv {

namespace {
// Only a colour that differs is set: the front end repaints every control it is told changed.
void SetFore(WindowModel& window, ControlId id, Colour fore) {
    if (window.control(id).look.fore != fore) window.ChangeControl(id).look.fore = fore;
}
}  // namespace

int ChoiceListModel::EntryOf(ControlId control) const {
    for (std::size_t k = 0; k < entries.size(); ++k)
        if (entries[k] == control) return static_cast<int>(k);
    return -1;
}

void ChoiceListModel::AllNormal(WindowModel& window) const {
    for (ControlId e : entries) SetFore(window, e, colour);
    SetFore(window, marker, colour);
}

void ChoiceListModel::Hover(WindowModel& window, int k) const {
    // Each control is set once, to its look: the lit entry moved on over changes nothing.
    const ControlId lit = entries[static_cast<std::size_t>(k)];
    for (ControlId e : entries) SetFore(window, e, e == lit ? kHoverColour : colour);
    const bool markerOnRow = window.control(marker).place.y == window.control(lit).place.y;
    SetFore(window, marker, markerOnRow ? kHoverColour : colour);
}

void ChoiceListModel::Unlight(WindowModel& window) const {
    for (ControlId e : entries)
        if (window.control(e).look.fore == kHoverColour) SetFore(window, e, colour);
    if (window.control(marker).look.fore == kHoverColour) SetFore(window, marker, colour);
}

void ChoiceListModel::Mark(WindowModel& window, int k) {
    const int rowY = window.control(entries[static_cast<std::size_t>(k)]).place.y;
    if (window.control(marker).place.y != rowY) window.ChangeControl(marker).place.y = rowY;
    if (marked == k) return;
    // The one chosen before first, then the new one: a screen reader hears both change.
    if (marked >= 0) window.ChangeControl(entries[static_cast<std::size_t>(marked)]).chosen = false;
    marked = k;
    window.ChangeControl(entries[static_cast<std::size_t>(k)]).chosen = true;
}

}  // namespace hv
