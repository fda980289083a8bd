// What the record files and the settings file share on disk: an open descriptor that closes
// itself, whole writes, and a new file made beside its place, for a rename into it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <sys/types.h>
#include <unistd.h>

namespace hv {

// An open file descriptor, closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
    Fd& operator=(Fd&& o) noexcept {
        std::swap(fd_, o.fd_);
        return *this;
    }
    Fd(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The player's own links are followed, and root's; no other user's.
bool TrustedLinkOwner(uid_t owner);

// Writes all `n` bytes, however the system splits the write; false with errno set otherwise.
bool WriteAll(int fd, const char* p, std::size_t n);

// A new file beside `name` is hidden and named `.<name>.saving-` and this many random letters,
// so that a start can tell what a killed save left behind from anything else in the folder.
inline constexpr std::size_t kBesideSuffix = 6;
std::string BesidePrefix(std::string_view name);
// Makes such a file in `dir`, owner only, so that it cannot be a link or anything found there;
// its name goes into `besideName`. An invalid Fd with errno set when it cannot.
Fd MakeFileBeside(int dir, std::string_view name, std::string& besideName);
// Closes a file made beside its place once it is written: it takes the permissions of the file
// it is to replace (never setuid, setgid or sticky bits), or those of a plain create for a first
// file, not the owner-only mode it was made with, and it is synced. Returns `err` when that is
// not 0, or the first failure of these steps, or 0.
int FinishFileBeside(Fd fd, std::optional<mode_t> replacedMode, int err);

}  // namespace hv
