#include "shell/announcer.h"

#include "shell/control.h"
#include "shell/control_accessibility.h"

namespace hv {

Announcer::Announcer(QWidget* window) : notification_(new Control(window)) {
    notification_->setObjectName(QStringLiteral("announcer"));
    notification_->hide();
    // Orca speaks a notification as it shows, whether or not it holds the focus; Qt 6.4 sends a
    // changed name with the wrong argument, which Orca cannot read, so each message is a showing.
    notification_->setRole(QAccessible::Notification);
}

void Announcer::Say(const std::string& words) {
    if (words.empty()) return;
    notification_->setSpokenName(QString::fromStdString(words));
    AnnounceShown(notification_);
}

}  // namespace hv
