#pragma once
// The kinds of control the windows are laid out with: labels, picture boxes that show a core
// surface, image areas and shapes. Each carries the index of its control array and reports
// its mouse events with it, so one handler serves the whole array. With them come the helpers
// the layout code uses beside them: colours, fonts, the name box's limit and screen readers.

#include "shell/control.h"
#include "shell/focus_ring.h"
#include "shell/image_area.h"
#include "shell/label.h"
#include "shell/picture_box.h"
#include "shell/shape.h"

#include "shell/character_limit.h"
#include "shell/colour.h"
#include "shell/control_accessibility.h"
#include "shell/enabled_look.h"
#include "shell/fonts.h"
