#pragma once
// CRC-32C (Castagnoli), the checksum the stand-in's Datamine files keep of their header and of
// each field's values in each block. Computed by the processor's CRC instruction where it has one,
// by a table of byte steps elsewhere; no library is loaded for it, so that a command process starts
// without one.
//
//   crc32c("123456789", 9) == 0xE3069283
//   crc32c(b, nb, crc32c(a, na)) == crc32c(a followed by b)
#include <cstddef>
#include <cstdint>

namespace platform::dm {

// The checksum of `size` bytes at `data`, continuing `previous` (the checksum of the bytes before
// them; 0 to start).
std::uint32_t crc32c(const void* data, std::size_t size, std::uint32_t previous = 0);

namespace detail {
// The same a byte at a time, without the processor's instruction.
std::uint32_t crc32c_by_table(const void* data, std::size_t size, std::uint32_t previous = 0);
// The same by the processor's CRC instruction alone, without folding by carry-less multiplication
// (by the table where there is no such instruction).
std::uint32_t crc32c_by_instruction(const void* data, std::size_t size, std::uint32_t previous = 0);
}  // namespace detail

}  // namespace platform::dm
