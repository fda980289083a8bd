#pragma once
// The version-information window: the program's picture and name, the version, the copyright
// line, the contact and homepage addresses, and the OK button that closes it. It is created
// afresh at each opening and shown modally.

#include "shell/controls.h"

#include <QDialog>
#include <QPixmap>
#include <QUrl>

#include <functional>

namespace hv {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    // picture: the program's picture; without one it is read from the assets beside the program.
    explicit AboutWindow(QWidget* owner = nullptr, const QPixmap& picture = QPixmap());

    // Opens a fresh window modally and returns when it has been closed.
    static void ShowModal(QWidget* owner);

    // How the homepage line opens its address; the desktop's default handler unless replaced.
    static std::function<void(const QUrl&)> openLink;

    // The two controls the soak clicks. Every control carries the name of its member without
    // the underscore, by which the tests find it.
    Label* homepageLink() const { return homepageLink_; }
    Label* okLabel() const { return okLabel_; }

protected:
    // The pointer is over the window's own area or a shape: every control shows its normal look.
    void mouseMoveEvent(QMouseEvent* e) override;
    // Escape, Return and Space close the window, as OK does.
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // The homepage line opens the address; the OK button looks pressed from the press and
    // closes the window at the release.
    void OpenHomepage();
    void HoverHomepage();
    void PressOk();
    void HoverOk();
    void ReleaseOk();

    Label* nameLabel_;
    Label* versionLabel_;
    Label* copyrightLabel_;
    Label* contactLabel_;
    Label* homepageLink_;
    Label* okLabel_;
    Label* captionLabel_;
    Shape* okButton_;
    Shape* addressPanel_;
    Shape* windowBorder_;
    ImageArea* programPicture_;
};

}  // namespace hv
