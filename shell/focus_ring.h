#pragma once
// The keyboard's focus mark on the board: a one-pixel ring just inside a piece's hit area,
// drawn over the board without touching its picture, and shown only while keys are in use.

#include <QWidget>

namespace hv {

class FocusRing : public QWidget {
    Q_OBJECT
public:
    explicit FocusRing(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

}  // namespace hv
