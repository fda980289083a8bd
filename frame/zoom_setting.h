#pragma once
// The player's zoom factor, kept per user in $XDG_CONFIG_HOME/halvora/halvora.conf (by default
// ~/.config) as a line "zoom=N"; the file's other lines are kept as they are.

#include <QString>

namespace hv {

class ZoomSetting {
public:
    explicit ZoomSetting(QString file) : file_(std::move(file)) {}
    // The file of the player running the program.
    static QString PlayersFile();
    const QString& file() const { return file_; }
    // The factor kept, or 0 when there is none: no file, one that cannot be read, or a damaged line.
    int Read() const;
    // Keeps the factor, or forgets it for 0; says why it could not, or nothing.
    QString Write(int factor) const;

private:
    QString file_;
};

}  // namespace hv
