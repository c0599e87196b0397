// The running instances of this program: each holds an exclusive lock on a file of its own in the
// instances folder while it runs. A lock dies with its process, so a crashed instance is not counted.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/errors.h"
#include "base/input_file.h"
#include "base/removal.h"
#include "platform/companions.h"

namespace platform {

InstanceRegistration::InstanceRegistration() {
  const auto& dir = settled_path(companion_settings().instances_dir);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  file_ = dir / (std::to_string(::getpid()) + ".lock");
  fd_ = ::open(file_.c_str(), O_CREAT | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd_ < 0 || ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (fd_ >= 0) ::close(fd_);
    base::raise_error(base::err::kAutomationError, "This instance cannot register in " + dir.string() + ".");
  }
}

InstanceRegistration::~InstanceRegistration() {
  base::remove_file(file_);
  ::close(fd_);
}

int running_instances() {
  int count = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(settled_path(companion_settings().instances_dir), ec), end;
       !ec && it != end; it.increment(ec)) {
    if (it->path().extension() != ".lock") continue;
    const base::InputFile lock(it->path());
    if (!lock.is_open()) continue;
    // A lock that cannot be shared belongs to a running instance (this one's included: locks of
    // separately opened files conflict within one process too).
    if (::flock(lock.fd(), LOCK_SH | LOCK_NB) != 0) ++count;
  }
  return count;
}

}  // namespace platform
