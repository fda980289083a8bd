#pragma once
// The window's caption bar as its widgets show it: the model's caption controls, whose texts are
// shown from the caption sheet at factor 1, so the first frame needs no font, and the window's
// icon.

#include "gfx/core/surface.h"
#include "model/caption_model.h"
#include "shell/control_mirror.h"

#include <QPixmap>
#include <QRect>

namespace hv {

class CaptionBar {
public:
    // Makes the caption's widgets through `mirror`, in front of what the window holds so far. The
    // texts are shown from `textsSheet` (caption.png) at factor 1; without it, or at other
    // factors, the fonts draw them.
    CaptionBar(ControlMirror& mirror, const CaptionModel& caption, const QPixmap& icon,
               const Surface* textsSheet = nullptr);

    // Draws caption.png: every look of the caption's texts, drawn by the fonts as the labels
    // draw them. Needs a running application.
    static Surface DrawTextsSheet();

private:
    // Where the title and each look of a button lie in caption.png.
    static QRect TitleInSheet();
    static QRect ButtonInSheet(int button, int look);
};

}  // namespace hv
