#include "base/file_pieces.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

namespace base {

namespace {

// The system takes at most IOV_MAX pieces (at least 1024) in one call.
constexpr std::size_t kMostPieces = 1024;

// Calls `move` (readv- or writev-like, on pieces from a given one and an offset) until every piece is
// done; 0, or the error.
template <typename Move>
int move_pieces(std::int64_t offset, std::vector<iovec>& pieces, int at_nothing, const Move& move) {
  std::size_t at = 0;
  const auto skip_done = [&](std::size_t done) {
    for (; at < pieces.size() && done >= pieces[at].iov_len; ++at) done -= pieces[at].iov_len;
    if (done == 0) return;
    pieces[at].iov_base = static_cast<char*>(pieces[at].iov_base) + done;
    pieces[at].iov_len -= done;
  };
  skip_done(0);
  while (at < pieces.size()) {
    const int count = static_cast<int>(std::min(pieces.size() - at, kMostPieces));
    const ssize_t n = move(pieces.data() + at, count, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return at_nothing;
    if (offset >= 0) offset += n;
    skip_done(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

int read_pieces(int fd, std::uint64_t offset, std::vector<iovec> pieces) {
  return move_pieces(static_cast<std::int64_t>(offset), pieces, ENODATA,
                     [&](const iovec* from, int count, std::int64_t at) {
                       return ::preadv(fd, from, count, static_cast<off_t>(at));
                     });
}

int write_pieces(int fd, std::int64_t offset, std::vector<iovec> pieces) {
  return move_pieces(offset, pieces, ENOSPC, [&](const iovec* from, int count, std::int64_t at) {
    return at < 0 ? ::writev(fd, from, count) : ::pwritev(fd, from, count, static_cast<off_t>(at));
  });
}

}  // namespace base
