#pragma once
// What the window model asks of the platform around it, and tells a screen reader.

#include "model/control.h"

#include <string>

namespace hv {

struct PlatformRequest {
    enum class Kind {
        OpenHelp,
        OpenAbout,
        Minimise,
        End,
        StartDrag,  // the window follows the pointer, pressed at `at` in `control`
        SaveRecords,
    };
    Kind kind;
    ControlId control = kNoControl;
    int x = 0, y = 0;
    bool operator==(const PlatformRequest&) const = default;
};

// What a screen reader is told about the keyboard's focus.
struct FocusNews {
    enum class Kind {
        StandsOn,          // the focus stands on `control` (kNoControl: on none)
        StandsOnSayAgain,  // the same, and its name is said again where a reader heard it already
        Chosen,            // `control`, a choice, was chosen where the focus stands
    };
    Kind kind;
    ControlId control = kNoControl;
    bool operator==(const FocusNews&) const = default;
};

}  // namespace hv
