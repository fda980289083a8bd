#include "shell/caption_bar.h"

#include "frame/platform.h"
#include "gfx/core/layout.h"
#include "gfx/core/sheets.h"

namespace hv {

namespace {
constexpr Colour kNormalBack = 0xFFFFFF, kHoverBack = 0x0000FF, kPressedBack = 0x808080;
constexpr Colour kTitleFore = 0xC0FFFF, kTitleBack = 0x000000;

// A part of a sheet as a picture of its own.
QImage PictureFrom(const Surface& sheet, const QRect& part) {
    const auto* first = reinterpret_cast<const uchar*>(sheet.row(part.y()) + part.x());
    return QImage(first, part.width(), part.height(), sheet.width() * static_cast<int>(sizeof(Pixel)),
                  QImage::Format_RGB32)
        .copy();
}
}  // namespace

// Normal, lit under the pointer, and pressed.
const CaptionBar::Look CaptionBar::kLooks[3] = {
    {0x000000, kNormalBack}, {0x000000, kHoverBack}, {0xFFFFFF, kPressedBack}};

CaptionBar::CaptionBar(QWidget* window, const QPixmap& icon, Actions actions, const Surface* textsSheet)
    : window_(window),
      actions_(std::move(actions)) {
    // Back to front, so that each control lies in front of the one made before it.
    background_ = new Shape(window, Shape::Kind::Rectangle, kCaptionBar.x, kCaptionBar.y, kCaptionBar.w, kCaptionBar.h);
    background_->setFillColour(0x000000);
    background_->setBorderColour(0x000000);
    background_->setObjectName(QStringLiteral("captionBackground"));
    title_ = MakeLabel(window, 0, kCaptionTitle.x, kCaptionTitle.y, kCaptionTitle.w, kCaptionTitle.h,
                       QStringLiteral("Halvora"), kTitleFore, GothicFont(9.75, true));
    // The bar's own black behind the title, so that a picture of it can be opaque.
    title_->setBackColour(kTitleBack);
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
        l->setSpokenName(QString::fromLatin1(b.accessibleName));
        l->setSpokenDescription(QString::fromLatin1(b.description));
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
    QObject::connect(title_, &Control::mouseDown, window, [this](int, Qt::MouseButton button, int x, int y) {
        if (button == Qt::LeftButton) StartWindowDrag(window_, title_, QPoint(x, y) * ZoomFactor());
    });
    QObject::connect(title_, &Control::mouseMove, window, [this] { ButtonsNormal(); });
    if (textsSheet) TakePictures(*textsSheet);
}

// The title across the top of caption.png, then a row of the four buttons for each look.
QRect CaptionBar::TitleInSheet() { return {0, 0, kCaptionTitle.w, kCaptionTitle.h}; }

QRect CaptionBar::ButtonInSheet(int button, int look) {
    return {button * kCaptionButtonSize, kCaptionTitle.h + look * kCaptionButtonSize, kCaptionButtonSize,
            kCaptionButtonSize};
}

void CaptionBar::TakePictures(const Surface& sheet) {
    title_->setPictures({{kTitleFore, kTitleBack, PictureFrom(sheet, TitleInSheet())}});
    for (int b = 0; b < 4; ++b) {
        std::vector<Label::Picture> looks;
        for (int look = 0; look < 3; ++look)
            looks.push_back({kLooks[look].fore, kLooks[look].back, PictureFrom(sheet, ButtonInSheet(b, look))});
        buttons_[b]->setPictures(std::move(looks));
    }
}

Surface CaptionBar::DrawTextsSheet() {
    QWidget window;
    CaptionBar bar(&window, QPixmap(), {});
    Surface sheet(kCaptionSheetSize.width, kCaptionSheetSize.height);
    const auto draw = [&sheet](Label* label, const QRect& place) {
        QImage drawn(label->size(), QImage::Format_RGB32);
        label->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        for (int y = 0; y < place.height(); ++y)
            for (int x = 0; x < place.width(); ++x) sheet.setPixel(place.x() + x, place.y() + y, drawn.pixel(x, y));
    };
    draw(bar.title_, TitleInSheet());
    for (int look = 0; look < 3; ++look)
        for (int b = 0; b < 4; ++b) {
            bar.buttons_[b]->setForeColour(kLooks[look].fore);
            bar.buttons_[b]->setBackColour(kLooks[look].back);
            draw(bar.buttons_[b], ButtonInSheet(b, look));
        }
    return sheet;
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
