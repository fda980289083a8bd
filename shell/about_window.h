#pragma once
// The version-information window as the Qt dialog shows it: the about window's model controls as
// light widgets, with the window's title, icon, size and colour; the widgets' pointer input and
// the dialog's keys go to the model, and what it changed and asks is shown and done. It is
// created afresh at each opening and shown modally.

#include "model/about_model.h"
#include "shell/controls.h"

#include <QDialog>
#include <QPixmap>
#include <QUrl>

#include <functional>
#include <vector>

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

    // The two controls the soak clicks. Every control carries its model name, by which the tests
    // find it.
    Label* homepageLink() const;
    Label* okLabel() const;
    const AboutModel& model() const { return model_; }

protected:
    // The pointer is over the window's own area or a shape.
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Shows what the model changed and carries out what it asks: run after every input handed to it.
    void ShowModel();

    AboutModel model_;
    std::vector<QWidget*> widgets_;     // by the model's control
    std::vector<ControlData> applied_;  // each control as its widget shows it
};

}  // namespace hv
