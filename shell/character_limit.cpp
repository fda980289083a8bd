#include "shell/character_limit.h"

#include "model/name_rules.h"

#include <QValidator>

namespace hv {

namespace {

// Holds a text box to the rules of a name (model/name_rules.h), never half of a character.
class CharacterLimit : public QValidator {
public:
    CharacterLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}

    State validate(QString& text, int& caret) const override {
        // Lone surrogate halves are no characters at all: they go first, the caret moving back
        // with any dropped before it.
        for (qsizetype i = 0; i < text.size();) {
            const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            if (pair) {
                i += 2;
            } else if (text.at(i).isSurrogate()) {
                text.remove(i, 1);
                if (caret > i) --caret;
            } else {
                ++i;
            }
        }
        // The rules count characters; the box counts UTF-16 units.
        std::u32string characters = text.toStdU32String();
        std::size_t caretAt = text.left(caret).toStdU32String().size();
        KeepToNameRules(characters, caretAt, static_cast<std::size_t>(limit_));
        text = QString::fromStdU32String(characters);
        caret = static_cast<int>(QString::fromStdU32String(characters.substr(0, caretAt)).size());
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
