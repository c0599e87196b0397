#include "base/file_size_limit.h"

#include <csignal>

namespace base {

void ignore_file_size_signal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace base
