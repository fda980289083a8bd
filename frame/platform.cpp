#include "frame/platform.h"

#include "frame/document_opener.h"
#include "frame/install_paths.h"
#include "frame/session_bus.h"
#include "records/private_folder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hv {

void HideTitleBar(QWidget* window, bool flag) {
    if (!window || !window->isWindow()) return;
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint) == flag) return;
    // Qt keeps the client size across a change of flags, so without the frame the outer size
    // is the former client area; the outer top-left stays where it was.
    const QPoint place = window->pos();
    const QSize client = window->size();
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::FramelessWindowHint, flag);  // hides a shown window
    window->resize(client);
    window->move(place);
    if (shown) window->show();
}

namespace {

// Moves a window with the pointer while the handle holds a left press; removes itself at the
// release, or at the first move without the left button when the release went elsewhere.
class DragFollower : public QObject {
public:
    DragFollower(QWidget* window, QWidget* handle, QPoint pressGlobal)
        : QObject(handle),
          window_(window),
          startWindow_(window->pos()),
          startPointer_(pressGlobal) {
        setObjectName(QStringLiteral("hv_drag_follower"));
        handle->installEventFilter(this);
        // The first move without the button ends the drag: Qt must hand it to the handle.
        handle->setMouseTracking(true);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (!(m->buttons() & Qt::LeftButton)) {
                Stop();
                return false;
            }
            // Measured from the start in screen pixels, so a window manager that places the
            // window late cannot make the moves add up twice.
            if (window_) window_->move(startWindow_ + (m->globalPosition().toPoint() - startPointer_));
        } else if (e->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) Stop();
        }
        return false;
    }

private:
    void Stop() {
        parent()->removeEventFilter(this);
        deleteLater();
    }
    QPointer<QWidget> window_;
    QPoint startWindow_;
    QPoint startPointer_;
};

}  // namespace

void StartWindowDrag(QWidget* window, QWidget* handle, QPoint pressAt) {
    if (!window || !handle) return;
    // A follower left over from a drag whose release never came must not move the window too.
    const auto old = handle->findChildren<QObject*>(QStringLiteral("hv_drag_follower"), Qt::FindDirectChildrenOnly);
    for (QObject* o : old) {
        handle->removeEventFilter(o);
        delete o;
    }
    QWindow* native = window->windowHandle();
    if (native && native->startSystemMove()) {
        // A Wayland compositor keeps the release of the press for its move, and Qt would go on
        // giving every pointer move to the handle as if the button were still held, so that
        // the caption buttons never saw the pointer again. The release is handed to Qt here.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
            const QPointF at = handle->mapTo(window, pressAt);
            QCoreApplication::postEvent(
                native, new QMouseEvent(QEvent::MouseButtonRelease, at, at, QPointF(handle->mapToGlobal(pressAt)),
                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        }
        return;
    }
    new DragFollower(window, handle, handle->mapToGlobal(pressAt));
}

namespace {

// Whether the records may stay in the program's folder: it is the player's own (root's for
// root), no one else can write it, and the player can.
bool KeepsRecords(const QString& programFolder) {
    const int fd = OpenFolderNotThroughLink(QFile::encodeName(programFolder).toStdString());
    if (fd < 0) return false;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && WhyNotPrivate(st, ::geteuid()).empty() &&
                    ::faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

QString UsersFolder(QStandardPaths::StandardLocation base) {
    QString baseFolder = QStandardPaths::writableLocation(base);
    // Qt 6.4 hands on a relative $XDG_DATA_HOME or $XDG_CONFIG_HOME as it stands, which would put
    // the files wherever the game was started from; it gives the default only for an unset or
    // empty one.
    if (QDir::isRelativePath(baseFolder))
        baseFolder =
            QDir::homePath() + (base == QStandardPaths::GenericConfigLocation ? QStringLiteral("/.config")
                                                                              : QStringLiteral("/.local/share"));
    return QDir::cleanPath(baseFolder + QStringLiteral("/halvora"));
}

QString RecordsFolder(const QString& programFolder) {
    // An installed copy is shared by every user of the system, root included.
    if (!IsInstalledFolder(programFolder) && KeepsRecords(programFolder)) return programFolder;
    const QString folder = UsersFolder(QStandardPaths::GenericDataLocation);
    // Missing folders are made private to the user, as the XDG rules ask, never through a link.
    // One that cannot be made, or that is not the player's, is reported by the first save.
    std::string why;
    if (const int made = MakePrivateFolders(QFile::encodeName(folder).toStdString(), why); made >= 0) ::close(made);
    return folder;
}

void OpenDocument(const QUrl& url) {
    if (!url.isValid()) return;
    bool opened = false;
    if (!url.isLocalFile() || QFileInfo::exists(url.toLocalFile())) {
        // The handler, and the browser it starts, find or start a session bus as they would without the game.
        WithChildEnvironment([&url, &opened] { opened = QDesktopServices::openUrl(url); });
    }
    if (!opened) emit NotOpenedReports::Get().notOpened(url);
}

QUrl HelpPage() {
    // The desktop's handler runs in a process of its own, where /proc/self is not ours.
    QString folder = ProgramFolder();
    if (folder.startsWith(QLatin1String("/proc/self/")))
        folder.replace(0, 10, QStringLiteral("/proc/%1").arg(QCoreApplication::applicationPid()));
    return QUrl::fromLocalFile(folder + QStringLiteral("/readme.htm"));
}

}  // namespace hv
