#pragma once
// The few window and program services the game relies on, built on Qt: a window without
// the system caption, a drag by our own caption bar, the program's folder, the home of the
// records and opening a document with the desktop's default handler.

#include <QPoint>
#include <QStandardPaths>
#include <QString>
#include <QUrl>
#include <string>

class QWidget;

namespace hv {

// true: the window loses the system caption and frame and consists of its client area
// alone, at the same place; it stays a normal top-level window with a task-bar entry.
// false: the system frame comes back around the same client area.
void HideTitleBar(QWidget* window, bool flag);

// Called on a left press on handle: the window follows the pointer until the release.
// The window system's own move is used where it is offered; elsewhere the window is moved
// by hand from the pointer moves that handle receives while it holds the press. pressAt is
// the press in handle's pixels.
void StartWindowDrag(QWidget* window, QWidget* handle, QPoint pressAt);

// The folder of the program's own files, the picture sheets and the help page: the
// executable's folder in a build tree, share/halvora beside its bin/ in an installed copy. A
// folder whose path is not UTF-8 or is too long for the system is held open for the run and
// named /proc/self/fd/N.
QString ProgramFolder();
// The same for an executable that lies in exeFolder.
QString ProgramFolderOf(const QString& exeFolder);
// ProgramFolder's answer as the path's bytes, found from the kernel alone, so that work can start
// before the application object exists; empty where ProgramFolder would hold the folder open.
// A guess: whoever uses it checks it against ProgramFolder later.
std::string ProgramFolderBeforeStart();
// Whether programFolder is an installed copy's: its files apart from its executable.
bool IsInstalledFolder(const QString& programFolder);
// A message's text as it is shown: a program folder reached through /proc by its real path,
// and bytes that are not UTF-8 as \xHH.
QString ShownText(const std::string& text);
QString ShownText(const QString& text);

// This program's folder among the user's files of one kind: halvora in the folder that
// QStandardPaths names for `base`, GenericDataLocation ($XDG_DATA_HOME, by default
// ~/.local/share) or GenericConfigLocation ($XDG_CONFIG_HOME, by default ~/.config). A relative
// value is ignored, as the XDG rules ask, and the default taken.
QString UsersFolder(QStandardPaths::StandardLocation base);

// Where the records live: the program's folder where it is the player's own, no one else can
// write it and it is not an installed copy's; otherwise the user's data folder
// $XDG_DATA_HOME/halvora (by default ~/.local/share/halvora), made if missing, so that a copy
// installed for all users keeps records per user, root's too. A data folder that is not the
// player's is still returned: the record store refuses it and the first save says why.
QString RecordsFolder(const QString& programFolder);

// Opens a document or address with the desktop's default handler. A local file that does not
// exist is not handed on at all; it, and an address that nothing took, are reported to
// NotOpenedReports (frame/document_opener.h).
void OpenDocument(const QUrl& url);

// The help page beside the program.
QUrl HelpPage();

}  // namespace hv
