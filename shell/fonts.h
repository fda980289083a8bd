#pragma once
// The layout's two Gothic faces and the installed stand-ins that draw them.

#include <QFont>

class QWidget;

namespace hv {

// The layout's two Gothic faces at a size given in points, set in pixels (96 to the inch)
// so that the layout holds on any screen density.
QFont GothicFont(double points, bool bold, bool fixedPitch = false);
// Registers the installed stand-ins under the layout's face names; once at start.
void RegisterFontSubstitutes();
// Loads the font database and the faces at the player's first move, click or key once `window`
// is on screen: its first frame needs no font, and a tooltip or a screen of text later finds
// them ready. A window that is left alone never loads them.
void LoadFontsAtFirstInput(QWidget* window);

}  // namespace hv
