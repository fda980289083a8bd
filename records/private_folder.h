// Whether a folder may hold the player's records: it must be theirs, and no one else may
// put or replace a file in it.
#pragma once

#include <string>

#include <sys/stat.h>
#include <sys/types.h>

namespace hv {

// Empty when the folder described by `folder` (from fstat of the open folder) belongs to
// `uid` and no other user can write it; otherwise why not, in a few words. A folder its group
// can write passes only when that group is the user's own private group: named as the user,
// with no other member.
std::string WhyNotPrivate(const struct stat& folder, uid_t uid);

// Opens the folder `path` without following a link in its last part, so that a link planted
// where the folder should be leads nowhere: a descriptor, or -1 with errno set (ELOOP for a
// link). A folder the program holds open, named /proc/self/fd/N, is reached as it is.
int OpenFolderNotThroughLink(const std::string& path);

// Makes each missing folder of `path`, owner only. The folders are made and entered one by one
// through the descriptor of the one before, never through a link, and each made one must be
// private before the next is made in it. Returns the open last folder, or -1 with `why` set.
int MakePrivateFolders(const std::string& path, std::string& why);

}  // namespace hv
