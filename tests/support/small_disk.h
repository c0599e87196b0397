#pragma once
// A disk that fills up after `room` bytes of any one file, without a file system of its own: for as
// long as it is held, this process may not make a file larger than `room` (RLIMIT_FSIZE). A write
// that would cross the limit writes what fits and says so, the next one fails (EFBIG), as a write
// to a full disk writes what fits and the next one fails (ENOSPC). The signal the kernel sends with
// it (SIGXFSZ) is ignored meanwhile, as a program on a full disk gets none.
//
//   {
//     const SmallDisk disk(1000);
//     ... append 5000 bytes: refused, and the file is as it was
//   }
#include <sys/resource.h>

#include <csignal>

namespace testing_support {

class SmallDisk {
 public:
  explicit SmallDisk(rlim_t room) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    signal_before_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{room, before_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~SmallDisk() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_before_);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

 private:
  rlimit before_{};
  void (*signal_before_)(int) = SIG_DFL;
};

}  // namespace testing_support
