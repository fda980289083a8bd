#include "shell/character_limit.h"

#include "records/name_text.h"

#include <QValidator>

namespace hv {

namespace {

// Holds a text box to a number of characters (code points, so an emoji is one), never half of
// one. What an edit puts in beyond the limit is cut from the end of the inserted text, just
// before the caret: a key typed into a full box does nothing, a long paste is cut to fit.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

    State validate(QString& text, int& caret) const override {
        // Lone surrogate halves go first, and the characters a name never holds (controls,
        // bidirectional overrides); the caret moves back with any dropped before it.
        for (qsizetype i = 0; i < text.size();) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            if (pair) {
                i += 2;
            } else if (text.at(i).isSurrogate() || IsKeptOutOfNames(text.at(i).unicode())) {
                text.remove(i, 1);
                if (caret > i) --caret;
            } else {
                ++i;
            }
        }
        qsizetype excess = static_cast<qsizetype>(text.toUcs4().size()) - limit_;
        while (excess > 0 && caret > 0) {
            const int width = caret >= 2 && text.at(caret - 1).isLowSurrogate() ? 2 : 1;
            text.remove(caret - width, width);
            caret -= width;
            --excess;
        }
        if (excess > 0) text = QString::fromUcs4(reinterpret_cast<const char32_t*>(text.toUcs4().constData()), limit_);
        return Acceptable;
    }

private:
    int limit_;
};

}  // namespace

void LimitCharacters(QLineEdit* box, int limit) {
    // The box's own limit counts UTF-16 units: room for the longest text of `limit` characters.
    box->setMaxLength(2 * limit);
    box->setValidator(new CharacterLimit(limit, box));
}

}  // namespace hv
