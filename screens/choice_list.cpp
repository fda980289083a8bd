/*
 * Colours the entries and moves the marker, which lights up with an entry only when both lie on
 * the same row. The entries and the marker must be set before any call.
 */
#include "screens/choice_list.h"

#include "gfx/core/layout.h"
#include "shell/control_accessibility.h"
#include "shell/zoom.h"

namespace hv {

void ChoiceList::AllNormal() const {
    for (Label* l : entries) l->setForeColour(colour);
    marker->setForeColour(colour);
}

void ChoiceList::Hover(int k) const {
    AllNormal();
    entries[k]->setForeColour(kHoverColour);
    if (LayoutPlace(marker).y() == LayoutPlace(entries[k]).y()) marker->setForeColour(kHoverColour);
}

void ChoiceList::Unlight() const {
    for (Label* l : entries)
        if (l->foreColour() == kHoverColour) l->setForeColour(colour);
    if (marker->foreColour() == kHoverColour) marker->setForeColour(colour);
}

void ChoiceList::Mark(int k) {
    MoveInLayout(marker, LayoutPlace(marker).x(), LayoutPlace(entries[k]).y());
    if (marked == k) return;
    const int was = marked;
    // Set before the announcements, since an entry's checked state may be read from it. On the
    // first Mark, was is -1 and only the new entry is announced.
    marked = k;
    if (was >= 0) AnnounceChoiceChange(entries[was]);
    AnnounceChoiceChange(entries[k]);
}

}  // namespace hv
