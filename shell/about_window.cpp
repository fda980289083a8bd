#include "shell/about_window.h"

#include "shell/about_settings.h"

#include "frame/platform.h"
#include "shell/control_mirror.h"
#include "shell/sheet_loader.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace hv {

namespace {
// The model's name of the keys that mean something to the window.
Key NamedKey(int key) {
    switch (key) {
        case Qt::Key_Escape: return Key::Escape;
        case Qt::Key_Return: return Key::Return;
        case Qt::Key_Enter: return Key::Enter;
        case Qt::Key_Space: return Key::Space;
        default: return Key::Other;
    }
}
}  // namespace

std::function<void(const QUrl&)> AboutWindow::openLink = [](const QUrl& url) { OpenDocument(url); };

AboutWindow::AboutWindow(QWidget* owner, const QPixmap& picture)
    : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint),
      model_({HV_VERSION, HV_HOMEPAGE, HV_CONTACT, HV_COPYRIGHT}) {
    setWindowTitle(QString::fromUtf8(AboutModel::kTitle));
    setAccessibleName(QString::fromUtf8(AboutModel::kSpokenName));
    const QPixmap icon = picture.isNull() ? ReadProgramPicture(ProgramFolder() + QStringLiteral("/assets")) : picture;
    setWindowIcon(QIcon(icon));
    setFixedSize(AboutModel::kWidth * ZoomFactor(), AboutModel::kHeight * ZoomFactor());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Bgr(AboutModel::kWindowColour));
    setPalette(pal);
    setMouseTracking(true);

    for (ControlId id = 0; id < model_.controlCount(); ++id) {
        const ControlData& d = model_.control(id);
        QWidget* w = ControlMirror::MakeWidget(this, d);
        if (d.look.kind == LookKind::Text && d.look.autoSize) {
            // The label fitted itself to its text in its font: the model takes that size.
            const QRect fitted = LayoutPlace(w);
            model_.SetMeasuredSize(id, fitted.width(), fitted.height());
        }
        widgets_.push_back(w);
        applied_.push_back(model_.control(id));
        auto* c = qobject_cast<Control*>(w);
        if (!c) continue;
        // Qt found the control under the pointer and holds it while a button is down.
        connect(c, &Control::mouseMove, this, [this, id](int, Qt::MouseButtons, int, int) {
            model_.PointerMoveOn(id);
            ShowModel();
        });
        connect(c, &Control::mouseDown, this, [this, id](int, Qt::MouseButton button, int x, int y) {
            model_.PointerPressOn(id, ButtonOf(button), x, y);
            ShowModel();
        });
        connect(c, &Control::mouseUp, this, [this, id](int, Qt::MouseButton button, int x, int y) {
            model_.PointerReleaseOn(id, ButtonOf(button), x, y);
            ShowModel();
        });
        c->setPress([this, id] {
            model_.AccessiblePress(id);
            ShowModel();
        });
    }
    if (auto* area = qobject_cast<ImageArea*>(widgets_[static_cast<std::size_t>(model_.programPicture())]))
        area->setPicture(icon);

    // Centred on the screen; placed by hand, the dialog does not re-centre over its owner.
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->geometry().center() - rect().center());
}

Label* AboutWindow::homepageLink() const {
    return qobject_cast<Label*>(widgets_[static_cast<std::size_t>(model_.homepageLink())]);
}

Label* AboutWindow::okLabel() const {
    return qobject_cast<Label*>(widgets_[static_cast<std::size_t>(model_.okLabel())]);
}

void AboutWindow::ShowModal(QWidget* owner) {
    auto* form = new AboutWindow(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();  // deletes the window once it is closed
}

void AboutWindow::ShowModel() {
    const AboutModel::Output out = model_.TakeOutput();
    for (ControlId id : out.changedControls) {
        const auto at = static_cast<std::size_t>(id);
        ControlMirror::Restyle(widgets_[at], applied_[at], model_.control(id));
        applied_[at] = model_.control(id);
    }
    for (const std::string& page : out.pagesToOpen)
        if (openLink) openLink(QUrl(QString::fromStdString(page)));
    if (out.close) close();
}

void AboutWindow::mouseMoveEvent(QMouseEvent* e) {
    model_.PointerMoveOn(kNoControl);
    ShowModel();
    QDialog::mouseMoveEvent(e);
}

void AboutWindow::keyPressEvent(QKeyEvent* e) {
    if (!model_.KeyPress(NamedKey(e->key()))) return QDialog::keyPressEvent(e);
    e->accept();
    ShowModel();
}

void AboutWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The only control a key reaches is OK: a screen reader hears it as the focus.
    AnnounceFocus(widgets_[static_cast<std::size_t>(model_.focused())]);
}

}  // namespace hv
