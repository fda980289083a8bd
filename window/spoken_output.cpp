/*
 * Carries out the window model's tellings in the order given. Each control id is looked up in the
 * mirror, and the widget found has its focus announced or its name said. FocusOnceDone alone waits
 * for the event loop.
 */
#include "window/spoken_output.h"

#include "shell/control.h"
#include "shell/control_accessibility.h"

#include <QMetaObject>
#include <QWidget>

namespace hv {

SpokenOutput::SpokenOutput(QWidget* window, const WindowModel& model, const ControlMirror& mirror)
    : window_(window),
      model_(model),
      mirror_(mirror),
      announcer_(window) {}

void SpokenOutput::SayFocused() {
    if (auto* control = qobject_cast<Control*>(AccessibleFocus())) Say(control->AccessibleName().toStdString());
}

void SpokenOutput::Tell(const std::vector<Telling>& tellings) {
    for (const Telling& t : tellings) {
        QWidget* control = mirror_.widget(t.control);
        switch (t.kind) {
            case Telling::Kind::Say: Say(t.words); break;
            // Nothing listens to a window that is not on screen yet; Qt announces its showing.
            case Telling::Kind::SayScreenChange:
                if (window_->isVisible()) Say(t.words);
                break;
            case Telling::Kind::Focus: AnnounceFocus(control); break;
            case Telling::Kind::FocusSayAgain: {
                // Asked before AnnounceFocus, while the answer still tells of the earlier focus: a
                // control already told gets its name said as well.
                const bool heard = AccessibleFocusTold() && AccessibleFocus() == control;
                AnnounceFocus(control);
                if (heard) SayFocused();
                break;
            }
            case Telling::Kind::SayIfChosen: {
                auto* c = qobject_cast<Control*>(control);
                if (c && c->IsChoice() && c->IsChosen()) Say(c->AccessibleName().toStdString() + " chosen");
                break;
            }
            case Telling::Kind::FocusOnceDone:
                // Queued, so it runs after the current handler returns; with window_ as context,
                // Qt drops it if the window is destroyed first.
                QMetaObject::invokeMethod(
                    window_,
                    [this, shown = model_.current()] {
                        // If another screen came up meanwhile, nothing is announced; otherwise the
                        // focus is read now, not as it stood when queued.
                        if (model_.current() == shown) AnnounceFocus(mirror_.widget(model_.FocusToTell()));
                    },
                    Qt::QueuedConnection);
                break;
        }
    }
}

}  // namespace hv
