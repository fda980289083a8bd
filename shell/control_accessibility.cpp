/*
 * Gives Qt's accessibility layer an object for each control that it can query and press, and sends
 * the events that tell a screen reader what changed. An event carries little: the reader answers
 * it by querying the control's interface, which reads the control afresh, so a change has to be in
 * place before its event goes out. The announcements share one sender, which a watcher can
 * overhear, and are skipped while nobody listens. Enabling or disabling a whole window works the
 * other way round: Qt raises the events itself, and a temporary update handler filters them. The
 * factory has to be installed before Qt first makes a control's interface, since Qt keeps the one
 * it made.
 */
#include "shell/control_accessibility.h"

#include "shell/control.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>

namespace hv {

namespace {

// A QPointer turns null when its widget is destroyed, so a focused control that goes away leaves
// no focus rather than a dangling pointer.
QPointer<QWidget>& FocusedControl() {
    static QPointer<QWidget> focused;
    return focused;
}

// Set by AnnounceFocus alone: true if the latest focus was sent as an event, false if nobody
// listened then, even if somebody has begun to listen since.
bool focusTold = false;

std::function<void(QAccessibleEvent*)>& Watcher() {
    static std::function<void(QAccessibleEvent*)> watcher;
    return watcher;
}

// The watcher runs first and gets a pointer to an event on the caller's stack, so it has to copy
// what it wants to keep.
void Send(QAccessibleEvent& event) {
    if (Watcher()) Watcher()(&event);
    QAccessible::updateAccessibility(&event);
}

bool Pressable(QAccessible::Role role) { return role == QAccessible::Button || role == QAccessible::RadioButton; }

// A control as a screen reader sees it. A control with a value (the clock, the best time) also
// gives its seconds as text and as a number.
class ControlAccessible : public QAccessibleWidget, public QAccessibleValueInterface, public QAccessibleTextInterface {
public:
    explicit ControlAccessible(Control* c) : QAccessibleWidget(c, c->role()) {}
    // The cast holds because ControlFactory makes this interface for a Control and nothing else.
    Control* control() const { return static_cast<Control*>(widget()); }
    // The role given last, even where the interface was made before it was given.
    QAccessible::Role role() const override { return control()->role(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The cast to the exact base comes before the conversion to void*: with several bases each
        // has its own address, and Qt casts the void* straight back to the interface it asked for.
        if (control()->HasValue() && t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (control()->HasValue() && t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return control()->AccessibleName();
        if (t == QAccessible::Value) return control()->AccessibleValue();
        // The tooltips are the game's own Japanese phrases; a screen reader gets the English
        // description given, or none.
        if (t == QAccessible::Description) return control()->spokenDescription();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const std::vector<QWidget*>& members = control()->groupMembers();
        // A group's own widget is never shown, so Qt would report it invisible. Its members decide
        // instead: with three members and one visible it reads as visible, with none visible as
        // invisible.
        if (!members.empty())
            s.invisible = std::none_of(members.begin(), members.end(), [](QWidget* m) { return m->isVisible(); });
        if (Pressable(role())) s.focusable = true;
        // Qt's focus stays on the window, so the base class cannot know which control has the
        // keyboard; the recorded one is compared here.
        if (FocusedControl() == widget()) s.focused = true;
        if (control()->IsChoice()) {
            s.checkable = true;
            s.checked = control()->IsChosen();
        }
        return s;
    }

    // A group's children are its members, which its parent widget's children leave out.
    QAccessibleInterface* parent() const override {
        // Must agree with Children(), which lists a member under its group and leaves it out under
        // its parent widget; otherwise a reader walking up and down the tree would get lost.
        if (Control* group = control()->accessibleGroup()) return QAccessible::queryAccessibleInterface(group);
        return QAccessibleWidget::parent();
    }
    // The first source that applies wins: group members, then an explicit order, then the widget's
    // own children. The first two are returned as they stand; only the last is filtered. Counting,
    // fetching and finding a child all build this list anew, so an index holds only until a child
    // is added, shown or hidden.
    std::vector<QWidget*> Children() const {
        if (!control()->groupMembers().empty()) return control()->groupMembers();
        if (control()->HasChildOrder()) return control()->ChildOrder();
        std::vector<QWidget*> children;
        for (QObject* o : control()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            auto* c = qobject_cast<Control*>(o);
            // A group whose members are all hidden leaves the tree with them.
            const bool emptyGroup = c && !c->groupMembers().empty() &&
                                    std::none_of(c->groupMembers().begin(), c->groupMembers().end(),
                                                 [](QWidget* m) { return m->isVisible(); });
            // A child that is a window of its own is no part of this control. A plain widget has a
            // null c, which skips the control-only tests and keeps it in.
            if (w && !w->isWindow() && SeenByScreenReaders(w) &&
                !(c && (c->accessibleGroup() || c->HiddenFromScreenReaders() || emptyGroup)))
                children.push_back(w);
        }
        return children;
    }
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> children = Children();
        if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
        return QAccessible::queryAccessibleInterface(children[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        const std::vector<QWidget*> children = Children();
        const auto at = std::find(children.begin(), children.end(), child->object());
        return at == children.end() ? -1 : static_cast<int>(at - children.begin());
    }

    QStringList actionNames() const override {
        return Pressable(role()) ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // A press from a screen reader is a click: it goes to the same handler, and only where a
        // click could reach the control. It runs after the action has returned, so that a
        // window it opens modally does not hold the screen reader's call.
        if (action != pressAction() || !Pressable(role())) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Tested twice, now and again when the queued call runs, because the control may be
        // disabled, hidden or destroyed in between. A destroyed one reads as null through the
        // QPointer and fails the test.
        const auto reachable = [](Control* c) { return c && c->isEnabled() && c->isVisible(); };
        if (!reachable(control())) return;
        QPointer<Control> pressed = control();
        QMetaObject::invokeMethod(
            pressed,
            [pressed, reachable] {
                if (reachable(pressed)) pressed->Press();
            },
            Qt::QueuedConnection);
    }

    // The value: whole seconds, read only.
    QVariant currentValue() const override { return control()->AccessibleValue().toInt(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 9999; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    // The same seconds as text, with no caret and no selection.
    QString text(int startOffset, int endOffset) const override {
        // The end offset is exclusive: for "123", offsets 1 and 3 take two characters from index
        // 1, giving "23".
        return control()->AccessibleValue().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(control()->AccessibleValue().size()); }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }
};

// Null for any other object lets Qt go on to its other factories. Qt takes ownership of the
// interface returned.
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

// The area starts null, and uniting with a null rectangle gives the other one, so members at x 0
// and x 20, each 10 wide, make a group 30 wide. Geometry is relative to the parent widget, so the
// members need `parent` as theirs too. The explicit hide() keeps the group from appearing when its
// parent is shown.
Control* MakeChoiceGroup(QWidget* parent, const QString& name, const std::vector<Control*>& members) {
    auto* group = new Control(parent);
    group->hide();
    group->setRole(QAccessible::Grouping);
    group->setSpokenName(name);
    QRect area;
    for (Control* m : members) {
        m->JoinAccessibleGroup(group);
        area |= m->geometry();
    }
    group->setGeometry(area);
    return group;
}

bool AccessibilityListening(const QObject* about) {
    // Comes before the window test, so a watcher also hears announcements about windows not yet on
    // screen.
    if (Watcher()) return true;
    // Asking Qt starts its accessibility bridge, which the first frame need not wait for.
    const auto* widget = qobject_cast<const QWidget*>(about);
    if (widget && !widget->window()->isVisible()) return false;
    return QAccessible::isActive();
}

void AnnounceFocus(QWidget* control) {
    // Recorded before the event and even when nobody listens: a reader that asks during the event,
    // or starts later, finds this control focused.
    FocusedControl() = control;
    focusTold = control && AccessibilityListening(control);
    if (!focusTold) return;
    QAccessibleEvent event(control, QAccessible::Focus);
    Send(event);
}

QWidget* AccessibleFocus() { return FocusedControl(); }
// The second test covers a control destroyed after it was announced, when the flag is still set.
bool AccessibleFocusTold() { return focusTold && FocusedControl(); }

// A null pointer or a widget that is no Control counts as seen.
bool SeenByScreenReaders(const QWidget* widget) {
    const auto* c = qobject_cast<const Control*>(widget);
    return !(c && c->Unseen());
}

void ShowSeen(QWidget* control) {
    control->show();
    auto* c = qobject_cast<Control*>(control);
    if (!c || !c->Unseen()) return;
    // Comes before the event, so that a reader which then asks the parent for its children finds
    // this one among them.
    c->Seen();
    // Its parent gains a child, which a screen reader hears of as one.
    if (!AccessibilityListening(c)) return;
    QAccessibleEvent event(c, QAccessible::ObjectCreated);
    Send(event);
}

void AnnounceShown(QObject* object) {
    if (!AccessibilityListening(object)) return;
    QAccessibleEvent event(object, QAccessible::ObjectShow);
    Send(event);
}

void AnnounceChoiceChange(QObject* object) {
    if (!AccessibilityListening(object)) return;
    QAccessible::State changed;
    // The flag says which state changed, not its new value, so choosing and unchoosing send the
    // same event and the reader asks state() for the result.
    changed.checked = true;
    QAccessibleStateChangeEvent event(object, changed);
    Send(event);
}

// Sends the change once for each interface a value control offers. From "41" to "42", the first
// event carries the number 42, the second replaces "41" with "42" at offset 0.
void AnnounceValueChange(QObject* object, const QString& before, const QString& after) {
    if (!AccessibilityListening(object)) return;
    QAccessibleValueChangeEvent value(object, after.toInt());
    Send(value);
    QAccessibleTextUpdateEvent text(object, 0, before, after);
    Send(text);
}

void AnnounceWindowActive(QWidget* window) {
    if (!AccessibilityListening(window)) return;
    QAccessible::State changed;
    changed.active = true;
    QAccessibleStateChangeEvent event(window, changed);
    Send(event);
}

namespace {

QWidget* quietWindow = nullptr;  // whose controls' enabling goes unsent, while set
// Null means that no handler was installed and Qt delivered events itself.
QAccessible::UpdateHandler handlerBefore = nullptr;

void SendAllButQuietControls(QAccessibleEvent* event) {
    // The type is tested before the cast, as only state changes carry changed states. Other
    // events, and other state changes of the same controls, pass.
    if (event->type() == QAccessible::StateChanged && event->object() != quietWindow &&
        static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().disabled)
        return;
    if (handlerBefore) return handlerBefore(event);
    // Qt's own delivery runs where no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(SendAllButQuietControls);
}

}  // namespace

// Qt raises the events while setEnabled runs, so the filter is needed only around that call. The
// saved handler and window live in single globals, so calls must not nest.
void SetEnabledQuietly(QWidget* window, bool enabled) {
    if (window->isEnabled() == enabled) return;
    handlerBefore = QAccessible::installUpdateHandler(SendAllButQuietControls);
    quietWindow = window;
    window->setEnabled(enabled);
    quietWindow = nullptr;
    QAccessible::installUpdateHandler(handlerBefore);
    handlerBefore = nullptr;
}

// Replaces the watcher before it; an empty function removes it. While one is set,
// AccessibilityListening is true for everything.
void WatchAnnouncements(std::function<void(QAccessibleEvent*)> watcher) { Watcher() = std::move(watcher); }

}  // namespace hv
