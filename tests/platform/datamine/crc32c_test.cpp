// CRC-32C against the published check values, with the processor's instruction (folded by
// carry-less multiplication or not) and by the table of byte steps alike, continued across any split
// of the bytes, and the same every way for any length from any alignment.
#include "platform/datamine/crc32c.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::dm::crc32c;
using platform::dm::detail::crc32c_by_instruction;
using platform::dm::detail::crc32c_by_table;

std::vector<unsigned char> bytes_of(std::size_t size, int first, int step) {
  std::vector<unsigned char> bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<unsigned char>(first + step * static_cast<int>(i));
  return bytes;
}

// The check value of the CRC catalogue ("123456789") and the iSCSI standard's test vectors (RFC
// 3720, B.4): 32 zero bytes, 32 bytes of 0xFF, the bytes 0 to 31 rising and falling.
TEST(Crc32c, GivesThePublishedCheckValues) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    std::uint32_t expected;
  };
  const std::string digits = "123456789";
  const std::vector<Case> cases{{"123456789", {digits.begin(), digits.end()}, 0xE3069283},
                                {"32 zeros", bytes_of(32, 0, 0), 0x8A9136AA},
                                {"32 x FF", bytes_of(32, 0xFF, 0), 0x62A8AB43},
                                {"0 to 31", bytes_of(32, 0, 1), 0x46DD794E},
                                {"31 to 0", bytes_of(32, 31, -1), 0x113FDB5C},
                                {"nothing", {}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(crc32c(c.bytes.data(), c.bytes.size()), c.expected);
    EXPECT_EQ(crc32c_by_instruction(c.bytes.data(), c.bytes.size()), c.expected);
    EXPECT_EQ(crc32c_by_table(c.bytes.data(), c.bytes.size()), c.expected);
  }
}

// 100 bytes cut at every place, from every alignment of a buffer: the checksum of the second part
// continuing the first's is the whole's, as the table computes it a byte at a time.
TEST(Crc32c, ContinuesAcrossEverySplitAndAlignment) {
  std::vector<unsigned char> buffer(108);
  std::iota(buffer.begin(), buffer.end(), static_cast<unsigned char>(7));
  for (std::size_t offset = 0; offset < 8; ++offset) {
    const unsigned char* data = buffer.data() + offset;
    const auto whole = crc32c_by_table(data, 100);
    ASSERT_EQ(crc32c(data, 100), whole) << "offset " << offset;
    for (std::size_t cut = 0; cut <= 100; ++cut)
      ASSERT_EQ(crc32c(data + cut, 100 - cut, crc32c(data, cut)), whole)
          << "offset " << offset << ", cut " << cut;
  }
}

// Random bytes of every length to 4,200 from each of the eight alignments, and lengths beyond that
// around the sizes where the quicker ways change how they go (three stretches of 256 and of 8,192
// bytes side by side, folding 256 bytes a round): the checksum, continuing one already begun, is the
// table's a byte at a time, every way.
TEST(Crc32c, IsTheTablesEveryWayForAnyLengthFromAnyAlignment) {
  std::mt19937 random(3720);
  std::vector<unsigned char> buffer(3 * 3 * 8192 + 1024);
  for (auto& byte : buffer) byte = static_cast<unsigned char>(random());
  constexpr std::uint32_t kBegun = 0x5EED1234;
  for (std::size_t offset = 0; offset < 8; ++offset) {
    const unsigned char* data = buffer.data() + offset;
    std::uint32_t by_table = kBegun;  // of the first `size` bytes, a byte further each round
    for (std::size_t size = 0; size <= 4200; by_table = crc32c_by_table(data + size, 1, by_table), ++size) {
      ASSERT_EQ(crc32c(data, size, kBegun), by_table) << "offset " << offset << ", size " << size;
      ASSERT_EQ(crc32c_by_instruction(data, size, kBegun), by_table)
          << "offset " << offset << ", size " << size;
    }
  }
  for (const std::size_t size :
       {3 * 8192 - 1, 3 * 8192, 3 * 8192 + 3 * 256 + 77, 2 * 3 * 8192 + 5, 3 * 3 * 8192 + 999})
    for (const std::size_t offset : {0, 3}) {
      const auto by_table = crc32c_by_table(buffer.data() + offset, size, kBegun);
      EXPECT_EQ(crc32c(buffer.data() + offset, size, kBegun), by_table)
          << "offset " << offset << ", size " << size;
      EXPECT_EQ(crc32c_by_instruction(buffer.data() + offset, size, kBegun), by_table)
          << "offset " << offset << ", size " << size;
    }
}

}  // namespace
