/*
 * Hides the window's direct child widgets, runs showWindow, then shows just those it hid, so
 * controls hidden beforehand stay hidden.
 */
#include "shell/show_before_controls.h"

#include <QWidget>
#include <vector>

namespace hv {

void ShowBeforeControls(QWidget* window, const std::function<void()>& showWindow) {
    std::vector<QWidget*> shown;
    for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && !w->isHidden()) shown.push_back(w);
    for (QWidget* w : shown) w->hide();
    showWindow();
    for (QWidget* w : shown) w->show();
}

}  // namespace hv
