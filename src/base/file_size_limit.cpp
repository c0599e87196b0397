#include "base/file_size_limit.h"

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <system_error>

namespace base {

void ignore_file_size_signal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

std::string file_size_limit_reason() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    return "the file-size limit of " + std::to_string(limit.rlim_cur) +
           " bytes set for this program (ulimit -f) is reached";
  return "the largest file this disk takes is reached (" + std::system_category().message(EFBIG) + ")";
}

}  // namespace base
