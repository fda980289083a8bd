#pragma once
// Opening documents so that a failure is seen: the desktop's handler (xdg-open) runs as a process
// of the game's, whose quick failure is reported, and an address that nothing took is reported
// too, so that the window can tell the player instead of the terminal alone.

#include <QElapsedTimer>
#include <QObject>
#include <QUrl>

namespace hv {

// Where a document that could not be opened is reported, once for each try.
class NotOpenedReports : public QObject {
    Q_OBJECT
public:
    static NotOpenedReports& Get();
signals:
    void notOpened(const QUrl& url);
};

// While it lives, opens the file, http and https addresses handed to QDesktopServices with
// xdg-open, given the environment the game was started with. Where there is no xdg-open, Qt's
// own search for a browser is used.
class DocumentOpener : public QObject {
    Q_OBJECT
public:
    DocumentOpener();
    ~DocumentOpener() override;

public slots:
    void open(const QUrl& url);
};

}  // namespace hv
