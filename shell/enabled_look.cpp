/*
 * Reports an enabled change to accessibility with only the disabled flag set, which names what
 * changed, not its value.
 */
#include "shell/enabled_look.h"

#include <QAccessible>

namespace hv {

bool KeepLookWhenEnabledChanges(QWidget* w, QEvent* e) {
    if (e->type() != QEvent::EnabledChange) return false;
    QAccessible::State state;
    state.disabled = true;
    QAccessibleStateChangeEvent change(w, state);
    QAccessible::updateAccessibility(&change);
    return true;
}

}  // namespace hv
