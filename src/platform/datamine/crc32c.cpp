#include "platform/datamine/crc32c.h"

#include <isa-l/crc.h>

#include <algorithm>

#include "base/vector_registers.h"

namespace platform::dm {

std::uint32_t crc32c(const void* data, std::size_t size, std::uint32_t previous) {
  // ISA-L keeps the register without the final inversion of the standard checksum, and takes an
  // int length: pieces of at most 1 GiB, the inversion undone and done again around them.
  constexpr std::size_t kPiece = std::size_t{1} << 30;
  auto* bytes = static_cast<unsigned char*>(const_cast<void*>(data));
  unsigned int crc = ~previous;
  while (size > 0) {
    const auto n = std::min(size, kPiece);
    crc = crc32_iscsi(bytes, static_cast<int>(n), crc);
    bytes += n;
    size -= n;
  }
  // On processors with AVX-512 and VPCLMULQDQ, ISA-L runs crc32_iscsi_by16_10, which folds the data
  // in 512-bit registers and returns without vzeroupper: every SSE instruction after it (libm's sin
  // and atan2, the arithmetic of the whole command that read the file) then ran up to ten times
  // slower. Cleaning up here, after the last call, costs one instruction.
  base::clean_upper_vector_registers();
  return ~crc;
}

}  // namespace platform::dm
