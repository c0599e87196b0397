#include "platform/companions/users_database_place.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "base/errors.h"

namespace platform::users {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kAdministrator = 0;

std::string user_called(uid_t uid) {
  if (const passwd* entry = ::getpwuid(uid); entry && entry->pw_name) return entry->pw_name;
  return "number " + std::to_string(uid);
}

// One place the database depends on: the database itself, or a folder holding it.
struct Place {
  fs::path path;
  std::string shown;  // "The users database /x/users.db", "The folder /x of the users database /x/users.db"
  std::string could;  // what its owner, or another who may write it, could do
};

void refuse_unless_private(const Place& place) {
  struct stat status {};
  if (::stat(place.path.c_str(), &status) != 0) return;  // missing: the database cannot be opened anyway
  const uid_t me = ::geteuid();
  if (status.st_uid != me && status.st_uid != kAdministrator) {
    const std::string owner = user_called(status.st_uid);
    base::raise_error(
        base::err::kPermissionDenied,
        place.shown + " belongs to the user " + owner + ", not to you (" + user_called(me) +
            ") or the administrator, so " + owner + " could " + place.could +
            ". It is not used until that is mended: the administrator can give it to you (chown " +
            user_called(me) + " " + place.path.string() +
            "), or name a users database of your own in OXV_USERS_DB.");
  }
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    base::raise_error(base::err::kPermissionDenied,
                      place.shown + " can be written by other users than its owner, so any of them could " +
                          place.could + ". It is not used until that is mended: chmod go-w " +
                          place.path.string());
  }
}

void create_private_folder(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty() || fs::exists(folder, ec)) return;
  create_private_folder(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw fs::filesystem_error("cannot create directory", folder,
                               std::error_code(errno, std::generic_category()));
}

}  // namespace

void create_private_database_file(const fs::path& path) {
  create_private_folder(fs::absolute(path).parent_path());
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

void refuse_unless_private(const fs::path& path) {
  const fs::path named = fs::absolute(path);
  const std::string database = "The users database " + path.string();
  const std::string in_its_place = "put a users database of their own in its place";
  const std::string in_it = "put a password or a login token of their own in it";
  refuse_unless_private(
      Place{named.parent_path(),
            "The folder " + named.parent_path().string() + " of the users database " + path.string(),
            in_its_place});
  std::error_code ec;
  const fs::path real = fs::canonical(named, ec);
  if (!ec && real.parent_path() != named.parent_path()) {
    refuse_unless_private(Place{real.parent_path(),
                                "The folder " + real.parent_path().string() + " of " + real.string() +
                                    ", which the users database " + path.string() + " leads to,",
                                in_its_place});
  }
  refuse_unless_private(Place{named, database, in_it});
}

}  // namespace platform::users
