#pragma once
// What screen readers see of the controls and how they press them.

namespace hv {

// Lets screen readers see the controls with the roles, names and values they carry, and press
// the buttons among them as a click would. Installed once; later calls do nothing.
void InstallControlAccessibility();

}  // namespace hv
