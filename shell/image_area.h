#pragma once
// An image control: a picture stretched to the control, or none at all (a bare hit area).

#include "shell/control.h"

#include <QPixmap>

namespace hv {

class ImageArea : public Control {
    Q_OBJECT
public:
    ImageArea(QWidget* parent, int index = 0);
    void setPicture(const QPixmap& p) {
        picture_ = p;
        LookChanged();
    }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_;
};

}  // namespace hv
