// The program's folder, whatever bytes its path is made of and however long it is, and the
// real path for the messages that name a file in it.
#include "frame/install_paths.h"
#include "frame/platform.h"
#include "records/name_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hv {

namespace {

// A folder whose path Qt's text cannot carry (not UTF-8, or past the system's 4 KB limit) is
// held open for the whole run and reached through its descriptor's name in /proc.
struct HeldFolder {
    int fd = -1;
    QString name;      // /proc/self/fd/N
    std::string real;  // the folder's real path, for messages
    bool installed = false;
};

std::string ReadLink(const char* path) {
    std::string buf(4096, '\0');
    const ssize_t n = ::readlink(path, buf.data(), buf.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return {};
    buf.resize(static_cast<std::size_t>(n));
    return buf;
}

// The path of an open folder, climbing from it to the root when the kernel cannot spell it out.
std::string RealPathOf(int fd) {
    std::string path = ReadLink(("/proc/self/fd/" + std::to_string(fd)).c_str());
    if (!path.empty()) return path;
    int here = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    for (int depth = 0; here >= 0 && depth < 4096; ++depth) {
        struct stat st {
        }, up{};
        const int parent = ::openat(here, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0 || ::fstat(here, &st) != 0 || ::fstat(parent, &up) != 0) {
            if (parent >= 0) ::close(parent);
            break;
        }
        if (st.st_ino == up.st_ino && st.st_dev == up.st_dev) {  // the root
            ::close(parent);
            ::close(here);
            return path.empty() ? "/" : path;
        }
        std::string name;
        if (DIR* d = ::fdopendir(::fcntl(parent, F_DUPFD_CLOEXEC, 0))) {
            while (const dirent* e = ::readdir(d)) {
                struct stat entry {};
                if (std::strcmp(e->d_name, "..") != 0 && std::strcmp(e->d_name, ".") != 0 &&
                    ::fstatat(parent, e->d_name, &entry, AT_SYMLINK_NOFOLLOW) == 0 && entry.st_ino == st.st_ino &&
                    entry.st_dev == st.st_dev) {
                    name = e->d_name;
                    break;
                }
            }
            ::closedir(d);
        }
        ::close(here);
        here = parent;
        if (name.empty()) break;
        path = "/" + name + path;
    }
    if (here >= 0) ::close(here);
    return {};
}

// The executable's folder, opened: from the kernel's link to the executable, or where that path
// is too long to be read, from the relative path the program was started by.
int OpenExeFolder() {
    const std::string exe = ReadLink("/proc/self/exe");
    if (!exe.empty()) return ::open(exe.substr(0, exe.rfind('/') + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QFile cmdline(QStringLiteral("/proc/self/cmdline"));
    if (!cmdline.open(QIODevice::ReadOnly)) return -1;
    const QByteArray args = cmdline.read(1 << 16);
    const std::string argv0(args.constData(), std::strlen(args.constData()));
    const std::size_t slash = argv0.rfind('/');
    if (slash == std::string::npos) return -1;
    const int fd = ::open(argv0.substr(0, slash + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only the folder that holds this very executable.
    struct stat self {
    }, there{};
    if (fd >= 0 &&
        (::stat("/proc/self/exe", &self) != 0 || ::fstatat(fd, argv0.substr(slash + 1).c_str(), &there, 0) != 0 ||
         self.st_ino != there.st_ino || self.st_dev != there.st_dev)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool HasAssets(int fd) {
    struct stat st {};
    return ::fstatat(fd, "assets", &st, 0) == 0 && S_ISDIR(st.st_mode);
}

HeldFolder HoldProgramFolder() {
    HeldFolder held;
    int fd = OpenExeFolder();
    if (fd < 0) return held;
    if (!HasAssets(fd)) {
        const int data = ::openat(fd, HV_DATA_FROM_BIN, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (data >= 0 && HasAssets(data)) {
            ::close(fd);
            fd = data;
            held.installed = true;
        } else if (data >= 0) {
            ::close(data);
        }
    }
    held.fd = fd;
    held.name = QStringLiteral("/proc/self/fd/%1").arg(fd);
    held.real = RealPathOf(fd);
    return held;
}

// Whether Qt's own answer names the folder: its text, encoded again, is the kernel's path.
bool QtCarriesExeFolder() {
    const QString exeFolder = QCoreApplication::applicationDirPath();
    const std::string exe = ReadLink("/proc/self/exe");
    return !exeFolder.isEmpty() && !exe.empty() &&
           QFile::encodeName(exeFolder).toStdString() == exe.substr(0, exe.rfind('/'));
}

const HeldFolder& Held() {
    static const HeldFolder held = QtCarriesExeFolder() ? HeldFolder() : HoldProgramFolder();
    return held;
}

// Invalid UTF-8 bytes as \xHH, so that a message keeps every byte of a path readable.
QString Printable(const std::string& bytes) {
    QString out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        const std::string piece = n ? bytes.substr(i, n) : std::string();
        if (n == 0 || piece.size() < n || !IsValidUtf8(piece)) {
            out += QStringLiteral("\\x") + QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0'));
            ++i;
            continue;
        }
        out += QString::fromUtf8(piece.data(), static_cast<qsizetype>(n));
        i += n;
    }
    return out;
}

}  // namespace

QString ProgramFolder() {
    const HeldFolder& held = Held();
    if (held.fd >= 0) return held.name;
    return ProgramFolderOf(QCoreApplication::applicationDirPath());
}

QString ProgramFolderOf(const QString& exeFolder) {
    // A build tree keeps the files beside the executable; an installed copy keeps them where
    // the install rules put them, relative to its bin/ so that the whole tree can move.
    if (QFileInfo(exeFolder + QStringLiteral("/assets")).isDir()) return exeFolder;
    const QString installed = QDir::cleanPath(exeFolder + QStringLiteral("/" HV_DATA_FROM_BIN));
    if (QFileInfo(installed + QStringLiteral("/assets")).isDir()) return installed;
    return exeFolder;
}

std::string ProgramFolderBeforeStart() {
    const std::string exe = ReadLink("/proc/self/exe");
    const std::size_t slash = exe.rfind('/');
    if (slash == std::string::npos || slash == 0 || !IsValidUtf8(exe)) return {};
    const std::string exeFolder = exe.substr(0, slash);
    const auto hasAssets = [](const std::string& folder) {
        struct stat st {};
        return ::stat((folder + "/assets").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    };
    if (hasAssets(exeFolder)) return exeFolder;
    const std::string installed =
        QFile::encodeName(QDir::cleanPath(QFile::decodeName(exeFolder.c_str()) + QStringLiteral("/" HV_DATA_FROM_BIN)))
            .toStdString();
    return hasAssets(installed) ? installed : exeFolder;
}

bool IsInstalledFolder(const QString& programFolder) {
    if (!QCoreApplication::instance()) return false;
    const HeldFolder& held = Held();
    if (held.fd >= 0 && programFolder == held.name) return held.installed;
    const QString exeFolder = QCoreApplication::applicationDirPath();
    return programFolder != exeFolder && ProgramFolderOf(exeFolder) == programFolder;
}

QString ShownText(const std::string& text) {
    const HeldFolder& held = Held();
    if (held.fd < 0 || held.real.empty()) return Printable(text);
    const std::string name = held.name.toStdString();
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(name, at);
        const std::size_t end = found + name.size();
        if (found == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, found - at);
        // Not the start of another descriptor's number, /proc/self/fd/12 for /proc/self/fd/1.
        const bool whole = end == text.size() || text[end] < '0' || text[end] > '9';
        out += whole ? held.real : name;
        at = end;
    }
    return Printable(out);
}

QString ShownText(const QString& text) { return ShownText(QFile::encodeName(text).toStdString()); }

}  // namespace hv
