#pragma once
// The layout's two Gothic faces and the installed stand-ins that draw them.

#include <QFont>

namespace hv {

// The layout's two Gothic faces at a size given in points, set in pixels (96 to the inch)
// so that the layout holds on any screen density.
QFont GothicFont(double points, bool bold, bool fixedPitch = false);
// Registers the installed stand-ins under the layout's face names; once at start.
void RegisterFontSubstitutes();

}  // namespace hv
