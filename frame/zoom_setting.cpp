#include "frame/zoom_setting.h"

#include "frame/platform.h"
#include "records/file_beside.h"
#include "records/private_folder.h"

#include <QFile>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hv {

namespace {

constexpr off_t kLargestFile = 64 * 1024;  // anything larger is not a file this program wrote
constexpr int kLargestFactor = 64;
const QByteArray kKey = "zoom=";

QString Errno(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The open settings folder, when it is the player's and no one else can write it.
Fd CheckedPrivate(Fd dir, const QString& folder, QString& why) {
    struct stat st {};
    if (::fstat(dir.get(), &st) != 0) {
        why = folder + QStringLiteral(": ") + Errno(errno);
        return Fd();
    }
    const std::string notPrivate = WhyNotPrivate(st, ::geteuid());
    if (!notPrivate.empty()) {
        why = QStringLiteral("the folder ") + folder + QStringLiteral(" is not private: ") +
              QString::fromStdString(notPrivate);
        return Fd();
    }
    return dir;
}

// The folder that holds the settings file: the folders on the way to it are those the player's
// path names, followed as they are; the settings folder itself must be private to the player,
// and is reached through a link only when the player or root owns it. `missing` tells a folder
// that is not there from one refused.
Fd OpenSettingsFolder(const QString& folder, QString& why, bool& missing) {
    missing = false;
    const QByteArray path = QFile::encodeName(folder);
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray parentPath = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const QByteArray name = slash < 0 ? path : path.mid(slash + 1);
    Fd parent(::open(parentPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.ok()) {
        missing = errno == ENOENT;
        why = QFile::decodeName(parentPath) + QStringLiteral(": ") + Errno(errno);
        return Fd();
    }
    Fd dir(::openat(parent.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!dir.ok() && (errno == ELOOP || errno == ENOTDIR)) {
        struct stat link {};
        if (::fstatat(parent.get(), name.constData(), &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode)) {
            if (!TrustedLinkOwner(link.st_uid)) {
                why = folder + QStringLiteral(": a link of user %1, not followed").arg(link.st_uid);
                return Fd();
            }
            dir = Fd(::openat(parent.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        } else {
            errno = ENOTDIR;
        }
    }
    if (!dir.ok()) {
        missing = errno == ENOENT;
        why = folder + QStringLiteral(": ") + Errno(errno);
        return Fd();
    }
    return CheckedPrivate(std::move(dir), folder, why);
}

// The settings folder to write in: as OpenSettingsFolder finds it, or, where it or a folder on
// the way is missing, made by MakePrivateFolders, owner only and never through a link.
Fd OpenOrMakeSettingsFolder(const QString& folder, QString& why) {
    bool missing = false;
    Fd dir = OpenSettingsFolder(folder, why, missing);
    if (dir.ok() || !missing) return dir;
    std::string cause;
    dir = Fd(MakePrivateFolders(QFile::encodeName(folder).toStdString(), cause));
    if (!dir.ok()) {
        why = folder + QStringLiteral(": ") + QString::fromStdString(cause);
        return Fd();
    }
    why.clear();
    return CheckedPrivate(std::move(dir), folder, why);
}

// What the settings file held, or why it must not be read or replaced.
struct ConfFile {
    bool exists = false;
    QByteArray bytes;
    mode_t mode = 0;
    QString why;
};

// Reads the player's own plain file of that name, never through a link, never waiting: a pipe or a
// device is refused, and so is a file too large to be ours (rather than cut to what was read).
ConfFile ReadConf(int dir, const QByteArray& name, const QString& shown) {
    ConfFile f;
    Fd fd(::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.ok()) {
        f.exists = errno != ENOENT;
        if (errno == ELOOP)
            f.why = shown + QStringLiteral(": a link, not followed");
        else if (errno == ENXIO)
            f.why = shown + QStringLiteral(": not a plain file");
        else if (f.exists)
            f.why = shown + QStringLiteral(": ") + Errno(errno);
        return f;
    }
    f.exists = true;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        f.why = shown + QStringLiteral(": ") + Errno(errno);
        return f;
    }
    f.mode = st.st_mode;
    if (!S_ISREG(st.st_mode)) {
        f.why =
            shown + QStringLiteral(": ") + (S_ISDIR(st.st_mode) ? Errno(EISDIR) : QStringLiteral("not a plain file"));
    } else if (st.st_uid != ::geteuid()) {
        f.why = shown + QStringLiteral(": it belongs to user %1").arg(st.st_uid);
    } else if (st.st_size > kLargestFile) {
        f.why = shown + QStringLiteral(": %1 bytes, more than a settings file of this game holds").arg(st.st_size);
    }
    if (!f.why.isEmpty()) return f;
    f.bytes.resize(static_cast<qsizetype>(st.st_size));
    qsizetype got = 0;
    while (got < f.bytes.size()) {
        const ssize_t n = ::pread(fd.get(), f.bytes.data() + got, static_cast<size_t>(f.bytes.size() - got), got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) f.why = shown + QStringLiteral(": ") + Errno(errno);
        if (n <= 0) break;
        got += n;
    }
    f.bytes.resize(got);
    return f;
}

QList<QByteArray> Lines(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

// Writes `bytes` beside the file and renames the new file over it, synced, so that the file is
// either the old one or the new one; the old one is replaced only while it is still a plain file
// of the player's. Returns 0 or an errno value.
int ReplaceConf(int dir, const QByteArray& name, const QByteArray& bytes, const ConfFile& old) {
    std::string tempName;
    Fd fd = MakeFileBeside(dir, name.toStdString(), tempName);
    if (!fd.ok()) return errno;
    int err = 0;
    if (!WriteAll(fd.get(), bytes.constData(), static_cast<size_t>(bytes.size()))) err = errno;
    err = FinishFileBeside(std::move(fd), old.exists ? std::optional<mode_t>(old.mode) : std::nullopt, err);
    struct stat now {};
    if (err == 0 && ::fstatat(dir, name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
        (!S_ISREG(now.st_mode) || now.st_uid != ::geteuid()))
        err = EEXIST;  // something else took the file's place meanwhile
    if (err == 0 && ::renameat(dir, tempName.c_str(), dir, name.constData()) != 0) err = errno;
    if (err != 0) {
        ::unlinkat(dir, tempName.c_str(), 0);
        return err;
    }
    ::fsync(dir);  // the rename itself, as far as the file system keeps it
    return 0;
}

int FactorIn(const QByteArray& bytes) {
    int factor = 0;
    for (const QByteArray& line : Lines(bytes)) {
        if (!line.trimmed().startsWith(kKey)) continue;
        bool ok = false;
        const int n = line.trimmed().mid(kKey.size()).trimmed().toInt(&ok);
        factor = ok && n >= 1 && n <= kLargestFactor ? n : 0;
    }
    return factor;
}

}  // namespace

QString ZoomSetting::PlayersFile() {
    return UsersFolder(QStandardPaths::GenericConfigLocation) + QStringLiteral("/halvora.conf");
}

QString ZoomSetting::Folder() const {
    const qsizetype slash = file_.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : file_.left(slash);
}

QByteArray ZoomSetting::Name() const { return QFile::encodeName(file_.mid(file_.lastIndexOf(QLatin1Char('/')) + 1)); }

int ZoomSetting::Read(QString* why) const {
    QString notRead;
    bool missing = false;
    const Fd dir = OpenSettingsFolder(Folder(), notRead, missing);
    ConfFile conf;
    if (dir.ok()) conf = ReadConf(dir.get(), Name(), file_);
    if (!dir.ok() && !missing) conf.why = notRead;
    if (why) *why = conf.why;
    return conf.why.isEmpty() ? FactorIn(conf.bytes) : 0;
}

QString ZoomSetting::Write(int factor) const {
    QString why;
    const Fd dir = OpenOrMakeSettingsFolder(Folder(), why);
    if (!dir.ok()) return why;
    const QByteArray name = Name();
    const ConfFile old = ReadConf(dir.get(), name, file_);
    if (!old.why.isEmpty()) return old.why;
    QByteArray bytes;
    for (const QByteArray& line : Lines(old.bytes))
        if (!line.trimmed().startsWith(kKey)) bytes += line + '\n';
    if (factor > 0) bytes += kKey + QByteArray::number(factor) + '\n';
    if (old.exists ? bytes == old.bytes : bytes.isEmpty()) return {};
    const int err = ReplaceConf(dir.get(), name, bytes, old);
    return err == 0 ? QString() : file_ + QStringLiteral(": ") + Errno(err);
}

}  // namespace hv
