#include "platform/datamine/crc32c.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <nmmintrin.h>
#endif

namespace platform::dm {

namespace {

// The Castagnoli polynomial, bits reversed: the checksum goes through each byte lowest bit first.
constexpr std::uint32_t kPolynomial = 0x82F63B78;

constexpr std::array<std::uint32_t, 256> byte_steps() {
  std::array<std::uint32_t, 256> steps{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) {
    std::uint32_t crc = byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ kPolynomial : crc >> 1;
    steps[byte] = crc;
  }
  return steps;
}
constexpr auto kByteSteps = byte_steps();

#if defined(__x86_64__)
// Eight bytes an instruction, on processors with SSE 4.2 (every x86-64 of the last fifteen years).
[[gnu::target("sse4.2")]] std::uint32_t register_by_instruction(const unsigned char* bytes, std::size_t size,
                                                                std::uint32_t crc) {
  std::uint64_t wide = crc;
  for (; size >= 8; bytes += 8, size -= 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    wide = _mm_crc32_u64(wide, word);
  }
  crc = static_cast<std::uint32_t>(wide);
  for (; size > 0; ++bytes, --size) crc = _mm_crc32_u8(crc, *bytes);
  return crc;
}

bool has_crc_instruction() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("sse4.2") != 0;
  }();
  return has;
}
#endif

}  // namespace

namespace detail {

std::uint32_t crc32c_by_table(const void* data, std::size_t size, std::uint32_t previous) {
  auto* bytes = static_cast<const unsigned char*>(data);
  std::uint32_t crc = ~previous;
  for (; size > 0; ++bytes, --size) crc = kByteSteps[(crc ^ *bytes) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

}  // namespace detail

std::uint32_t crc32c(const void* data, std::size_t size, std::uint32_t previous) {
#if defined(__x86_64__)
  if (has_crc_instruction())
    return ~register_by_instruction(static_cast<const unsigned char*>(data), size, ~previous);
#endif
  return detail::crc32c_by_table(data, size, previous);
}

}  // namespace platform::dm
