// The record files on disk: found relative to their folder, read bounded, written beside and
// renamed into place.
#include "records/best_store.h"

#include "records/file_beside.h"
#include "records/private_folder.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hv {

namespace {

// A bestn.dat up to this size is read whole, as it is; a longer one is read by ReadLongNames.
constexpr std::size_t kBestNRawLimit = 64 * 1024;

std::string JoinPath(const std::string& folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (folder.back() == '/') return folder + std::string(name);
    return folder + '/' + std::string(name);
}

// Checks that an open folder is fit for records; `why` says why not.
Fd CheckedFolder(Fd dir, const std::string& shown, std::string& why) {
    struct stat st {};
    if (::fstat(dir.get(), &st) != 0) {
        why = shown + ": " + std::strerror(errno);
        return Fd();
    }
    const std::string notPrivate = WhyNotPrivate(st, ::geteuid());
    if (!notPrivate.empty()) {
        why = "the folder " + shown + " is not private: " + notPrivate;
        return Fd();
    }
    return dir;
}

// Opens a folder that a record file's link leads into and checks it; `why` says why not.
Fd OpenPrivateFolder(int at, const std::string& name, const std::string& shown, std::string& why) {
    Fd dir(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.ok()) {
        why = shown + ": " + std::strerror(errno);
        return dir;
    }
    return CheckedFolder(std::move(dir), shown, why);
}

// Opens the records folder itself, which is never reached through a link in its last part (one
// that another user planted in a shared folder could lead into any folder of the player's),
// and checks it; `missing` tells whether it is not there at all.
Fd OpenRecordsFolder(const std::string& folder, std::string& why, bool* missing = nullptr) {
    Fd dir(OpenFolderNotThroughLink(folder));
    if (missing) *missing = !dir.ok() && errno == ENOENT;
    if (!dir.ok()) {
        why =
            errno == ELOOP ? "the folder " + folder + " is a link, not followed" : folder + ": " + std::strerror(errno);
        return dir;
    }
    return CheckedFolder(std::move(dir), folder, why);
}

// Where a record file lies: the folder that holds it, open, and its name there. A link in the
// records folder is followed only when the player or root owns it and it leads into a folder
// that is private too; `why` is set when the file must not be touched.
struct Spot {
    Fd dir;
    std::string name;
    bool entryThere = false;  // the records folder holds something of this name, perhaps a link
    std::string why;
};

Spot FindSpot(int folder, const char* fileName) {
    Spot spot;
    spot.dir = Fd(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    spot.name = fileName;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::fstatat(spot.dir.get(), spot.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) spot.why = std::strerror(errno);
            return spot;
        }
        if (hop == 0) spot.entryThere = true;
        if (!S_ISLNK(st.st_mode)) return spot;
        if (!TrustedLinkOwner(st.st_uid)) {
            spot.why = "a link of user " + std::to_string(st.st_uid) + ", not followed";
            return spot;
        }
        char buf[4096];
        const ssize_t n = ::readlinkat(spot.dir.get(), spot.name.c_str(), buf, sizeof buf);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) {
            spot.why = n < 0 ? std::strerror(errno) : "a link too long to follow";
            return spot;
        }
        const std::string target(buf, static_cast<std::size_t>(n));
        const std::size_t slash = target.rfind('/');
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        const std::string parent = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
        if (name.empty() || name == "." || name == "..") {
            spot.why = "a link to a folder";
            return spot;
        }
        std::string why;
        Fd next = OpenPrivateFolder(spot.dir.get(), parent, parent, why);
        if (!next.ok()) {
            spot.why = "a link into " + why;
            return spot;
        }
        spot.dir = std::move(next);
        spot.name = name;
    }
    spot.why = std::strerror(ELOOP);
    return spot;
}

// The part of a long bestn.dat that its reading depends on, gathered without holding the file:
// every run of CRs as one CR (a run reads as one line end), the CRs right after an LF left out
// (they belong to its line end), each line cut to what a name can
// use, holes skipped (they read as NULs, never a line end), and nothing after the last name's line
// end or past kBestNReadLimit bytes of data. Reading these bytes gives the same names as
// reading the file.
std::string ReadLongNames(int fd, off_t size, int& err) {
    constexpr std::size_t kKeep = 4 * kMaxNameBytes + 9;  // more than a line is ever cut to
    std::string out;
    std::size_t lineLength = 0, scanned = 0;
    int ends = 0;
    bool afterCr = false, afterLf = false;  // inside a line end that began with a CR, with an LF
    auto content = [&](const char* p, std::size_t n) {
        if (n == 0) return;
        const std::size_t keep = lineLength < kKeep ? std::min(n, kKeep - lineLength) : 0;
        if (p) {
            out.append(p, keep);
        } else {
            out.append(keep, '\0');
        }
        lineLength += n;
        afterCr = afterLf = false;
    };
    char buf[64 * 1024];
    for (off_t at = 0; ends < kLevelCount && at < size && scanned < kBestNReadLimit;) {
        off_t data = ::lseek(fd, at, SEEK_DATA);
        if (data < 0 && errno != ENXIO) data = at;  // a file system that cannot tell: read on
        if (data < 0 || data > at) {                // a hole, up to the next data or the end
            const off_t holeEnd = data < 0 ? size : data;
            content(nullptr, static_cast<std::size_t>(holeEnd - at));
            at = holeEnd;
            continue;
        }
        const std::size_t want = static_cast<std::size_t>(std::min<off_t>(sizeof buf, size - at));
        const ssize_t n = ::pread(fd, buf, std::min(want, kBestNReadLimit - scanned), at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        at += n;
        scanned += static_cast<std::size_t>(n);
        for (const char *p = buf, *end = buf + n; p < end && ends < kLevelCount;) {
            const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
            const char* stop = cr ? cr : end;
            const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(stop - p)));
            const char* mark = lf ? lf : stop;
            content(p, static_cast<std::size_t>(mark - p));
            if (mark == end) break;
            if (*mark == '\r') {
                if (!afterCr && !afterLf) {
                    out += '\r';
                    ++ends;
                    afterCr = true;
                }
            } else {
                // An LF after CRs closes their line end; any other LF is a line end of its own.
                afterLf = !afterCr;
                if (!afterCr) ++ends;
                out += '\n';
                afterCr = false;
            }
            lineLength = 0;
            p = mark + 1;
        }
    }
    return out;
}

// What a record file held when a save or a load looked: its first bytes, and the file kept
// open so that a save can carry its tail over.
struct DiskFile {
    bool exists = false;
    bool regular = false;
    int err = 0;  // the file is there but could not be read
    std::string bytes;
    off_t size = 0;
    mode_t mode = 0;
    Fd fd;
};

// Reads the first `limit` bytes; with `names`, a longer file is read as ReadLongNames reads it.
DiskFile ReadFile(int dir, const std::string& name, std::size_t limit, bool followLinks = false, bool names = false) {
    DiskFile f;
    f.fd = Fd(::openat(dir, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW)));
    if (!f.fd.ok()) {
        f.exists = errno != ENOENT;
        f.err = errno;
        return f;
    }
    f.exists = true;
    struct stat st {};
    if (::fstat(f.fd.get(), &st) != 0) {
        f.err = errno;
        return f;
    }
    f.regular = S_ISREG(st.st_mode);
    f.size = st.st_size;
    f.mode = st.st_mode;
    if (!f.regular) return f;
    if (names && static_cast<std::size_t>(st.st_size) > limit) {
        f.bytes = ReadLongNames(f.fd.get(), st.st_size, f.err);
        return f;
    }
    f.bytes.resize(std::min<std::size_t>(limit, static_cast<std::size_t>(st.st_size)));
    std::size_t got = 0;
    while (got < f.bytes.size()) {
        const ssize_t n = ::pread(f.fd.get(), f.bytes.data() + got, f.bytes.size() - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) f.err = errno;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    f.bytes.resize(got);
    return f;
}

// A new file written beside a record file, not yet renamed into place.
struct Prepared {
    int dir = -1;
    std::string name, tmpName;  // tmpName empty: nothing pending
    void Discard() {
        if (!tmpName.empty()) ::unlinkat(dir, tmpName.c_str(), 0);
        tmpName.clear();
    }
    // Returns 0 or an errno value. The folder is synced after the rename, so that the new file
    // is on the disk before anything else is written.
    int Commit() {
        if (tmpName.empty()) return 0;
        const int err = ::renameat(dir, tmpName.c_str(), dir, name.c_str()) == 0 ? 0 : errno;
        if (err != 0) Discard();
        tmpName.clear();
        if (err != 0) return err;
        return ::fsync(dir) == 0 ? 0 : errno;
    }
};

// Writes `head`, followed by the old file's bytes from `tailFrom` on, into a temporary file
// beside it, synced, for a rename into place: the file is then the old one or the new one,
// never torn. Returns 0 or an errno value.
int PrepareFile(int dir, const std::string& name, const std::string& head, const DiskFile& old, off_t tailFrom,
                Prepared& out) {
    std::string tmpName;
    Fd fd = MakeFileBeside(dir, name, tmpName);
    if (!fd.ok()) return errno;
    int err = 0;
    if (!WriteAll(fd.get(), head.data(), head.size())) err = errno;
    if (old.regular) {
        char buf[64 * 1024];
        for (off_t at = tailFrom; err == 0 && at < old.size;) {
            const ssize_t n = ::pread(old.fd.get(), buf, sizeof buf, at);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) err = errno;
            if (n <= 0) break;
            if (!WriteAll(fd.get(), buf, static_cast<std::size_t>(n))) err = errno;
            at += n;
        }
    }
    err = FinishFileBeside(std::move(fd), old.regular ? std::optional<mode_t>(old.mode) : std::nullopt, err);
    out = Prepared{dir, name, tmpName};
    if (err != 0) out.Discard();
    return err;
}

// Writes `head` over the first bytes of the file that was read, leaving the rest: one small
// write whatever the file's size, which a kill cannot tear. Returns 0, an errno value, or -1
// when the file cannot be written in place (read-only).
int OverwriteHead(int dir, const std::string& name, const DiskFile& old, const std::string& head) {
    Fd fd(::openat(dir, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat now {
    }, was{};
    // Only the very file that was read, in case it was replaced since.
    if (!fd.ok() || ::fstat(fd.get(), &now) != 0 || ::fstat(old.fd.get(), &was) != 0 || now.st_ino != was.st_ino ||
        now.st_dev != was.st_dev)
        return -1;
    const ssize_t n = ::pwrite(fd.get(), head.data(), head.size(), 0);
    if (n != static_cast<ssize_t>(head.size())) {
        const int err = n < 0 ? errno : EFBIG;
        // A write cut short (a file size limit) puts the old bytes back, so no mix remains.
        if (n > 0) (void)!::pwrite(fd.get(), old.bytes.data(), static_cast<std::size_t>(n), 0);
        return err;
    }
    return ::fdatasync(fd.get()) != 0 ? errno : 0;
}

std::string Unreadable(const DiskFile& f) {
    if (f.exists && f.err != 0)
        return std::string("cannot be read (") + std::strerror(f.err) + "), so it is not written";
    if (f.exists && !f.regular) return S_ISDIR(f.mode) ? std::strerror(EISDIR) : "not a plain file";
    return {};
}

// Readies the new bestt.dat, carrying a tail of up to kBestTTailLimit over; `out` stays empty
// when the file already holds these bytes, and `inPlace` is set for a longer tail, which is
// kept by writing over the first 24 bytes instead.
std::string PrepareBestT(const Spot& spot, const DiskFile& old, const std::string& head, Prepared& out, bool& inPlace) {
    out = Prepared{};
    inPlace = false;
    if (std::string why = Unreadable(old); !why.empty()) return why;
    if (old.regular && static_cast<std::size_t>(old.size) >= head.size() && old.bytes == head) return {};
    if (old.regular && old.size - static_cast<off_t>(kBestTSize) > static_cast<off_t>(kBestTTailLimit)) {
        inPlace = true;
        return {};
    }
    const int err = PrepareFile(spot.dir.get(), spot.name, head, old, kBestTSize, out);
    return err == 0 ? std::string() : std::strerror(err);
}

// Readies the new bestn.dat; `out` stays empty when the file already holds these bytes.
std::string PrepareBestN(const Spot& spot, const DiskFile& old, const std::string& names, Prepared& out) {
    out = Prepared{};
    if (old.regular && static_cast<std::size_t>(old.size) == names.size() && old.bytes == names) return {};
    const int err = PrepareFile(spot.dir.get(), spot.name, names, old, old.size, out);
    return err == 0 ? std::string() : std::strerror(err);
}

// The save shared by SaveBest and BestStore. With a base, `records` is merged with the files
// and left merged; `base` becomes what the files hold afterwards, and `made` gains the times of
// this copy's that went in.
std::string SaveRecords(const std::string& folder, BestRecords& records, BestRecords* base, TimesMadeHere* made) {
    std::string why;
    bool missing = false;
    Fd dir = OpenRecordsFolder(folder, why, &missing);
    if (missing) {
        std::string cause;
        dir = Fd(MakePrivateFolders(folder, cause));
        if (!dir.ok()) return "records not saved: cannot make the data folder " + folder + ": " + cause;
        why.clear();
        dir = CheckedFolder(std::move(dir), folder, why);
    }
    if (!dir.ok()) return "records not saved: " + why;

    Spot tSpot = FindSpot(dir.get(), kBestTFile), nSpot = FindSpot(dir.get(), kBestNFile);
    DiskFile t, n;
    if (tSpot.why.empty()) t = ReadFile(tSpot.dir.get(), tSpot.name, kBestTSize);
    if (nSpot.why.empty()) n = ReadFile(nSpot.dir.get(), nSpot.name, kBestNRawLimit, false, true);
    // What the files hold now; a file that is missing or unreadable tells nothing new.
    BestRecords disk = base ? *base : records;
    if (t.regular && t.err == 0) ParseBestT(t.bytes, disk);
    if (n.regular && n.err == 0) ParseBestN(n.bytes, disk);
    const BestRecords mine = records;
    if (base) records = MergeBest(*base, records, disk, *made);

    // A time and its holder's name change together or not at all: where one file cannot be
    // written, the other keeps that level as the files hold it.
    std::string tWhy = tSpot.why.empty() ? Unreadable(t) : tSpot.why;
    std::string nWhy = nSpot.why.empty() ? Unreadable(n) : nSpot.why;
    // What goes into the files: its times into bestt.dat and its names into bestn.dat, which
    // below may each keep some levels as the files hold them.
    BestRecords put = records;
    auto keepDiskTimes = [&] {
        for (std::size_t level = 0; level < kLevels.size(); ++level)
            if (put.best[level].holder != disk.best[level].holder) put.best[level].seconds = disk.best[level].seconds;
    };
    auto keepDiskNames = [&] {
        for (std::size_t level = 0; level < kLevels.size(); ++level)
            if (put.best[level].seconds != disk.best[level].seconds) put.best[level].holder = disk.best[level].holder;
    };
    auto namesAsOnDisk = [&] {
        for (std::size_t level = 0; level < kLevels.size(); ++level)
            if (put.best[level].holder != disk.best[level].holder) return false;
        return true;
    };
    auto timesAsOnDisk = [&] {
        for (std::size_t level = 0; level < kLevels.size(); ++level)
            if (put.best[level].seconds != disk.best[level].seconds) return false;
        return true;
    };
    // A file that could not be read holds what no one knows: the other file then keeps every
    // level as it is, for a new time beside a name that could not be read (or a name beside
    // such a time) would pair the two wrongly once the file can be read again.
    std::string tHeld, nHeld;
    if (!tWhy.empty() && !namesAsOnDisk()) {
        for (std::size_t level = 0; level < kLevels.size(); ++level) put.best[level].holder = disk.best[level].holder;
        nHeld = "a new name is not written without its best time";
    }
    if (!nWhy.empty() && !timesAsOnDisk()) {
        for (std::size_t level = 0; level < kLevels.size(); ++level) put.best[level].seconds = disk.best[level].seconds;
        tHeld = "a new best time is not written without its holder's name";
    }
    // The names go in place first and the times after them, each in one step that is on the
    // disk before the next begins: a crash between the two leaves a new time's cleared name
    // beside the old time, never the new time beside the previous holder's name.
    Prepared newNames, newTimes;
    bool timesInPlace = false;
    auto readyNames = [&] {
        newNames.Discard();
        nWhy = PrepareBestN(nSpot, n, FormatBestN(put), newNames);
    };
    auto readyTimes = [&] {
        newTimes.Discard();
        tWhy = PrepareBestT(tSpot, t, FormatBestT(put), newTimes, timesInPlace);
    };
    if (nWhy.empty()) {
        readyNames();
        if (!nWhy.empty()) keepDiskTimes();
    }
    if (tWhy.empty()) {
        readyTimes();
        if (!tWhy.empty() && nWhy.empty()) {
            keepDiskNames();
            readyNames();
        }
    }
    const std::string namesPut = newNames.tmpName.empty() ? std::string() : FormatBestN(put);
    if (nWhy.empty()) {
        if (const int err = newNames.Commit(); err != 0) {
            nWhy = std::strerror(err);
            if (tWhy.empty()) {
                keepDiskTimes();
                readyTimes();
            }
        }
    }
    if (tWhy.empty()) {
        const int err =
            timesInPlace ? OverwriteHead(tSpot.dir.get(), tSpot.name, t, FormatBestT(put)) : newTimes.Commit();
        if (err != 0) {
            tWhy = err > 0 ? std::strerror(err)
                           : "it cannot be written in place, and its " + std::to_string(t.size - kBestTSize) +
                                 " bytes after the records are too many to copy";
            // The names are in place already: those whose times did not follow go back.
            keepDiskNames();
            if (nWhy.empty() && !namesPut.empty() && FormatBestN(put) != namesPut) {
                newNames.Discard();
                int back = PrepareFile(nSpot.dir.get(), nSpot.name, FormatBestN(put), n, n.size, newNames);
                if (back == 0) back = newNames.Commit();
                if (back != 0) nWhy = std::strerror(back);
            }
        }
    }
    newNames.Discard();
    newTimes.Discard();

    if (base) {
        for (std::size_t level = 0; level < kLevels.size(); ++level)
            if (tWhy.empty() && nWhy.empty() && mine.best[level].seconds != base->best[level].seconds &&
                put.best[level] == mine.best[level])
                (*made)[level] = mine.best[level].seconds;
        *base = disk;
        // As a later read will find them, so a time that reads as no record is not taken
        // for another copy's change.
        if (tWhy.empty()) ParseBestT(FormatBestT(put), *base);
        if (nWhy.empty())
            for (std::size_t level = 0; level < kLevels.size(); ++level)
                base->best[level].holder = put.best[level].holder;
    }
    if (tWhy.empty()) tWhy = tHeld;
    if (nWhy.empty()) nWhy = nHeld;
    if (tWhy.empty() && nWhy.empty()) return {};
    std::string line = "records not saved: ";
    if (!tWhy.empty()) line += JoinPath(folder, kBestTFile) + ": " + tWhy;
    if (!tWhy.empty() && !nWhy.empty()) line += "; ";
    if (!nWhy.empty()) line += JoinPath(folder, kBestNFile) + ": " + nWhy;
    return line;
}

// What the files in `folder` hold, read into `into`; a file that is missing or cannot be read
// leaves its part as it was.
void ReadRecords(const std::string& folder, BestRecords& into) {
    std::string why;
    Fd dir = OpenRecordsFolder(folder, why);
    if (!dir.ok()) return;
    const Spot tSpot = FindSpot(dir.get(), kBestTFile), nSpot = FindSpot(dir.get(), kBestNFile);
    if (tSpot.why.empty())
        if (const DiskFile t = ReadFile(tSpot.dir.get(), tSpot.name, kBestTSize); t.regular && t.err == 0)
            ParseBestT(t.bytes, into);
    if (nSpot.why.empty())
        if (const DiskFile n = ReadFile(nSpot.dir.get(), nSpot.name, kBestNRawLimit, false, true);
            n.regular && n.err == 0)
            ParseBestN(n.bytes, into);
}

// A record file of the seed folder, which need not be private: it is only read, only through a
// link the player or root owns, and only when the player owns the file.
std::string ReadSeed(const std::string& seedFolder, const char* name, std::size_t limit, bool names) {
    Fd dir(::open(seedFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!dir.ok() || ::fstatat(dir.get(), name, &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
    if (S_ISLNK(st.st_mode) && !TrustedLinkOwner(st.st_uid)) return {};
    DiskFile f = ReadFile(dir.get(), name, limit, true, names);
    // Only the player's own records move in: files another user left there (root's too, in an
    // installed copy's folder) are not taken as the player's.
    struct stat file {};
    if (!f.regular || ::fstat(f.fd.get(), &file) != 0 || file.st_uid != ::geteuid()) return {};
    return f.bytes;
}

void OnFileSizeLimit(int) {}

}  // namespace

void LoadBest(const std::string& folder, const std::string& seedFolder, BestRecords& records) {
    records = ClearedBest();
    std::string why;
    bool folderMissing = false;
    Fd dir = OpenRecordsFolder(folder, why, &folderMissing);
    if (!dir.ok() && !folderMissing) return;  // a folder that is not the player's is not read
    // A file that is there but cannot be read stays the one to read: its name is taken, and
    // the seed's older values must not come back through it.
    auto read = [&](const char* name, std::size_t limit, bool names) {
        if (dir.ok()) {
            Spot spot = FindSpot(dir.get(), name);
            if (spot.entryThere || seedFolder.empty()) {
                if (!spot.why.empty()) return std::string();
                DiskFile f = ReadFile(spot.dir.get(), spot.name, limit, false, names);
                return f.regular ? f.bytes : std::string();
            }
        }
        return seedFolder.empty() ? std::string() : ReadSeed(seedFolder, name, limit, names);
    };
    ParseBestT(read(kBestTFile, kBestTSize, false), records);
    ParseBestN(read(kBestNFile, kBestNRawLimit, true), records);
}

std::string SaveBest(const std::string& folder, const BestRecords& records) {
    BestRecords exact = records;
    return SaveRecords(folder, exact, nullptr, nullptr);
}

void RemoveStaleSaves(const std::string& folder) {
    std::string why;
    Fd dir = OpenRecordsFolder(folder, why);
    if (!dir.ok()) return;
    for (const char* file : {kBestTFile, kBestNFile}) {
        const Spot spot = FindSpot(dir.get(), file);
        if (!spot.why.empty()) continue;
        const std::string prefix = BesidePrefix(spot.name);
        DIR* d = ::fdopendir(::fcntl(spot.dir.get(), F_DUPFD_CLOEXEC, 0));
        if (!d) continue;
        ::rewinddir(d);
        while (const dirent* e = ::readdir(d)) {
            const std::string_view name = e->d_name;
            if (name.size() != prefix.size() + kBesideSuffix || name.substr(0, prefix.size()) != prefix) continue;
            struct stat st {};
            // Only plain files of our own: a link or another user's file of that name stays.
            if (::fstatat(spot.dir.get(), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                st.st_uid == ::geteuid())
                ::unlinkat(spot.dir.get(), e->d_name, 0);
        }
        ::closedir(d);
    }
}

void IgnoreFileSizeSignal() {
    // A handler rather than SIG_IGN: an ignored signal would stay ignored in the programs the
    // game starts (the help page's browser), a handler does not outlive exec.
    struct sigaction action {};
    action.sa_handler = OnFileSizeLimit;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}

BestStore::BestStore(std::string folder, std::string seedFolder)
    : folder_(std::move(folder)),
      seedFolder_(std::move(seedFolder)),
      base_(ClearedBest()) {}

void BestStore::Load(BestRecords& records) {
    LoadBest(folder_, seedFolder_, records);
    base_ = records;
}

std::string BestStore::Save(BestRecords& records) { return SaveRecords(folder_, records, &base_, &madeHere_); }

void BestStore::Reload(BestRecords& records) {
    BestRecords disk = base_;
    ReadRecords(folder_, disk);
    records = MergeBest(base_, records, disk, madeHere_);
    base_ = disk;
}

}  // namespace hv
