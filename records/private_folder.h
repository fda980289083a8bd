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

}  // namespace hv
