#pragma once
// The player's zoom factor, kept per user in $XDG_CONFIG_HOME/halvora/halvora.conf (by default
// ~/.config) as a line "zoom=N"; the file's other lines are kept as they are. The file is the
// player's own plain file in a folder no one else can write, reached without following a link
// in that folder; anything else there is refused, never read through or replaced. QSettings
// cannot keep that: on Qt 6.4 it writes through a link into the file it leads to, waits on a
// pipe until something writes to it, and rewrites the file in its own layout, a "[General]"
// line on top and the comments gone.

#include <QByteArray>
#include <QString>

namespace hv {

class ZoomSetting {
public:
    explicit ZoomSetting(QString file) : file_(std::move(file)) {}
    // The file of the player running the program.
    static QString PlayersFile();
    const QString& file() const { return file_; }
    // The factor kept, or 0 when there is none: no file, one that is refused or cannot be read,
    // or a damaged line. `why`, when given, says why a file that is there was not read.
    int Read(QString* why = nullptr) const;
    // Keeps the factor, or forgets it for 0, writing a new file beside the old one and renaming
    // it into place, so that a failed write leaves the old file whole; says why it could not,
    // or nothing. A missing folder is made, owner only.
    QString Write(int factor) const;

private:
    QString Folder() const;
    QByteArray Name() const;

    QString file_;
};

}  // namespace hv
