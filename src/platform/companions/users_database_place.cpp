/*
 * Makes the database file and its folders private from the moment they exist, and leaves the
 * judging of an existing place to base, supplying the words for its refusals. The hook runs
 * between that check and the engine's own opening by path.
 */
#include "platform/companions/users_database_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

namespace platform::users {
namespace {

namespace fs = std::filesystem;

const base::PrivateFileWords& database_words() {
  static const base::PrivateFileWords words{"the users database",
                                            "put a password or a login token of their own in it",
                                            "put a users database of their own in its place",
                                            ", or name a users database of your own in OXV_USERS_DB"};
  return words;
}

std::function<void(const fs::path&)>& check_hook() {
  // Built at first use; the setter and the runner share this one object.
  static std::function<void(const fs::path&)> hook;
  return hook;
}

void create_private_folder(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty() || fs::exists(folder, ec)) return;
  // Parents first: with only /a there, /a/b/c makes /a/b, then /a/b/c.
  create_private_folder(folder.parent_path());
  // EEXIST counts as success, since another process may make the folder after the test above.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw fs::filesystem_error("cannot create directory", folder,
                               std::error_code(errno, std::generic_category()));
}

}  // namespace

void create_private_database_file(const fs::path& path) {
  create_private_folder(fs::absolute(path).parent_path());
  // O_EXCL leaves a file or link already at this name untouched; open then fails and nothing is
  // raised.
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

std::unique_ptr<base::PrivateFile> open_private_database_file(const fs::path& path) {
  return std::make_unique<base::PrivateFile>(base::open_private_file(path, O_RDONLY, database_words()));
}

void refuse_replaced_database(const fs::path& path) {
  base::raise_changed_while_opened(path, database_words());
}

void set_database_check_hook(std::function<void(const fs::path&)> hook) {
  check_hook() = std::move(hook);
}

void run_database_check_hook(const fs::path& path) {
  // Calling an empty std::function would throw, hence the test.
  if (check_hook()) check_hook()(path);
}

}  // namespace platform::users
