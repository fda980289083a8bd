#include "records/best_store.h"

#include "records/name_text.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hv {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

int32_t ReadLe32(std::string_view bytes, std::size_t at) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k) {
        v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    }
    return static_cast<int32_t>(v);
}

void AppendLe32(std::string& out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int k = 0; k < 4; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
}

// A name is kept on one line of bestn.dat, so line-break characters become spaces.
void FlattenLineBreaks(std::string& name) {
    for (char& c : name) {
        if (c == '\r' || c == '\n') c = ' ';
    }
}

// One item of a line with its trailing CRs already removed: the text between the quotes,
// a doubled quote standing for one; a line without an opening quote is taken whole.
std::string ReadItem(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size() || line[i] != '"') return std::string(line);
    std::string item;
    for (++i; i < line.size(); ++i) {
        if (line[i] == '"') {
            if (i + 1 < line.size() && line[i + 1] == '"') {
                item += '"';
                ++i;
            } else {
                break;  // closing quote; the rest of the line is ignored
            }
        } else {
            item += line[i];
        }
    }
    return item;
}

std::string JoinPath(const std::string& folder, const char* name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + '/' + name;
}

// Reads at most `limit` bytes from the start of a file; nothing if it cannot be opened.
std::string ReadPrefix(const std::string& path, std::size_t limit) {
    std::string data;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return data;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        data.resize(limit);
        std::size_t got = 0;
        while (got < limit) {
            const ssize_t n = ::read(fd, data.data() + got, limit - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        data.resize(got);
    }
    ::close(fd);
    return data;
}

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Our temporary files are hidden and carry a name of their own, so that a start can tell the
// ones a killed save left behind from anything else in the folder.
constexpr std::string_view kTempMark = ".saving-";
constexpr std::size_t kTempSuffix = 6;  // the XXXXXX of mkostemp

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TempPrefix(const std::string& name) { return "." + name + std::string(kTempMark); }

// The file a path finally names, through any symbolic links, so that a save replaces the
// link's target in the target's own folder and the link stays.
std::string ResolveLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> buf(4096);
        const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return path;
        std::string target(buf.data(), static_cast<std::size_t>(n));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return path;  // a loop of links: the save fails as opening it would
}

// Whether a regular file already holds `bytes` from its start (and nothing more, if `whole`): a
// save that would write the same bytes leaves the file alone, with no write and no sync.
bool HoldsAlready(const std::string& path, const std::string& bytes, bool whole) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) >= bytes.size() &&
                (!whole || static_cast<std::size_t>(st.st_size) == bytes.size());
    if (same) {
        std::string old(bytes.size(), '\0');
        same = ::pread(fd, old.data(), old.size(), 0) == static_cast<ssize_t>(old.size()) && old == bytes;
    }
    ::close(fd);
    return same;
}

// Writes `head` over the first bytes of an existing regular file at least that long, leaving
// the rest as it is: one small write whatever the file's size, which a kill cannot tear.
// Returns 0, an errno value, or -1 when the file is not fit for it (missing, short, read-only).
int OverwriteHead(const std::string& path, const std::string& head) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    std::string old(head.size(), '\0');
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) < head.size() ||
        ::pread(fd, old.data(), old.size(), 0) != static_cast<ssize_t>(old.size())) {
        ::close(fd);
        return -1;
    }
    int err = 0;
    const ssize_t n = ::pwrite(fd, head.data(), head.size(), 0);
    if (n != static_cast<ssize_t>(head.size())) {
        err = n < 0 ? errno : EFBIG;
        // A write cut short (a file size limit) puts the old bytes back, so no mix remains.
        if (n > 0) (void)!::pwrite(fd, old.data(), static_cast<std::size_t>(n), 0);
    }
    if (err == 0 && ::fdatasync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    return err;
}

// Writes `head` beside `path` in a temporary file, followed (if `keepTailFrom` is set) by the
// bytes of the existing file after that offset, and renames it into place, so the file is
// either the old one or the new one, never torn. Returns 0 or an errno value.
int ReplaceFile(const std::string& path, const std::string& head, std::optional<std::size_t> keepTailFrom) {
    struct stat oldSt {};
    const bool exists = ::stat(path.c_str(), &oldSt) == 0;
    if (exists && !S_ISREG(oldSt.st_mode)) return S_ISDIR(oldSt.st_mode) ? EISDIR : EINVAL;

    int oldFd = -1;
    if (exists && keepTailFrom) {
        oldFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (oldFd < 0) return errno;  // its tail could not be carried over
    }

    std::string tmpl = FolderOf(path) + "/" + TempPrefix(NameOf(path)) + std::string(kTempSuffix, 'X');
    std::vector<char> tmp(tmpl.begin(), tmpl.end());
    tmp.push_back('\0');
    const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (oldFd >= 0) ::close(oldFd);
        return err;
    }

    int err = 0;
    if (!WriteAll(fd, head.data(), head.size())) err = errno ? errno : EIO;
    if (err == 0 && oldFd >= 0) {
        if (::lseek(oldFd, static_cast<off_t>(*keepTailFrom), SEEK_SET) < 0) err = errno;
        char buf[64 * 1024];
        while (err == 0) {
            const ssize_t n = ::read(oldFd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) err = errno;
            if (n <= 0) break;
            if (!WriteAll(fd, buf, static_cast<std::size_t>(n))) err = errno ? errno : EIO;
        }
    }
    if (oldFd >= 0) ::close(oldFd);
    // The new file keeps the old one's permissions, but never setuid, setgid or sticky bits; a
    // first file gets those of a plain create, not the owner-only mode of a temporary file.
    mode_t mode = 0;
    if (exists) {
        mode = oldSt.st_mode & 0777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (err == 0 && ::fchmod(fd, mode) != 0) err = errno;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tmp.data(), path.c_str()) != 0) err = errno;
    if (err != 0) ::unlink(tmp.data());
    return err;
}

// bestt.dat is written over its first 24 bytes where it already holds them, so a long file
// keeps its tail at no cost; otherwise it is replaced whole.
int SaveBestTFile(const std::string& path, const std::string& head) {
    const std::string target = ResolveLinks(path);
    if (HoldsAlready(target, head, false)) return 0;
    const int err = OverwriteHead(target, head);
    return err >= 0 ? err : ReplaceFile(target, head, kBestTSize);
}

}  // namespace

BestRecords ClearedBest() {
    BestRecords r;
    r.bestT = {kClearedTime, kClearedTime, kClearedTime, kClearedTime, 0, 0};
    r.bestN.fill(kClearedName);
    return r;
}

std::string FormatBestT(const std::array<int32_t, 6>& bestT) {
    std::string out;
    out.reserve(kBestTSize);
    for (const int32_t v : bestT) AppendLe32(out, v);
    return out;
}

std::string FormatBestN(const std::array<std::string, 4>& bestN) {
    std::string out;
    for (const std::string& name : bestN) {
        std::string flat = name;
        FlattenLineBreaks(flat);
        out += '"';
        for (const char c : flat) {
            if (c == '"') {
                out += "\"\"";
            } else {
                out += c;
            }
        }
        out += "\"\r\n";
    }
    return out;
}

void ParseBestT(std::string_view bytes, BestRecords& into) {
    for (std::size_t i = 0; i < into.bestT.size() && (i + 1) * 4 <= bytes.size(); ++i) {
        into.bestT[i] = ReadLe32(bytes, i * 4);
        // Colour and level index the screens' lists, which have four entries each.
        if (i >= kColourSlot && (into.bestT[i] < 0 || into.bestT[i] > 3)) into.bestT[i] = 0;
    }
}

void ParseBestN(std::string_view bytes, BestRecords& into) {
    bytes = bytes.substr(0, kBestNReadLimit);
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());

    std::array<std::string, 4> raw;
    std::size_t count = 0;
    while (count < raw.size() && !bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        std::string_view line = bytes.substr(0, lf);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        raw[count++] = ReadItem(line);
    }

    // A name that is not UTF-8 was written in the Japanese desktop code page. Each line is
    // judged on its own, so one such name leaves the others as they were written.
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = IsValidUtf8(raw[i]) ? std::move(raw[i]) : ShiftJisToUtf8(raw[i]);
        FlattenLineBreaks(name);
        CutUtf8(name, kMaxNameBytes);
        into.bestN[i] = std::move(name);
    }
}

void LoadBest(const std::string& folder, BestRecords& records) { LoadBest(folder, {}, records); }

void LoadBest(const std::string& folder, const std::string& seedFolder, BestRecords& records) {
    // A file that is there but cannot be read stays the one to read: its name is taken, and
    // the seed's older values must not come back through it.
    auto source = [&](const char* name) {
        const std::string path = JoinPath(folder, name);
        struct stat st {};
        if (seedFolder.empty() || ::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return path;
        return JoinPath(seedFolder, name);
    };
    records = ClearedBest();
    ParseBestT(ReadPrefix(source(kBestTFile), kBestTSize), records);
    ParseBestN(ReadPrefix(source(kBestNFile), kBestNReadLimit), records);
}

std::string SaveBest(const std::string& folder, const BestRecords& records) {
    const std::string tPath = JoinPath(folder, kBestTFile);
    const std::string nPath = JoinPath(folder, kBestNFile);
    // Both files are attempted, so one that can be written is not held back by the other.
    const int tErr = SaveBestTFile(tPath, FormatBestT(records.bestT));
    const std::string nTarget = ResolveLinks(nPath), names = FormatBestN(records.bestN);
    const int nErr = HoldsAlready(nTarget, names, true) ? 0 : ReplaceFile(nTarget, names, std::nullopt);
    if (tErr == 0 && nErr == 0) return {};

    std::string line = "records not saved: ";
    if (tErr != 0) line += tPath + ": " + std::strerror(tErr);
    if (tErr != 0 && nErr != 0) line += "; ";
    if (nErr != 0) line += nPath + ": " + std::strerror(nErr);
    return line;
}

void RemoveStaleSaves(const std::string& folder) {
    for (const char* file : {kBestTFile, kBestNFile}) {
        const std::string target = ResolveLinks(JoinPath(folder, file));
        const std::string dir = FolderOf(target);
        const std::string prefix = TempPrefix(NameOf(target));
        DIR* d = ::opendir(dir.c_str());
        if (!d) continue;
        while (const dirent* e = ::readdir(d)) {
            const std::string_view name = e->d_name;
            if (name.size() != prefix.size() + kTempSuffix || name.substr(0, prefix.size()) != prefix) continue;
            const std::string path = dir + "/" + std::string(name);
            struct stat st {};
            // Only plain files of our own: a link or another user's file of that name stays.
            if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
                ::unlink(path.c_str());
        }
        ::closedir(d);
    }
}

}  // namespace hv
