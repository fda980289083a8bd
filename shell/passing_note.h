#pragma once
// A line over the foot of the window for a few seconds, in the caption's colours and font, for
// what the player should know but that stops nothing: a page that could not be opened.

class QString;
class QTimer;
class QWidget;

namespace hv {

class Label;

class PassingNote {
public:
    // Made on `window` when first shown.
    explicit PassingNote(QWidget* window) : window_(window) {}
    // Shows `line`, cut in the middle where it is too long, with `whole` as its tooltip.
    void Show(const QString& line, const QString& whole);
    // Puts the note, once made, back in front of the window's other parts made since.
    void KeepInFront();

private:
    QWidget* window_;
    Label* note_ = nullptr;
    QTimer* hideTimer_ = nullptr;
};

}  // namespace hv
