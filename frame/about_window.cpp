/*
 * Builds a frameless modal box with version, contact and homepage lines and keeps it open until
 * the OK label is released. The constructor stacks the child controls over a full-size backing
 * rectangle and connects the signals of two labels to the handlers below. Hover and pressed looks
 * live only in the colours of label5_, label6_ and shape1_: the labels' handlers set them, and the
 * form's own mouseMoveEvent puts the resting ones back. A click on the homepage line goes out
 * through the replaceable openLink function.
 */
#include "frame/about_window.h"

#include "frame/about_settings.h"

#include "frame/platform.h"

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
// Blue sits in the high byte and red in the low one, so the address panel's 0xC0FFFF is a pale
// yellow.
constexpr Colour kRed = 0x0000FF;
// The standard system colours of a window and of its text.
constexpr Colour kWindowColour = 0xFFFFFF;
constexpr Colour kWindowTextColour = 0x000000;

// The window's default font for the address lines: a plain sans face, 12 pixels high.
QFont AddressFont() {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    // Pixels, not points, keep the text height independent of the screen's DPI, as the fixed
    // positions need.
    f.setPixelSize(12);
    return f;
}

// The parent owns the label and deletes it; callers keep the pointer only to change it later.
Label* MakeLabel(QWidget* parent, const char* name, int left, int top, const QString& text, const QFont& font,
                 Colour fore) {
    auto* l = new Label(parent, 0, text, font, fore);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    l->setAutoSize(true);
    return l;
}

Shape* MakeShape(QWidget* parent, const char* name, Shape::Kind kind, int left, int top, int width, int height) {
    auto* s = new Shape(parent, kind, left, top, width, height);
    s->setObjectName(QString::fromLatin1(name));
    return s;
}

}  // namespace

std::function<void(const QUrl&)> Form3::openLink = [](const QUrl& url) { OpenDocument(url); };

Form3::Form3(QWidget* owner, const QPixmap& picture) : QDialog(owner, Qt::Tool | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral(" バージョン情報 "));
    const QPixmap icon = picture.isNull() ? QPixmap(ProgramFolder() + QStringLiteral("/assets/icon.png")) : picture;
    setWindowIcon(QIcon(icon));
    setFixedSize(281, 198);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Bgr(0x8080FF));
    setPalette(pal);
    // Without tracking, Qt reports moves to a widget only while a button is held, so
    // mouseMoveEvent could not undo the hover colours.
    setMouseTracking(true);

    // Created back to front: a later child lies in front of the earlier ones.
    shape3_ = MakeShape(this, "Shape3", Shape::Kind::Rectangle, 0, 0, 281, 198);
    shape3_->setBorderWidth(2);
    shape3_->setBorderColour(kWindowTextColour);
    shape3_->setBackColour(kWindowColour);

    label1_ = MakeLabel(this, "Label1", 64, 32, QStringLiteral("Halvora"), GothicFont(20.25, true), kBlack);

    image1_ = new ImageArea(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->Place(24, 32, 32, 32);
    image1_->setPicture(icon);

    label2_ = MakeLabel(this, "Label2", 64, 64, QStringLiteral("Ver.1.10"), GothicFont(9.75, false), kBlack);

    shape2_ = MakeShape(this, "Shape2", Shape::Kind::Rectangle, 16, 104, 249, 43);
    shape2_->setBackColour(0xC0FFFF);
    shape2_->setBorderColour(0x008080);
    shape2_->setBorderWidth(1);

    label4_ = MakeLabel(this, "Label4", 24, 112, QStringLiteral("E-mail . . . ") + QStringLiteral(HV_CONTACT),
                        AddressFont(), kBlack);
    label5_ = MakeLabel(this, "Label5", 24, 128, QStringLiteral("Homepage . . . ") + QStringLiteral(HV_HOMEPAGE),
                        AddressFont(), kBlack);
    // The sans face reaches below its 12 pixels: the two lines are as high as a whole line of it,
    // so that the descenders show; both still lie apart and inside the panel.
    for (Label* l : {label4_, label5_}) l->resize(l->width(), QFontMetrics(l->font()).height());

    cap_ = new Label(this, 0, QStringLiteral("バ ー ジ ョ ン 情 報"), GothicFont(9.75, true), 0xC0FFC0);
    cap_->setObjectName(QStringLiteral("Cap"));
    cap_->Place(0, 0, 281, 15);
    cap_->setBackColour(kBlack);
    cap_->setCentred(true);

    shape1_ = MakeShape(this, "Shape1", Shape::Kind::RoundedRectangle, 224, 160, 41, 25);
    shape1_->setBorderWidth(2);
    shape1_->setBorderColour(kWhite);
    shape1_->setFillColour(0xE0E0E0);

    label6_ = MakeLabel(this, "Label6", 235, 166, QStringLiteral("OK"), GothicFont(9.75, true), kGrey);
    label6_->setToolTip(QStringLiteral(" 閉じる "));

    label3_ = MakeLabel(this, "Label3", 64, 80, QStringLiteral(HV_COPYRIGHT), GothicFont(9.75, false), kBlack);

    connect(label5_, &Control::clicked, this, &Form3::Label5_Click);
    connect(label5_, &Control::mouseMove, this, &Form3::Label5_MouseMove);
    connect(label6_, &Control::mouseDown, this, &Form3::Label6_MouseDown);
    connect(label6_, &Control::mouseMove, this, &Form3::Label6_MouseMove);
    connect(label6_, &Control::mouseUp, this, &Form3::Label6_MouseUp);

    // Centred on the screen; placed by hand, the dialog does not re-centre over its owner.
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    // On a 1920 x 1080 screen at the origin the centres are (959, 539) and (140, 98), which puts
    // the corner at (819, 441).
    if (screen) move(screen->geometry().center() - rect().center());
}

void Form3::ShowModal(QWidget* owner) {
    auto* form = new Form3(owner);
    // Needs a form made with new, and the pointer must not be used after exec returns.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->exec();  // deletes the window once it is closed
}

void Form3::mouseMoveEvent(QMouseEvent* e) {
    label5_->setForeColour(kBlack);
    label6_->setForeColour(kGrey);
    shape1_->setBorderColour(kWhite);
    QDialog::mouseMoveEvent(e);
}

void Form3::keyPressEvent(QKeyEvent* e) {
    // QDialog would reject the dialog on Escape; returning before its handler keeps the box open.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Form3::Label5_Click() {
    // The file name is appended directly, so HV_HOMEPAGE must end in a slash. An empty openLink is
    // skipped, since calling it would throw.
    if (openLink) openLink(QUrl(QStringLiteral(HV_HOMEPAGE) + QStringLiteral("index.html")));
}

void Form3::Label5_MouseMove() { label5_->setForeColour(kRed); }

void Form3::Label6_MouseDown() {
    label6_->setForeColour(kBlack);
    shape1_->setBorderColour(kBlack);
    shape1_->setFillColour(kSilver);
}

void Form3::Label6_MouseMove() {
    // Only a resting white border turns silver; the black one set by Label6_MouseDown stays while
    // the pointer moves over the label.
    if (shape1_->borderColour() == kWhite) shape1_->setBorderColour(kSilver);
}

void Form3::Label6_MouseUp() { close(); }

}  // namespace hv
