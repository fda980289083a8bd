// The start-up benchmark's reference: one plain Qt Widgets window of the game's size, shown and idle.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(417, 299);
    window.show();
    return app.exec();
}
