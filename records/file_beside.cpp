/*
 * Creates a new file under a random name in an open directory and finishes it, ready for a rename.
 * The caller writes through the descriptor in between, then gives it up with its error so far.
 * Failures travel in errno until the finishing step returns one.
 */
#include "records/file_beside.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>

namespace hv {

bool TrustedLinkOwner(uid_t owner) { return owner == ::geteuid() || owner == 0; }

bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            // A write of 0 sets no errno, so the caller would see a stale one.
            if (w == 0) errno = EIO;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::string BesidePrefix(std::string_view name) { return "." + std::string(name) + ".saving-"; }

Fd MakeFileBeside(int dir, std::string_view name, std::string& besideName) {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[kBesideSuffix] = {};
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return Fd();
        besideName = BesidePrefix(name);
        for (const unsigned char r : random) besideName += kLetters[r % (sizeof kLetters - 1)];
        Fd fd(::openat(dir, besideName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        // Only a taken name earns another try.
        if (fd.ok() || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return Fd();
}

int FinishFileBeside(Fd fd, std::optional<mode_t> replacedMode, int err) {
    mode_t mode = replacedMode.value_or(0) & 0777;
    if (!replacedMode) {
        // The mask can only be read by setting it; with 022 a first file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (err == 0 && ::fchmod(fd.get(), mode) != 0) err = errno;
    if (err == 0 && ::fsync(fd.get()) != 0) err = errno;
    // Closes even after an error, which it keeps; release stops the destructor closing the number
    // again.
    if (::close(fd.release()) != 0 && err == 0) err = errno;
    return err;
}

}  // namespace hv
