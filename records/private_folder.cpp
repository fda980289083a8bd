#include "records/private_folder.h"

#include <cstring>
#include <vector>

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

}  // namespace hv
