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

void ChoiceListModel::ShowLit(WindowModel& window, int k, bool lit) const {
    const ControlId entry = entries[static_cast<std::size_t>(k)];
    const Colour look = lit ? kHoverColour : colour;
    SetFore(window, entry, look);
    if (window.control(marker).place.y == window.control(entry).place.y) SetFore(window, marker, look);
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
