// CRC-32C against the published check values, with the processor's instruction and by the table of
// byte steps alike, and continued across any split of the bytes.
#include "platform/datamine/crc32c.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace {

using platform::dm::crc32c;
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

}  // namespace
