#pragma once
// A menu word painted on the wall, as the title and the play screen have them: its control is a
// bare hit area, a button to a screen reader, and the screen draws its looks on the wall.

#include "model/control.h"
#include "model/wall_picture.h"

#include <cstdint>
#include <optional>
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

// Which word the pointer lit, and the wall's drawings once its look was shown: moving on over
// the lit word draws nothing, unless something drew on the wall since.
struct LitMenuWord {
    int word = -1;
    std::optional<uint64_t> drawnAt;

    bool StillShown(int w, const WallPicture& wall) const { return word == w && drawnAt == wall.drawings(); }
    void Drawn(int w, const WallPicture& wall) {
        word = w;
        drawnAt = wall.drawings();
    }
};

}  // namespace hv
