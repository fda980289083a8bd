#include "shell/control_mirror.h"

#include "shell/control_accessibility.h"
#include "shell/focus_ring.h"
#include "shell/fonts.h"
#include "shell/image_area.h"
#include "shell/label.h"
#include "shell/picture_box.h"
#include "shell/shape.h"

namespace hv {

namespace {

QAccessible::Role AccessibleRole(Role role) {
    switch (role) {
        case Role::Client: return QAccessible::Client;
        case Role::Button: return QAccessible::Button;
        case Role::StaticText: return QAccessible::StaticText;
        case Role::StatusBar: return QAccessible::StatusBar;
        case Role::Graphic: return QAccessible::Graphic;
        case Role::RadioButton: return QAccessible::RadioButton;
        case Role::Grouping: return QAccessible::Grouping;
        case Role::Alert: return QAccessible::AlertMessage;
    }
    return QAccessible::Client;
}

QFont FontOf(const TextFont& f) {
    if (f.sansPixels == 0) return GothicFont(f.points, f.bold, f.fixedPitch);
    QFont sans(QStringLiteral("Sans Serif"));
    sans.setStyleHint(QFont::SansSerif);
    sans.setPixelSize(f.sansPixels);
    if (f.bold) sans.setBold(true);
    return sans;
}

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

PointerButtons ButtonsOf(Qt::MouseButtons held) {
    PointerButtons b = 0;
    if (held & Qt::LeftButton) b |= ButtonBit(PointerButton::Left);
    if (held & Qt::RightButton) b |= ButtonBit(PointerButton::Right);
    if (held & Qt::MiddleButton) b |= ButtonBit(PointerButton::Middle);
    if (held & ~(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton)) b |= ButtonBit(PointerButton::Other);
    return b;
}

// What of a control's data a screen reader or a tooltip shows, given to its widget.
void ApplySpoken(Control* c, const ControlData& was, const ControlData& now, bool made) {
    if (made || was.role != now.role) c->setRole(AccessibleRole(now.role));
    if (made || was.name != now.name) c->setSpokenName(Text(now.name));
    if (made || was.description != now.description) c->setSpokenDescription(Text(now.description));
    if (made && now.unspoken) c->HideFromScreenReaders();
}

}  // namespace

PointerButton ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::NoButton: return PointerButton::None;
        case Qt::LeftButton: return PointerButton::Left;
        case Qt::RightButton: return PointerButton::Right;
        case Qt::MiddleButton: return PointerButton::Middle;
        default: return PointerButton::Other;
    }
}

QWidget* ControlMirror::MakeWidget(QWidget* parent, const ControlData& d) {
    const ControlLook& look = d.look;
    QWidget* w = nullptr;
    switch (look.kind) {
        case LookKind::Text: {
            auto* l = new Label(parent, 0, Text(look.text), FontOf(look.font), look.fore);
            l->Place(d.place.x, d.place.y, d.place.w, d.place.h);
            if (look.back) l->setBackColour(*look.back);
            if (look.border) l->setBorder(true);
            if (look.centred) l->setCentred(true);
            if (look.autoSize) l->setAutoSize(true);
            ApplySpoken(l, d, d, true);
            w = l;
            break;
        }
        case LookKind::Icon:
        case LookKind::Area: {
            auto* a = new ImageArea(parent);
            a->Place(d.place.x, d.place.y, d.place.w, d.place.h);
            ApplySpoken(a, d, d, true);
            w = a;
            break;
        }
        case LookKind::Picture: {
            auto* box = new PictureBox(parent, *look.picture);
            MoveInLayout(box, d.place.x, d.place.y);
            ApplySpoken(box, d, d, true);
            w = box;
            break;
        }
        case LookKind::Group: {
            // Never shown, so nothing changes on screen; it reads as shown while its members are.
            auto* group = new Control(parent);
            group->hide();
            ApplySpoken(group, d, d, true);
            w = group;
            break;
        }
        case LookKind::FocusRing: {
            auto* ring = new FocusRing(parent);
            MoveInLayout(ring, d.place.x, d.place.y);
            w = ring;
            break;
        }
        case LookKind::Rectangle: {
            auto* s = new Shape(parent, look.rounded ? Shape::Kind::RoundedRectangle : Shape::Kind::Rectangle,
                                d.place.x, d.place.y, d.place.w, d.place.h);
            if (look.back) s->setBackColour(*look.back);
            if (look.fill) s->setFillColour(*look.fill);
            s->setBorderColour(look.borderColour);
            if (look.borderWidth != 1) s->setBorderWidth(look.borderWidth);
            if (look.dotted) s->setDotted(true);
            w = s;
            break;
        }
    }
    if (!d.tooltip.empty()) w->setToolTip(Text(d.tooltip));
    w->setObjectName(Text(d.objectName));
    if (!d.enabled) w->setEnabled(false);
    return w;
}

ControlMirror::ControlMirror(WindowModel& model, QWidget* window, std::function<void()> afterInput)
    : model_(model),
      window_(window),
      afterInput_(std::move(afterInput)) {}

QWidget* ControlMirror::widget(ControlId id) const {
    if (id < 0 || id >= static_cast<ControlId>(widgets_.size())) return nullptr;
    return widgets_[static_cast<std::size_t>(id)];
}

void ControlMirror::Apply(const std::vector<ControlId>& changed) {
    const std::size_t first = widgets_.size();
    while (static_cast<ControlId>(widgets_.size()) < model_.controlCount())
        Make(static_cast<ControlId>(widgets_.size()));
    // A group may be made after its members: they join it once all are made.
    for (std::size_t i = first; i < widgets_.size(); ++i) {
        auto* c = qobject_cast<Control*>(widgets_[i]);
        if (c && applied_[i].group != kNoControl) JoinGroup(c, applied_[i].group);
    }
    for (ControlId id : changed) Update(id);
}

void ControlMirror::Make(ControlId id) {
    const ControlData& d = model_.control(id);
    applied_.push_back(d);
    QWidget* parent = d.parent != kNoControl    ? widget(d.parent)
                      : d.layer == Layer::Wall  ? wall_
                      : d.layer == Layer::Board ? (board_ ? board_() : nullptr)
                                                : window_;
    QWidget* w = MakeWidget(parent, d);
    // The board hands its presses to the model, which finds the part under the pointer: Qt
    // looks through none of its parts at every move and sends no enter and leave between them.
    if (d.layer == Layer::Board) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    widgets_.push_back(w);
    if (d.look.autoSize) {
        // The label fitted itself to its text in its font: the model takes that size.
        const QRect fitted = LayoutPlace(w);
        model_.SetMeasuredSize(id, fitted.width(), fitted.height());
        applied_.back().place = model_.control(id).place;
    }
    // The frame's controls made with the window show with it, as any child not hidden does; a
    // screen's are shown as it opens. One made not shown stays hidden when its parent shows
    // later (the board's parts).
    if (d.shown && d.look.kind != LookKind::Group && (model_.madeBy(id) || parent->isVisible()))
        ShowSeen(w);
    else if (!d.shown)
        w->hide();
    auto* c = qobject_cast<Control*>(w);
    if (!c) return;
    if (d.choice) c->setCheckedReader([this, id] { return model_.control(id).chosen; });
    if (d.value) c->setValueReader([this, id] { return Text(model_.control(id).value.value_or(std::string())); });
    // Qt found the control under the pointer and holds it while a button is down: the model is
    // told which it is.
    const WindowModel::PointerTarget target{WindowModel::PointerTarget::Kind::Control, id};
    QObject::connect(c, &Control::mouseMove, c, [this, target](int, Qt::MouseButtons held, int x, int y) {
        model_.PointerMoveOn(target, x, y, ButtonsOf(held));
        afterInput_();
    });
    QObject::connect(c, &Control::mouseDown, c, [this, target](int, Qt::MouseButton button, int x, int y) {
        model_.PointerPressOn(target, ButtonOf(button), x, y);
        afterInput_();
    });
    QObject::connect(c, &Control::mouseUp, c, [this, target](int, Qt::MouseButton button, int x, int y) {
        model_.PointerReleaseOn(target, ButtonOf(button), x, y);
        afterInput_();
    });
    c->setPress([this, id] {
        model_.AccessiblePress(id);
        afterInput_();
    });
}

void ControlMirror::JoinGroup(Control* member, ControlId group) {
    auto* g = qobject_cast<Control*>(widget(group));
    if (!g) return;
    member->JoinAccessibleGroup(g);
    // The group covers its members.
    QRect& area = groupAreas_[group];
    area |= member->geometry();
    g->setGeometry(area);
}

void ControlMirror::Update(ControlId id) {
    ControlData& was = applied_[static_cast<std::size_t>(id)];
    const ControlData& now = model_.control(id);
    QWidget* w = widget(id);
    if (w && was != now) {
        Restyle(w, was, now);
        if (auto* c = qobject_cast<Control*>(w); c && was.group != now.group && now.group != kNoControl)
            JoinGroup(c, now.group);
    }
    was = now;
}

void ControlMirror::Restyle(QWidget* w, const ControlData& was, const ControlData& now) {
    if (auto* l = qobject_cast<Label*>(w)) {
        // Each setter repaints: only what changed is set.
        if (was.look.font != now.look.font) l->setFont(FontOf(now.look.font));
        if (was.look.text != now.look.text) l->setText(Text(now.look.text));
        if (was.look.fore != now.look.fore) l->setForeColour(now.look.fore);
        if (now.look.back && was.look.back != now.look.back) l->setBackColour(*now.look.back);
        if (was.look.centred != now.look.centred) l->setCentred(now.look.centred);
        if (was.look.border != now.look.border) l->setBorder(now.look.border);
    }
    if (auto* s = qobject_cast<Shape*>(w)) {
        if (was.look.borderColour != now.look.borderColour) s->setBorderColour(now.look.borderColour);
        if (now.look.fill && was.look.fill != now.look.fill) s->setFillColour(*now.look.fill);
        if (now.look.back && was.look.back != now.look.back) s->setBackColour(*now.look.back);
    }
    if (was.place != now.place) {
        // A shown ring that moves is hidden first: moved as it is, it would repaint its whole
        // old square, the mask applying only where it lands.
        if (now.look.kind == LookKind::FocusRing) {
            w->hide();
            MoveInLayout(w, now.place.x, now.place.y);
            if (was.shown && now.shown) w->show();
        } else if (now.look.autoSize)
            MoveInLayout(w, now.place.x, now.place.y);
        else
            PlaceInLayout(w, QRect(now.place.x, now.place.y, now.place.w, now.place.h));
    }
    if (was.look.pictureDrawn != now.look.pictureDrawn)
        if (auto* box = qobject_cast<PictureBox*>(w)) box->Refresh();
    if (was.tooltip != now.tooltip) w->setToolTip(Text(now.tooltip));
    if (auto* c = qobject_cast<Control*>(w)) {
        ApplySpoken(c, was, now, false);
        // The entry chosen before and the one chosen now both tell a screen reader.
        if (was.chosen != now.chosen && now.choice) AnnounceChoiceChange(c);
    }
    if (was.enabled != now.enabled) w->setEnabled(now.enabled);
    if (was.shown != now.shown && now.look.kind != LookKind::Group) {
        if (now.shown)
            ShowSeen(w);
        else
            w->hide();
    }
}

}  // namespace hv
