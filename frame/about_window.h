#pragma once
// The version-information window: the program's picture and name, the version, the copyright
// line, the contact and homepage addresses, and the OK button that closes it. It is created
// afresh at each opening and shown modally.

#include "gfx/ui/controls.h"

#include <QDialog>
#include <QPixmap>
#include <QUrl>

#include <functional>

namespace hv {

class Form3 : public QDialog {
    Q_OBJECT
public:
    // picture: the program's picture; without one it is read from the assets beside the program.
    explicit Form3(QWidget* owner = nullptr, const QPixmap& picture = QPixmap());

    // Opens a fresh window modally and returns when it has been closed.
    static void ShowModal(QWidget* owner);

    // How the homepage line opens its address; the desktop's default handler unless replaced.
    static std::function<void(const QUrl&)> openLink;

    // The controls under their layout names.
    Label* Label1() const { return label1_; }
    Label* Label2() const { return label2_; }
    Label* Label3() const { return label3_; }
    Label* Label4() const { return label4_; }
    Label* Label5() const { return label5_; }
    Label* Label6() const { return label6_; }
    Label* Cap() const { return cap_; }
    Shape* Shape1() const { return shape1_; }
    Shape* Shape2() const { return shape2_; }
    Shape* Shape3() const { return shape3_; }
    ImageArea* Image1() const { return image1_; }

protected:
    // Form_MouseMove: the pointer is over the window's own area or a shape.
    void mouseMoveEvent(QMouseEvent* e) override;
    // The OK button is the only way the window offers to close it: no Escape.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Label5_Click();
    void Label5_MouseMove();
    void Label6_MouseDown();
    void Label6_MouseMove();
    void Label6_MouseUp();

    Label* label1_;
    Label* label2_;
    Label* label3_;
    Label* label4_;
    Label* label5_;
    Label* label6_;
    Label* cap_;
    Shape* shape1_;
    Shape* shape2_;
    Shape* shape3_;
    ImageArea* image1_;
};

}  // namespace hv
