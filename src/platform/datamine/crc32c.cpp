#include "platform/datamine/crc32c.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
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
// The checksum register is linear in its bits: what a run of zero bytes makes of it is a 32 x 32
// matrix over the two-element field, kept as its columns (the image of each single bit).
using ZeroRun = std::array<std::uint32_t, 32>;

constexpr std::uint32_t apply(const ZeroRun& run, std::uint32_t crc) {
  std::uint32_t image = 0;
  for (int bit = 0; crc != 0; ++bit, crc >>= 1)
    if (crc & 1) image ^= run[bit];
  return image;
}

// `second` after `first`.
constexpr ZeroRun chain(const ZeroRun& second, const ZeroRun& first) {
  ZeroRun both{};
  for (int bit = 0; bit < 32; ++bit) both[bit] = apply(second, first[bit]);
  return both;
}

// What `bits` zero bits make of the register, by squaring the step of one zero bit.
constexpr ZeroRun zero_bits(std::size_t bits) {
  ZeroRun power{};  // one zero bit: a shift right, the polynomial added when the low bit was set
  power[0] = kPolynomial;
  for (int bit = 1; bit < 32; ++bit) power[bit] = std::uint32_t{1} << (bit - 1);
  ZeroRun run{};
  for (int bit = 0; bit < 32; ++bit) run[bit] = std::uint32_t{1} << bit;
  for (; bits != 0; bits >>= 1) {
    if (bits & 1) run = chain(power, run);
    power = chain(power, power);
  }
  return run;
}

// The same applied a byte of the register at a time: four look-ups instead of 32 steps.
using ZeroRunTable = std::array<std::array<std::uint32_t, 256>, 4>;

constexpr ZeroRunTable zero_run_table(std::size_t bytes) {
  const ZeroRun run = zero_bits(8 * bytes);
  ZeroRunTable table{};
  for (int part = 0; part < 4; ++part)
    for (std::uint32_t byte = 0; byte < 256; ++byte) table[part][byte] = apply(run, byte << (8 * part));
  return table;
}

std::uint32_t after_zeros(const ZeroRunTable& table, std::uint32_t crc) {
  return table[0][crc & 0xFF] ^ table[1][(crc >> 8) & 0xFF] ^ table[2][(crc >> 16) & 0xFF] ^
         table[3][crc >> 24];
}

// The instruction takes three cycles to give its result and starts one each cycle: one chain of
// them, each waiting on the last, runs at a third of its rate. Three stretches of a run are
// therefore checksummed side by side, the second and third from nothing, and joined at the end:
// the register after A then B is A's carried through B's length of zeros, plus B's from nothing.
// Long stretches where the bytes are many, short ones for the rest, so that the join's cost is
// small beside the stretches' either way.
constexpr std::size_t kLongStretch = 8192;
constexpr std::size_t kShortStretch = 256;
constexpr auto kAfterLongStretch = zero_run_table(kLongStretch);
constexpr auto kAfterShortStretch = zero_run_table(kShortStretch);

std::uint64_t word_at(const unsigned char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, 8);
  return word;
}

// Stretches of `stretch` bytes, three at a time, while the bytes last.
[[gnu::target("sse4.2")]] std::uint32_t by_three_stretches(const unsigned char*& bytes, std::size_t& size,
                                                           std::uint32_t crc, std::size_t stretch,
                                                           const ZeroRunTable& after_stretch) {
  for (; size >= 3 * stretch; bytes += 3 * stretch, size -= 3 * stretch) {
    std::uint64_t first = crc, second = 0, third = 0;
    for (const unsigned char *at = bytes, *end = bytes + stretch; at < end; at += 8) {
      first = _mm_crc32_u64(first, word_at(at));
      second = _mm_crc32_u64(second, word_at(at + stretch));
      third = _mm_crc32_u64(third, word_at(at + 2 * stretch));
    }
    crc = after_zeros(after_stretch, static_cast<std::uint32_t>(first)) ^ static_cast<std::uint32_t>(second);
    crc = after_zeros(after_stretch, crc) ^ static_cast<std::uint32_t>(third);
  }
  return crc;
}

// Where the processor multiplies without carries in 512-bit registers (AVX-512 with VPCLMULQDQ), the
// bytes are folded instead, 64 a round in each of four registers. The checksum is the remainder of
// the bytes, read as a polynomial, by the Castagnoli polynomial; so 16 bytes with n bytes after them
// may be replaced, as far as that remainder goes, by their product with x^(8n) added into the 16
// bytes n further on. The products of the two halves of a 16-byte lane with x^(8n + 64) and x^(8n),
// each first taken modulo the polynomial, are 96 bits at most and are added there. What is left in
// the registers at the end is checksummed as bytes, the bytes after them as before.

// x^n modulo the polynomial, its bits reversed as the register keeps them (bit 31 is x^0).
constexpr std::uint32_t x_power(std::size_t n) {
  return apply(zero_bits(n), std::uint32_t{1} << 31);
}

// The multiplier of 64 bits (reversed) for x^bits: a carry-less product of two reversed numbers
// comes out one place below the product, hence one power less.
constexpr std::uint64_t multiplier_for(std::size_t bits) {
  return std::uint64_t{x_power(bits - 1)} << 32;
}

// A lane's first eight bytes (its low half in the register) stand 64 bits higher than its last.
struct FoldMultipliers {
  std::uint64_t first_half, second_half;
};
constexpr FoldMultipliers fold_across(std::size_t bytes) {
  return {multiplier_for(8 * bytes + 64), multiplier_for(8 * bytes)};
}
constexpr std::size_t kFoldRound = 256;
constexpr auto kAcrossRound = fold_across(kFoldRound);
constexpr auto kAcrossRegister = fold_across(64);

#define OXV_FOLDING [[gnu::target("sse4.2,avx512f,vpclmulqdq")]]

OXV_FOLDING __m512i in_every_lane(FoldMultipliers m) {
  const auto first = static_cast<long long>(m.first_half), second = static_cast<long long>(m.second_half);
  return _mm512_set_epi64(second, first, second, first, second, first, second, first);
}

OXV_FOLDING __m512i folded_into(__m512i lanes, __m512i multipliers, __m512i further) {
  const __m512i first = _mm512_clmulepi64_epi128(lanes, multipliers, 0x00);
  const __m512i second = _mm512_clmulepi64_epi128(lanes, multipliers, 0x11);
  return _mm512_ternarylogic_epi64(first, second, further, 0x96);  // the three added
}

OXV_FOLDING __m512i sixty_four_at(const unsigned char* bytes) {
  return _mm512_loadu_si512(bytes);
}

// The register after the bytes up to the last 63 or fewer, from at least 256 of them.
OXV_FOLDING std::uint32_t by_folding(const unsigned char*& bytes, std::size_t& size, std::uint32_t crc) {
  // The register so far added into the first four bytes: the same remainder from nothing.
  __m512i first = _mm512_xor_si512(sixty_four_at(bytes), _mm512_set_epi64(0, 0, 0, 0, 0, 0, 0, crc));
  __m512i second = sixty_four_at(bytes + 64), third = sixty_four_at(bytes + 128),
          fourth = sixty_four_at(bytes + 192);
  bytes += kFoldRound;
  size -= kFoldRound;
  const __m512i across_round = in_every_lane(kAcrossRound);
  for (; size >= kFoldRound; bytes += kFoldRound, size -= kFoldRound) {
    first = folded_into(first, across_round, sixty_four_at(bytes));
    second = folded_into(second, across_round, sixty_four_at(bytes + 64));
    third = folded_into(third, across_round, sixty_four_at(bytes + 128));
    fourth = folded_into(fourth, across_round, sixty_four_at(bytes + 192));
  }
  const __m512i across_register = in_every_lane(kAcrossRegister);
  __m512i last = folded_into(folded_into(folded_into(first, across_register, second), across_register, third),
                             across_register, fourth);
  for (; size >= 64; bytes += 64, size -= 64) last = folded_into(last, across_register, sixty_four_at(bytes));
  alignas(64) unsigned char left[64];
  _mm512_store_si512(left, last);
  std::uint64_t wide = 0;
  for (int at = 0; at < 64; at += 8) wide = _mm_crc32_u64(wide, word_at(left + at));
  return static_cast<std::uint32_t>(wide);
}

#undef OXV_FOLDING

bool can_fold() {
  static const bool can = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq");
  }();
  return can;
}

// Below this many bytes the three stretches are as quick.
constexpr std::size_t kFoldFrom = 1024;

// Eight bytes an instruction, on processors with SSE 4.2 (every x86-64 of the last fifteen years).
[[gnu::target("sse4.2")]] std::uint32_t register_by_instruction(const unsigned char* bytes, std::size_t size,
                                                                std::uint32_t crc, bool folding) {
  for (; size > 0 && reinterpret_cast<std::uintptr_t>(bytes) % 8 != 0; ++bytes, --size)
    crc = _mm_crc32_u8(crc, *bytes);
  if (folding && size >= kFoldFrom && can_fold()) crc = by_folding(bytes, size, crc);
  crc = by_three_stretches(bytes, size, crc, kLongStretch, kAfterLongStretch);
  crc = by_three_stretches(bytes, size, crc, kShortStretch, kAfterShortStretch);
  std::uint64_t wide = crc;
  for (; size >= 8; bytes += 8, size -= 8) wide = _mm_crc32_u64(wide, word_at(bytes));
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

namespace {

std::uint32_t checksum(const void* data, std::size_t size, std::uint32_t previous, bool folding) {
#if defined(__x86_64__)
  if (has_crc_instruction())
    return ~register_by_instruction(static_cast<const unsigned char*>(data), size, ~previous, folding);
#else
  (void)folding;
#endif
  return detail::crc32c_by_table(data, size, previous);
}

}  // namespace

std::uint32_t detail::crc32c_by_instruction(const void* data, std::size_t size, std::uint32_t previous) {
  return checksum(data, size, previous, false);
}

std::uint32_t crc32c(const void* data, std::size_t size, std::uint32_t previous) {
  return checksum(data, size, previous, true);
}

}  // namespace platform::dm
