#pragma once
// A menu word painted on the wall, as the title and the play screen have them: its control is a
// bare hit area, a button to a screen reader, and the screen draws its looks on the wall.

#include "model/control.h"

#include <span>

namespace hv {

// The control over a menu word; the look is the wall's, so the control draws nothing.
inline ControlData MenuWordArea(const char* objectName, const Rect& place, const char* spokenName, const char* tip,
                                const char* description) {
    ControlData d;
    d.objectName = objectName;
    d.layer = Layer::Wall;
    d.place = place;
    d.tooltip = tip;
    d.role = Role::Button;
    d.name = spokenName;
    d.description = description;
    return d;
}

// Where `control` stands among a screen's controls; -1 where it is none of them.
inline int IndexOfControl(std::span<const ControlId> controls, ControlId control) {
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i] == control) return static_cast<int>(i);
    return -1;
}

}  // namespace hv
