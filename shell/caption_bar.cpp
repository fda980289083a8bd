#include "shell/caption_bar.h"

#include "frame/platform.h"
#include "gfx/core/layout.h"

namespace hv {

namespace {
constexpr Colour kNormalBack = 0xFFFFFF, kHoverBack = 0x0000FF, kPressedBack = 0x808080;
}

CaptionBar::CaptionBar(QWidget* window, const QPixmap& icon, Actions actions)
    : window_(window),
      actions_(std::move(actions)) {
    // Back to front, so that each control lies in front of the one made before it.
    background_ = new Shape(window, Shape::Kind::Rectangle, kCaptionBar.x, kCaptionBar.y, kCaptionBar.w, kCaptionBar.h);
    background_->setFillColour(0x000000);
    background_->setBorderColour(0x000000);
    background_->setObjectName(QStringLiteral("captionBackground"));
    title_ = MakeLabel(window, 0, kCaptionTitle.x, kCaptionTitle.y, kCaptionTitle.w, kCaptionTitle.h,
                       QStringLiteral("Halvora"), 0xC0FFFF, GothicFont(9.75, true));
    title_->setCentred(true);
    title_->setObjectName(QStringLiteral("captionTitle"));
    windowBorder_ =
        new Shape(window, Shape::Kind::Rectangle, kWindowBorder.x, kWindowBorder.y, kWindowBorder.w, kWindowBorder.h);
    windowBorder_->setBorderWidth(2);
    windowBorder_->setObjectName(QStringLiteral("windowBorder"));
    icon_ = new ImageArea(window);
    icon_->Place(kCaptionIcon.x, kCaptionIcon.y, kCaptionIcon.w, kCaptionIcon.h);
    icon_->setPicture(icon);
    icon_->setObjectName(QStringLiteral("captionIcon"));

    struct Made {
        Button button;
        int left;
        const char* text;
        bool fixedPitch;
        const char* tip;
        const char* name;
        const char* accessibleName;
        const char* description;
    };
    // In the order they are made, which is their order front to back.
    const Made buttons[] = {
        {kMinimise, kMinimiseButtonX, "_", true, " 最小化 ", "minimiseButton", "Minimise", "Minimise the window"},
        {kHelp, kHelpButtonX, "?", false, " ヘルプ ", "helpButton", "Help", "Show the help"},
        {kClose, kCloseButtonX, "×", true, " 閉じる ", "closeButton", "Close", "Quit the game"},
        {kAbout, kAboutButtonX, " !", false, " バージョン情報 ", "aboutButton", "Version information",
         "Show the version information"}};
    for (const Made& b : buttons) {
        Label* l = MakeLabel(window, b.button, b.left, kCaptionButtonY, kCaptionButtonSize, kCaptionButtonSize,
                             QString::fromUtf8(b.text), 0x000000, GothicFont(9.75, true, b.fixedPitch),
                             QString::fromUtf8(b.tip));
        l->setBackColour(kNormalBack);
        l->setBorder(true);
        l->setCentred(true);
        l->setObjectName(QString::fromLatin1(b.name));
        l->setRole(QAccessible::Button);
        l->setAccessibleName(QString::fromLatin1(b.accessibleName));
        l->setAccessibleDescription(QString::fromLatin1(b.description));
        // The buttons act on release; a screen reader's press does what a release would.
        l->setPress([this, button = b.button] {
            hovered_ = button;
            Release();
        });
        buttons_[b.button] = l;
        QObject::connect(l, &Control::mouseMove, window, [this](int i) { Hover(i); });
        QObject::connect(l, &Control::mouseDown, window, [this] { Press(); });
        QObject::connect(l, &Control::mouseUp, window, [this] { Release(); });
    }
    QObject::connect(title_, &Control::mouseDown, window, [this](int, int button, int x, int y) {
        if (button & 1) StartWindowDrag(window_, title_, QPoint(x, y) * ZoomFactor());
    });
    QObject::connect(title_, &Control::mouseMove, window, [this] { ButtonsNormal(); });
}

void CaptionBar::ButtonsNormal() {
    for (Label* b : buttons_) b->setBackColour(kNormalBack);
}

void CaptionBar::Hover(int button) {
    hovered_ = button;
    // A pressed button stays grey while the pointer moves over it.
    if (buttons_[hovered_]->backColour() != kPressedBack) buttons_[hovered_]->setBackColour(kHoverBack);
    for (int i = 0; i < 4; ++i)
        if (i != hovered_) buttons_[i]->setBackColour(kNormalBack);
}

void CaptionBar::Press() {
    buttons_[hovered_]->setBackColour(kPressedBack);
    buttons_[hovered_]->setForeColour(0xFFFFFF);
}

void CaptionBar::Release() {
    buttons_[hovered_]->setBackColour(kNormalBack);
    buttons_[hovered_]->setForeColour(0x000000);
    switch (hovered_) {
        case kAbout: actions_.about(); break;
        case kHelp: actions_.help(); break;
        case kClose: actions_.close(); break;
        case kMinimise: actions_.minimise(); break;
    }
}

}  // namespace hv
