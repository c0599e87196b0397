#pragma once
// Bytes moved between a file and a list of pieces of memory in as few calls to the system as it
// takes (readv/writev): a block of many fields, each followed by its checksum, in one call.
//
//   if (const int error = base::read_pieces(fd, offset, {{values, bytes}, {&checksum, 4}})) ...
#include <sys/uio.h>

#include <cstdint>
#include <vector>

namespace base {

// Reads the bytes from `offset` on into the pieces, in order. 0 when every piece was filled, else the
// error of the call that failed; ENODATA when the file ends first.
int read_pieces(int fd, std::uint64_t offset, std::vector<iovec> pieces);
// Writes the pieces one after the other at `offset`, or at the end of the file when it is negative.
// 0 when every byte was written, else the error of the call that failed; ENOSPC for a write that
// took nothing.
int write_pieces(int fd, std::int64_t offset, std::vector<iovec> pieces);

}  // namespace base
