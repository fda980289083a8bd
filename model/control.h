#pragma once
// A control of the window as data: where it lies, what it is drawn as, what a screen reader is
// told of it and its object name. The front end shows it; the model changes it.

#include "gfx/core/layout.h"
#include "gfx/core/surface.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hv {

// A control's number in the window model's table of controls; it never changes.
using ControlId = int;
inline constexpr ControlId kNoControl = -1;

// What a screen reader is told a control is.
// Alert: a message that is said as it appears.
enum class Role { Client, Button, StaticText, StatusBar, Graphic, RadioButton, Grouping, Alert };

// The part of the frame a control lies on: its place is in that part's layout pixels. The
// board's parts show only while the current screen shows the board.
enum class Layer { Window, Wall, Board };

// What a control is drawn as: text in a font and colours, the window's icon, a bare hit area, a
// picture the model draws (a surface it owns), a rectangle's outline and fill, or nothing at all:
// a group, which only a screen reader finds, named, around its members; or the keyboard's focus
// ring, a one-pixel black ring just inside a piece's square.
enum class LookKind { Text, Icon, Area, Picture, Rectangle, Group, FocusRing };

// The layout's two Gothic faces: the proportional one, or the fixed one.
struct TextFont {
    double points = 9.75;
    bool bold = true;
    bool fixedPitch = false;
    // Where set, the desktop's plain sans face this many pixels high instead, as a standard
    // dialog writes (the about window's address lines).
    int sansPixels = 0;
    bool operator==(const TextFont&) const = default;
};

struct ControlLook {
    LookKind kind = LookKind::Text;
    std::string text;  // UTF-8
    TextFont font;
    Colour fore = 0x000000;
    std::optional<Colour> back;  // opaque in this colour; none: transparent
    bool centred = false;
    bool border = false;    // a one-pixel black line round a text, as Label draws it
    bool autoSize = false;  // the control takes the size of its text
    // A rectangle's outline and fill.
    int borderWidth = 1;
    Colour borderColour = 0x000000;
    std::optional<Colour> fill;
    bool rounded = false, dotted = false;
    // A picture's surface, owned by the model, and a count it raises whenever it drew on it, so
    // that the front end shows it again.
    Surface* picture = nullptr;
    uint64_t pictureDrawn = 0;
    bool operator==(const ControlLook&) const = default;
};

struct ControlData {
    std::string objectName;  // what tests and screen readers' scripts find the control by
    Layer layer = Layer::Window;
    // The control it lies in (a picture holding labels), where it is not on its layer itself;
    // its place is then in that control's pixels, and it shows only where that one does.
    ControlId parent = kNoControl;
    Rect place{0, 0, 0, 0};
    ControlLook look;
    std::string tooltip;  // UTF-8; empty: none
    Role role = Role::StaticText;
    // What a screen reader hears: the name (a text control says its text where this is empty),
    // a description and, for a control that has one, a value (a time's seconds).
    std::string name, description;
    std::optional<std::string> value;
    // The group (LookKind::Group) under which a screen reader finds this control.
    ControlId group = kNoControl;
    // An entry of a list of choices, and whether it is the one chosen.
    bool choice = false, chosen = false;
    bool enabled = true;
    bool shown = false;
    // A mark that only repeats what screen readers are told otherwise.
    bool unspoken = false;
    // Takes no pointer events: they go to what lies below it.
    bool passesPointer = false;
    bool operator==(const ControlData&) const = default;
};

// A text on the wall at (left, top) in the wall's pixels, as large as its words in `font`.
inline ControlData TextOnWall(const char* objectName, int left, int top, const char* text, Colour fore,
                              TextFont font = {}, const char* tooltip = "") {
    ControlData d;
    d.objectName = objectName;
    d.layer = Layer::Wall;
    d.place = {left, top, 0, 0};
    d.look.text = text;
    d.look.font = font;
    d.look.fore = fore;
    d.look.autoSize = true;
    d.tooltip = tooltip;
    return d;
}

// A picture a screen owns and draws, shown on the wall at `place` (the wall's pixels).
inline ControlData PictureOnWall(const char* objectName, const Rect& place, Surface& picture) {
    ControlData d;
    d.objectName = objectName;
    d.layer = Layer::Wall;
    d.place = place;
    d.look.kind = LookKind::Picture;
    d.look.picture = &picture;
    return d;
}

inline bool Contains(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

}  // namespace hv
