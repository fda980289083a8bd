#include "records/private_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace hv {

namespace {

// The user's own group as Debian's user private groups make it: the user's primary group,
// named as the user, listing no one else and the primary group of no other user.
bool IsPrivateGroupOf(gid_t gid, uid_t uid) {
    std::vector<char> buf(16384);
    struct passwd pw {};
    struct passwd* user = nullptr;
    if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &user) != 0 || !user || user->pw_gid != gid) return false;
    const std::string userName = user->pw_name;
    std::vector<char> gbuf(65536);
    struct group gr {};
    struct group* group = nullptr;
    if (::getgrgid_r(gid, &gr, gbuf.data(), gbuf.size(), &group) != 0 || !group || userName != group->gr_name)
        return false;
    for (char** member = group->gr_mem; member && *member; ++member)
        if (userName != *member) return false;
    // Another account whose primary group this is could write the folder too.
    bool alone = true;
    ::setpwent();
    while (struct passwd* other = ::getpwent()) {
        if (other->pw_gid == gid && other->pw_uid != uid) {
            alone = false;
            break;
        }
    }
    ::endpwent();
    return alone;
}

}  // namespace

std::string WhyNotPrivate(const struct stat& folder, uid_t uid) {
    if (!S_ISDIR(folder.st_mode)) return "it is not a folder";
    if (folder.st_uid != uid) return "it belongs to user " + std::to_string(folder.st_uid);
    if (folder.st_mode & S_IWOTH) return "others can write it";
    if ((folder.st_mode & S_IWGRP) && !IsPrivateGroupOf(folder.st_gid, uid))
        return "group " + std::to_string(folder.st_gid) + " can write it";
    return {};
}

int OpenFolderNotThroughLink(const std::string& path) {
    std::string name = path;
    // A trailing slash would make the kernel follow a link in the last part after all.
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    const std::string_view held = "/proc/self/fd/";
    const bool heldOpen = name.size() > held.size() && name.compare(0, held.size(), held) == 0 &&
                          name.find_first_not_of("0123456789", held.size()) == std::string::npos;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (heldOpen ? 0 : O_NOFOLLOW));
    // With O_DIRECTORY the kernel calls a link "not a folder".
    struct stat st {};
    if (fd < 0 && errno == ENOTDIR && ::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) errno = ELOOP;
    return fd;
}

int MakePrivateFolders(const std::string& path, std::string& why) {
    std::vector<std::string> parts;
    for (std::size_t at = 0; at < path.size();) {
        const std::size_t end = std::min(path.find('/', at), path.size());
        if (end > at) parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    int dir = ::open(!path.empty() && path[0] == '/' ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool made = false;  // once one folder is made, every later one is made in it
    for (std::size_t i = 0; dir >= 0 && i < parts.size(); ++i) {
        const char* part = parts[i].c_str();
        const bool last = i + 1 == parts.size();
        // The folders already there are taken as the path names them, the last one without a link.
        int next = made ? -1 : ::openat(dir, part, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (last ? O_NOFOLLOW : 0));
        if (next < 0 && (made || errno == ENOENT)) {
            if (::mkdirat(dir, part, 0700) == 0 || errno == EEXIST)
                next = ::openat(dir, part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            struct stat st {};
            if (next >= 0 && ::fstat(next, &st) == 0 && !WhyNotPrivate(st, ::geteuid()).empty()) {
                why = "the folder " + parts[i] + " made on the way is not private: " + WhyNotPrivate(st, ::geteuid());
                ::close(next);
                ::close(dir);
                return -1;
            }
            made = true;
        }
        const int err = errno;
        ::close(dir);
        dir = next;
        errno = err;
    }
    if (dir < 0 && why.empty()) why = std::strerror(errno);
    return dir;
}

}  // namespace hv
