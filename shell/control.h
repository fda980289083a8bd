#pragma once
// Base of the controls: delivers press, move, release and click with the array index and the
// place in layout pixels, and keeps every mouse event to itself so that the parent sees only the
// moves over bare area.

#include "shell/zoom.h"

#include <QAccessible>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace hv {

class Control : public QWidget {
    Q_OBJECT
public:
    // `index` comes with each signal, for a handler that tells several controls apart by it; 0
    // where no handler does.
    explicit Control(QWidget* parent, int index = 0);
    ~Control() override;
    // The place and size in the parent's pixels, as the layout gives them.
    void Place(int left, int top, int width, int height) { PlaceInLayout(this, QRect(left, top, width, height)); }

    // What a screen reader is told of the control: its role, its name (the accessible name
    // given, else what `describe` says as the state changes) and a value (a time's seconds).
    QAccessible::Role role() const { return role_; }
    void setRole(QAccessible::Role r) { role_ = r; }
    // The name and description are kept on the control, not on the widget: setting the widget's
    // own starts Qt's accessibility bridge (a D-Bus connection) at once, before the window is shown.
    void setSpokenName(const QString& name) { spokenName_ = name; }
    void setSpokenDescription(const QString& description) { spokenDescription_ = description; }
    QString spokenDescription() const { return spokenDescription_; }
    void setDescriber(std::function<QString()> f) { describe_ = std::move(f); }
    void setValueReader(std::function<QString()> f) { value_ = std::move(f); }
    // An entry of a list of choices: whether it is the one chosen.
    void setCheckedReader(std::function<bool()> f) { checked_ = std::move(f); }
    // The children in the order a screen reader walks them, where that is not the order made.
    void setChildOrder(std::function<std::vector<QWidget*>()> f) { childOrder_ = std::move(f); }
    // What a screen reader's press does; a click's handler unless set.
    void setPress(std::function<void()> f) { press_ = std::move(f); }
    void Press() {
        if (press_)
            press_();
        else
            emit clicked(index_);
    }
    virtual QString AccessibleName() const;
    QString AccessibleValue() const { return value_ ? value_() : QString(); }
    bool HasValue() const { return bool(value_); }
    bool IsChoice() const { return bool(checked_); }
    bool IsChosen() const { return checked_ && checked_(); }
    bool HasChildOrder() const { return bool(childOrder_); }
    // Makes this control a member of `group`, under which a screen reader finds it.
    void JoinAccessibleGroup(Control* group) {
        group_ = group;
        group->members_.push_back(this);
    }
    Control* accessibleGroup() const { return group_; }
    // A mark that only repeats what screen readers are told otherwise (the ">" beside a chosen
    // entry) is left out of what they see.
    void HideFromScreenReaders() { unspoken_ = true; }
    bool HiddenFromScreenReaders() const { return unspoken_; }
    // A part of the frame that the first screen does not show (the board, the time panel) stays
    // out of what screen readers see until it first shows: Orca keeps the visible state it first
    // reads, and a part read while hidden would stay unseen for good once shown.
    void KeepUnseenUntilShown() { unseen_ = true; }
    bool Unseen() const { return unseen_; }
    void Seen() { unseen_ = false; }
    const std::vector<QWidget*>& groupMembers() const { return members_; }
    std::vector<QWidget*> ChildOrder() const { return childOrder_ ? childOrder_() : std::vector<QWidget*>(); }

signals:
    void mouseDown(int index, Qt::MouseButton button, int x, int y);
    void mouseMove(int index, Qt::MouseButtons buttons, int x, int y);
    void mouseUp(int index, Qt::MouseButton button, int x, int y);
    void clicked(int index);

protected:
    // A control that answered a pointer move stops following the pointer until a look changes
    // (see mouseMoveEvent). So every control's look changes through these, which paint it as
    // Qt's update does.
    void LookChanged() {
        FollowPointerAgain();
        update();
    }
    void LookChanged(const QRegion& part) {
        FollowPointerAgain();
        update(part);
    }

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    static void FollowPointerAgain();
    static inline Control* resting_ = nullptr;  // the control that answered the last move
    int index_;
    bool leftDown_ = false;
    QAccessible::Role role_ = QAccessible::Client;
    QString spokenName_, spokenDescription_;
    std::function<QString()> describe_, value_;
    std::function<bool()> checked_;
    std::function<std::vector<QWidget*>()> childOrder_;
    Control* group_ = nullptr;
    bool unspoken_ = false;
    bool unseen_ = false;
    std::vector<QWidget*> members_;
    std::function<void()> press_;
};

}  // namespace hv
