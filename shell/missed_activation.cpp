#include "shell/missed_activation.h"

#include "shell/control_accessibility.h"

#include <QAccessible>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

namespace hv {

namespace {

// Watches the bridge come and go beside the window, and the window's own activations.
class MissedActivation : public QObject, public QAccessible::ActivationObserver {
public:
    explicit MissedActivation(QWidget* window) : QObject(window), window_(window) {
        window->installEventFilter(this);
        QAccessible::installActivationObserver(this);
    }
    ~MissedActivation() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override {
        bridgeActive_ = active;
        activationSeen_ = false;
        // The bridge says it is active before it makes what sends its events: the window is
        // looked at once the bridge is done.
        if (active)
            QMetaObject::invokeMethod(
                this, [this] { TellIfMissed(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The bridge tells the window system's activations that come while it is connected.
        if (event->type() == QEvent::WindowActivate && event->spontaneous() && bridgeActive_) activationSeen_ = true;
        return false;
    }

private:
    void TellIfMissed() {
        if (!bridgeActive_ || activationSeen_ || !window_->isActiveWindow()) return;
        activationSeen_ = true;
        AnnounceWindowActive(window_);
    }

    QWidget* const window_;
    bool bridgeActive_ = false;
    bool activationSeen_ = false;  // the bridge told the activation the window holds
};

}  // namespace

void TellMissedActivation(QWidget* window) { new MissedActivation(window); }

}  // namespace hv
