// The best-time screen and record entry: both show the table NandT under the "Best Time"
// heading; the first with Clear and Title, the second with the name box and OK.
#include "gfx/core/drawing.h"
#include "gfx/ui/form1.h"

namespace hv {

namespace {

// Where the table lies on the wall.
constexpr int kTableLeft = 72;
constexpr int kTableTop = 72;

// The name box counts UTF-16 units, so a cut at its limit can leave half of a character
// outside the Basic Multilingual Plane; drop such halves so a name is whole characters only.
QString WholeCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
        } else if (!c.isSurrogate()) {
            out.append(c);
        }
    }
    return out;
}

// Trims what the player types as it is typed, so the box never shows half a character.
// Connected once per box; the property marks that it is.
void KeepWholeCharacters(QLineEdit* box) {
    static const char* const kMark = "hvWholeCharacters";
    if (box->property(kMark).toBool()) return;
    box->setProperty(kMark, true);
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
        const QString whole = WholeCharacters(text);
        if (whole == text) return;
        // Characters before the caret that were dropped move the caret back with them.
        const int caret = box->cursorPosition();
        const int keptBefore = static_cast<int>(WholeCharacters(text.left(caret)).size());
        box->setText(whole);
        box->setCursorPosition(keptBefore);
    });
}

}  // namespace

// The table's background is the wall behind it, and its labels carry the records.
void Form1::FillBestTable() {
    BackgroundCopy(NandT->surface(), wall->surface(), kTableLeft, kTableTop);
    NandT->Refresh();
}

}  // namespace hv
