#include "shell/name_box.h"

#include "model/name_rules.h"
#include "shell/character_limit.h"
#include "shell/control_mirror.h"
#include "shell/fonts.h"
#include "shell/zoom.h"

#include <QKeyEvent>

namespace hv {

namespace {

// The keys record entry knows, by the game's names.
Key RecordEntryKey(int key) {
    switch (key) {
        case Qt::Key_Tab: return Key::Tab;
        case Qt::Key_Backtab: return Key::Backtab;
        case Qt::Key_Space: return Key::Space;
        case Qt::Key_Return: return Key::Return;
        case Qt::Key_Enter: return Key::Enter;
        default: return Key::Other;
    }
}

// Hands the key presses of a widget to a handler first.
class KeyWatch : public QObject {
public:
    KeyWatch(QWidget* watched, std::function<bool(int)> handler) : QObject(watched), handler_(std::move(handler)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::KeyPress && handler_(static_cast<QKeyEvent*>(e)->key());
    }

private:
    std::function<bool(int)> handler_;
};

QRect Place(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

NameBox::NameBox(WindowModel& model, RecordEntryModel& recordEntry, ControlMirror& mirror,
                 std::function<void()> afterInput)
    : model_(model),
      recordEntry_(recordEntry),
      mirror_(mirror),
      afterInput_(std::move(afterInput)) {}

QLineEdit* NameBox::Make() {
    // In front of the table's labels, as the table's last child.
    auto* box = new QLineEdit(mirror_.widget(recordEntry_.tableBox()));
    PlaceInLayout(box, Place(applied_.place));
    LimitCharacters(box, static_cast<int>(kNameCharacters));
    box->setFrame(false);
    // Qt draws the box itself: its font and border follow the window's zoom.
    SetLayoutLook(box, GothicFont(kNameBoxFont.points, kNameBoxFont.bold),
                  QStringLiteral("QLineEdit { background: #ffffff; color: #000000; border: %1px solid #000000; "
                                 "padding: 0px; }"));
    box->setAccessibleName(QStringLiteral("Name"));
    box->setObjectName(QStringLiteral("nameBox"));
    box->hide();
    // Whatever changes the text (keys, an input method, a paste, a screen reader) tells the model.
    QObject::connect(box, &QLineEdit::textChanged, box, [this](const QString& text) {
        model_.TypeText(text.toStdString());
        if (!applying_) afterInput_();
    });
    // A player without a pointer reaches OK with Tab. The box itself never confirms: Return
    // there stays a key of the box's own.
    using Focus = NameBoxState::Focus;
    new KeyWatch(box, [this](int key) { return KeyOn(Focus::Box, key); });
    new KeyWatch(Widget(Focus::Ok), [this](int key) { return KeyOn(Focus::Ok, key); });
    return box;
}

QWidget* NameBox::Widget(NameBoxState::Focus focus) const {
    return focus == NameBoxState::Focus::Ok ? mirror_.widget(recordEntry_.okButton()) : box_.get();
}

bool NameBox::KeyOn(NameBoxState::Focus on, int key) {
    if (!recordEntry_.KeyOn(on, RecordEntryKey(key))) return false;
    afterInput_();
    return true;
}

void NameBox::Show() {
    const NameBoxState& wanted = recordEntry_.nameBox();
    if (!box_.made() && !wanted.shown) return;
    QLineEdit* box = box_.get();
    applying_ = true;
    if (!wanted.shown && !box->isHidden()) box->hide();
    if (wanted.place != applied_.place) PlaceInLayout(box, Place(wanted.place));
    const bool textSet = wanted.textSet != applied_.textSet;
    if (textSet) {
        const QString text = QString::fromStdString(wanted.text);
        if (!box->text().isEmpty()) box->clear();
        if (!text.isEmpty()) box->insert(text);
    }
    if (wanted.shown && box->isHidden()) box->show();
    if (wanted.focusSet != applied_.focusSet) {
        const Qt::FocusReason reason = wanted.focusByTab ? Qt::TabFocusReason : Qt::OtherFocusReason;
        if (QWidget* focused = Widget(wanted.focus)) focused->setFocus(reason);
    }
    if (textSet && !wanted.text.empty()) box->setSelection(0, box->maxLength());
    applied_ = wanted;
    applying_ = false;
}

}  // namespace hv
