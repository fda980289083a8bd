#include "shell/about_window.h"

#include "shell/about_settings.h"

#include "frame/platform.h"
#include "shell/sheet_loader.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

namespace hv {

namespace {

constexpr Colour kBlack = 0x000000;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kGrey = 0x808080;
constexpr Colour kSilver = 0xC0C0C0;
constexpr Colour kRed = 0x0000FF;
// The standard system colours of a window and of its text.
constexpr Colour kWindowColour = 0xFFFFFF;
constexpr Colour kWindowTextColour = 0x000000;

// The window's default font for the address lines: a plain sans face, 12 pixels high.
QFont AddressFont() {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(12);
    return f;
}

Label* MakeLabel(QWidget* parent, const char* name, int left, int top, const QString& text, const QFont& font,
                 Colour fore) {
    auto* l = new Label(parent, 0, text, font, fore);
    l->setObjectName(QString::fromLatin1(name));
    MoveInLayout(l, left, top);
    l->setAutoSize(true);
    return l;
}

Shape* MakeShape(QWidget* parent, const char* name, Shape::Kind kind, int left, int top, int width, int height) {
    auto* s = new Shape(parent, kind, left, top, width, height);
    s->setObjectName(QString::fromLatin1(name));
    return s;
}

}  // namespace

std::function<void(const QUrl&)> AboutWindow::openLink = [](const QUrl& url) { OpenDocument(url); };

AboutWindow::AboutWindow(QWidget* owner, const QPixmap& picture) : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral(" バージョン情報 "));
    setAccessibleName(QStringLiteral("Version information"));
    const QPixmap icon = picture.isNull() ? ReadProgramPicture(ProgramFolder() + QStringLiteral("/assets")) : picture;
    setWindowIcon(QIcon(icon));
    setFixedSize(281 * ZoomFactor(), 198 * ZoomFactor());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Bgr(0x8080FF));
    setPalette(pal);
    setMouseTracking(true);

    // Created back to front: a later child lies in front of the earlier ones.
    windowBorder_ = MakeShape(this, "windowBorder", Shape::Kind::Rectangle, 0, 0, 281, 198);
    windowBorder_->setBorderWidth(2);
    windowBorder_->setBorderColour(kWindowTextColour);
    windowBorder_->setBackColour(kWindowColour);

    nameLabel_ = MakeLabel(this, "nameLabel", 64, 32, QStringLiteral("Halvora"), GothicFont(20.25, true), kBlack);
    // Orca reads a dialog's texts of three words or more as it opens: the name takes the version
    // with it, in English, and the caption below is read as the word it is, not letter by letter.
    nameLabel_->setSpokenName(QStringLiteral("Halvora, version " HV_VERSION));

    programPicture_ = new ImageArea(this);
    programPicture_->setObjectName(QStringLiteral("programPicture"));
    programPicture_->Place(24, 32, 32, 32);
    programPicture_->setPicture(icon);

    versionLabel_ =
        MakeLabel(this, "versionLabel", 64, 64, QStringLiteral("Ver." HV_VERSION), GothicFont(9.75, false), kBlack);

    addressPanel_ = MakeShape(this, "addressPanel", Shape::Kind::Rectangle, 16, 104, 249, 43);
    addressPanel_->setBackColour(0xC0FFFF);
    addressPanel_->setBorderColour(0x008080);
    addressPanel_->setBorderWidth(1);

    contactLabel_ = MakeLabel(this, "contactLabel", 24, 112,
                              QStringLiteral("E-mail . . . ") + QStringLiteral(HV_CONTACT), AddressFont(), kBlack);
    homepageLink_ = MakeLabel(this, "homepageLink", 24, 128,
                              QStringLiteral("Homepage . . . ") + QStringLiteral(HV_HOMEPAGE), AddressFont(), kBlack);
    // The sans face reaches below its 12 pixels: the two lines are as high as a whole line of it,
    // so that the descenders show; both still lie apart and inside the panel.
    for (Label* l : {contactLabel_, homepageLink_})
        ResizeInLayout(l, LayoutPlace(l).width(), QFontMetrics(l->font()).height());

    captionLabel_ = new Label(this, 0, QStringLiteral("バ ー ジ ョ ン 情 報"), GothicFont(9.75, true), 0xC0FFC0);
    captionLabel_->setObjectName(QStringLiteral("captionLabel"));
    captionLabel_->setSpokenName(QStringLiteral("バージョン情報"));
    captionLabel_->Place(0, 0, 281, 15);
    captionLabel_->setBackColour(kBlack);
    captionLabel_->setCentred(true);

    okButton_ = MakeShape(this, "okButton", Shape::Kind::RoundedRectangle, 224, 160, 41, 25);
    okButton_->setBorderWidth(2);
    okButton_->setBorderColour(kWhite);
    okButton_->setFillColour(0xE0E0E0);

    okLabel_ = MakeLabel(this, "okLabel", 235, 166, QStringLiteral("OK"), GothicFont(9.75, true), kGrey);
    okLabel_->setToolTip(QStringLiteral(" 閉じる "));
    // The label is the button a player sees; a screen reader presses it as one.
    okLabel_->setRole(QAccessible::Button);
    okLabel_->setSpokenDescription(QStringLiteral("Close this window"));
    okLabel_->setPress([this] { close(); });

    copyrightLabel_ =
        MakeLabel(this, "copyrightLabel", 64, 80, QStringLiteral(HV_COPYRIGHT), GothicFont(9.75, false), kBlack);

    connect(homepageLink_, &Control::clicked, this, &AboutWindow::OpenHomepage);
    connect(homepageLink_, &Control::mouseMove, this, &AboutWindow::HoverHomepage);
    connect(okLabel_, &Control::mouseDown, this, &AboutWindow::PressOk);
    connect(okLabel_, &Control::mouseMove, this, &AboutWindow::HoverOk);
    connect(okLabel_, &Control::mouseUp, this, &AboutWindow::ReleaseOk);

    // Centred on the screen; placed by hand, the dialog does not re-centre over its owner.
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->geometry().center() - rect().center());
}

void AboutWindow::ShowModal(QWidget* owner) {
    auto* form = new AboutWindow(owner);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();  // deletes the window once it is closed
}

void AboutWindow::mouseMoveEvent(QMouseEvent* e) {
    homepageLink_->setForeColour(kBlack);
    okLabel_->setForeColour(kGrey);
    okButton_->setBorderColour(kWhite);
    QDialog::mouseMoveEvent(e);
}

void AboutWindow::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            e->accept();
            close();
            return;
        default: QDialog::keyPressEvent(e);
    }
}

void AboutWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The only control a key reaches is OK: a screen reader hears it as the focus.
    AnnounceFocus(okLabel_);
}

void AboutWindow::OpenHomepage() {
    if (openLink) openLink(QUrl(QStringLiteral(HV_HOMEPAGE) + QStringLiteral("index.html")));
}

void AboutWindow::HoverHomepage() { homepageLink_->setForeColour(kRed); }

void AboutWindow::PressOk() {
    okLabel_->setForeColour(kBlack);
    okButton_->setBorderColour(kBlack);
    okButton_->setFillColour(kSilver);
}

void AboutWindow::HoverOk() {
    if (okButton_->borderColour() == kWhite) okButton_->setBorderColour(kSilver);
}

void AboutWindow::ReleaseOk() { close(); }

}  // namespace hv
