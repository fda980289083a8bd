#include "shell/control_accessibility.h"

#include "shell/control.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace hv {

namespace {

class ControlAccessible : public QAccessibleWidget {
public:
    explicit ControlAccessible(Control* c) : QAccessibleWidget(c, c->role()) {}
    Control* control() const { return static_cast<Control*>(widget()); }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return control()->AccessibleName();
        if (t == QAccessible::Value) return control()->AccessibleValue();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return role() == QAccessible::Button ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // A press from a screen reader is a click: it goes to the same handler, and only where a
        // click could reach the control.
        if (action == pressAction() && role() == QAccessible::Button && control()->isEnabled() &&
            control()->isVisible())
            control()->Press();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* ControlFactory(const QString&, QObject* object) {
    if (auto* c = qobject_cast<Control*>(object)) return new ControlAccessible(c);
    return nullptr;
}

}  // namespace

void InstallControlAccessibility() {
    static bool installed = false;
    if (!installed) QAccessible::installFactory(ControlFactory);
    installed = true;
}

}  // namespace hv
