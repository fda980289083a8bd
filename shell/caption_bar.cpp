/*
 * Gives the caption's widgets the window's icon and ready-drawn pictures of their texts, and can
 * draw the sheet those pictures are cut from. Drawing and cutting share the same two rectangle
 * functions and the same order of looks, so a change to either needs the sheet drawn again.
 */
#include "shell/caption_bar.h"

#include "gfx/core/layout.h"
#include "gfx/core/sheets.h"
#include "shell/image_area.h"
#include "shell/label.h"

namespace hv {

namespace {
// A part of a sheet as a picture of its own.
QImage PictureFrom(const Surface& sheet, const QRect& part) {
    const auto* first = reinterpret_cast<const uchar*>(sheet.row(part.y()) + part.x());
    // The row step is the whole sheet's width, since the part is cut from longer rows. The
    // wrapping image only borrows the sheet's pixels; the copy owns its own and may outlive the
    // sheet.
    return QImage(first, part.width(), part.height(), sheet.width() * static_cast<int>(sizeof(Pixel)),
                  QImage::Format_RGB32)
        .copy();
}

// The place in this array is the look's row in the sheet: Pressed, at 2, is the third row of
// buttons.
constexpr CaptionModel::ButtonLook kSheetLooks[3] = {CaptionModel::ButtonLook::Normal, CaptionModel::ButtonLook::Lit,
                                                     CaptionModel::ButtonLook::Pressed};
}  // namespace

CaptionBar::CaptionBar(ControlMirror& mirror, const CaptionModel& caption, const QPixmap& icon,
                       const Surface* textsSheet) {
    // Comes first, since the lookups below need the widgets to exist.
    mirror.Apply({});
    if (auto* area = qobject_cast<ImageArea*>(mirror.widget(caption.icon()))) area->setPicture(icon);
    if (!textsSheet) return;
    const ControlData title = CaptionModel::TitleData();
    if (auto* l = qobject_cast<Label*>(mirror.widget(caption.title())))
        l->setPictures({{title.look.fore, *title.look.back, PictureFrom(*textsSheet, TitleInSheet())}});
    for (int b = 0; b < 4; ++b) {
        const auto button = static_cast<CaptionModel::Button>(b);
        std::vector<Label::Picture> looks;
        for (int look = 0; look < 3; ++look) {
            const ControlData d = CaptionModel::ButtonData(button, kSheetLooks[look]);
            looks.push_back({d.look.fore, *d.look.back, PictureFrom(*textsSheet, ButtonInSheet(b, look))});
        }
        if (auto* l = qobject_cast<Label*>(mirror.widget(caption.button(button)))) l->setPictures(std::move(looks));
    }
}

// The title across the top of caption.png, then a row of the four buttons for each look.
QRect CaptionBar::TitleInSheet() { return {0, 0, kCaptionTitle.w, kCaptionTitle.h}; }

// Button 2 in look 1 starts two button sizes across and one button size below the title.
QRect CaptionBar::ButtonInSheet(int button, int look) {
    return {button * kCaptionButtonSize, kCaptionTitle.h + look * kCaptionButtonSize, kCaptionButtonSize,
            kCaptionButtonSize};
}

Surface CaptionBar::DrawTextsSheet() {
    QWidget window;
    Surface sheet(kCaptionSheetSize.width, kCaptionSheetSize.height);
    const auto draw = [&sheet, &window](const ControlData& data, const QRect& place) {
        QWidget* label = ControlMirror::MakeWidget(&window, data);
        QImage drawn(label->size(), QImage::Format_RGB32);
        // Empty flags leave out the window background and child widgets, which render would
        // otherwise draw too.
        label->render(&drawn, QPoint(), QRegion(), QWidget::RenderFlags());
        for (int y = 0; y < place.height(); ++y)
            for (int x = 0; x < place.width(); ++x) sheet.setPixel(place.x() + x, place.y() + y, drawn.pixel(x, y));
    };
    draw(CaptionModel::TitleData(), TitleInSheet());
    for (int look = 0; look < 3; ++look)
        for (int b = 0; b < 4; ++b)
            draw(CaptionModel::ButtonData(static_cast<CaptionModel::Button>(b), kSheetLooks[look]),
                 ButtonInSheet(b, look));
    return sheet;
}

}  // namespace hv
