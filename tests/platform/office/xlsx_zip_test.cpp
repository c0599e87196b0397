// The zip container of a workbook: entries read whole, found without regard to case, damaged ones
// refused; entries replaced in a new archive that takes the old one's place whole, the others kept as
// they are stored.
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/errors.h"
#include "platform/office/xlsx_package.h"
#include "support/small_disk.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;
using office::xlsx::replace_entries;
using office::xlsx::ZipReader;

constexpr unsigned long kUtf8Name = 1u << 11;

struct Entry {
  std::string name;
  std::string content;
  int method = Z_DEFLATED;  // or 0: stored
};

// A zip file of `entries`, in that order, written with minizip itself.
void write_zip(const fs::path& path, const std::vector<Entry>& entries) {
  zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const auto& entry : entries) {
    const zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                    entry.method, entry.method == 0 ? 0 : Z_DEFAULT_COMPRESSION, 0),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())),
              ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

// An entry as the archive stores it: its data as stored (compressed or not), where that data starts in
// the file, its checksum and flag bits.
struct Stored {
  std::string name;
  std::string data;
  std::uint64_t data_at = 0;
  unsigned long method = 0, crc = 0, flag = 0;
};

std::vector<Stored> stored_entries(const fs::path& path) {
  std::vector<Stored> entries;
  unzFile zip = unzOpen64(path.c_str());
  if (!zip) return entries;
  for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
    unz_file_info64 info{};
    char name[256] = {};
    unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0);
    Stored entry{name, {}, 0, info.compression_method, info.crc, info.flag};
    int method = 0, level = 0;
    if (unzOpenCurrentFile2(zip, &method, &level, 1) == UNZ_OK) {
      entry.data_at = unzGetCurrentFileZStreamPos64(zip);
      char buffer[4096];
      for (int got; (got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;)
        entry.data.append(buffer, got);
      unzCloseCurrentFile(zip);
    }
    entries.push_back(entry);
  }
  unzClose(zip);
  return entries;
}

std::string file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void put_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> names_in(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  return names;
}

// Bytes that deflate cannot make smaller.
std::string random_bytes(std::size_t size) {
  std::mt19937 random(150);
  std::string bytes(size, '\0');
  for (auto& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

class XlsxZip : public ::testing::Test {
 protected:
  testing_support::TempDrives drives;
  fs::path folder = drives.root() / "books";
  fs::path book = folder / "Book1.xlsx";
  // A small workbook: deflated parts, a stored picture holding every byte value.
  std::vector<Entry> parts = {
      {"[Content_Types].xml", "<Types><Default Extension=\"xml\"/></Types>"},
      {"xl/media/image1.png",
       [] {
         std::string all;
         for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
         return all;
       }(),
       0},
      {"xl/charts/chart1.xml", "<c:chartSpace>old chart</c:chartSpace>"},
      {"xl/workbook.xml", "<workbook><sheets><sheet name=\"Au g/t\"/></sheets></workbook>"},
  };
  void SetUp() override {
    fs::create_directories(folder);
    write_zip(book, parts);
  }
};

TEST_F(XlsxZip, ReplacedEntriesTakeTheirPlaceNewOnesComeLastAndTheRestKeepTheirStoredBytes) {
  const auto before = stored_entries(book);
  const std::string chart = "<c:chartSpace>new chart</c:chartSpace>";
  const std::string added = "<c:chartSpace>second chart</c:chartSpace>";
  const std::string added_name = "xl/charts/Übersicht.xml";  // a UTF-8 name
  ASSERT_TRUE(replace_entries(book, {{"xl/charts/chart1.xml", chart}, {added_name, added}}));

  const auto after = stored_entries(book);
  ASSERT_EQ(after.size(), 5u);
  const std::vector<std::string> order = {"[Content_Types].xml", "xl/media/image1.png",
                                          "xl/charts/chart1.xml", "xl/workbook.xml", added_name};
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(after[i].name, order[i]);
  // Untouched: the very bytes stored before, compressed as they were, with their checksum.
  for (const std::size_t i : {0u, 1u, 3u}) {
    EXPECT_EQ(after[i].data, before[i].data) << after[i].name;
    EXPECT_EQ(after[i].method, before[i].method) << after[i].name;
    EXPECT_EQ(after[i].crc, before[i].crc) << after[i].name;
  }
  // Written anew: deflated, the name marked as UTF-8.
  for (const std::size_t i : {2u, 4u}) {
    EXPECT_EQ(after[i].method, static_cast<unsigned long>(Z_DEFLATED)) << after[i].name;
    EXPECT_EQ(after[i].flag & kUtf8Name, kUtf8Name) << after[i].name;
  }
  const ZipReader zip(book, "Book1.xlsx");
  EXPECT_EQ(zip.read("xl/charts/chart1.xml"), chart);
  EXPECT_EQ(zip.read(added_name), added);
  for (const std::size_t i : {0u, 1u, 3u})
    EXPECT_EQ(zip.read(parts[i].name), parts[i].content) << parts[i].name;
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"Book1.xlsx"}) << "no scratch file is left";
}

TEST_F(XlsxZip, EntriesAreFoundWithoutRegardToCase) {
  const ZipReader zip(book, "Book1.xlsx");
  const std::string workbook = parts[3].content;
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"xl/workbook.xml", workbook},      {"XL/WORKBOOK.XML", workbook},
      {"Xl/WorkBook.Xml", workbook},      {"[content_types].XML", parts[0].content},
      {"xl/workbook.xm", std::nullopt},   {"xl/", std::nullopt},
      {"xl/workbook.xml ", std::nullopt},
  };
  for (const auto& [name, content] : cases) EXPECT_EQ(zip.read(name), content) << name;
}

TEST_F(XlsxZip, ADamagedEntryReadsAsNothingAndTheOthersStillRead) {
  // One byte of the entry's data flipped, where it is stored as it is and where it is deflated: the
  // checksum of what comes out no longer matches the one the archive holds.
  for (const std::size_t damaged : {1u, 3u}) {
    SCOPED_TRACE(parts[damaged].name);
    write_zip(book, parts);
    const auto stored = stored_entries(book)[damaged];
    std::string bytes = file_bytes(book);
    bytes[stored.data_at + stored.data.size() / 2] ^= 0x20;
    put_bytes(book, bytes);

    const ZipReader zip(book, "Book1.xlsx");
    EXPECT_EQ(zip.read(parts[damaged].name), std::nullopt);
    EXPECT_EQ(zip.read(parts[2].name), parts[2].content);
  }
}

TEST_F(XlsxZip, AFileThatIsNoZipIsNoWorkbookAndIsLeftAsItWas) {
  const std::string whole = file_bytes(book);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty", ""},
      {"text", "Hole,From,To,Au\nBH1,0,1,2.5\n"},
      {"a local header and nothing else", std::string("PK\3\4", 4) + std::string(26, '\0')},
      {"cut short before its directory", whole.substr(0, whole.size() / 2)},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    put_bytes(book, bytes);
    try {
      ZipReader zip(book, "Book1.xlsx");
      ADD_FAILURE() << "opened";
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), 1004);
      EXPECT_EQ(e.description(), "The file 'Book1.xlsx' is not a workbook");
    }
    EXPECT_FALSE(replace_entries(book, {{"xl/charts/chart1.xml", "<c:chartSpace/>"}}));
    EXPECT_EQ(file_bytes(book), bytes);
    EXPECT_EQ(names_in(folder), std::vector<std::string>{"Book1.xlsx"});
  }
}

TEST_F(XlsxZip, AReplaceCutShortByAFullDiskLeavesTheWorkbookWhole) {
  const std::string whole = file_bytes(book);
  ASSERT_LT(whole.size(), 16u * 1024);
  {
    // Room for the old workbook, not for the new one: 64 KiB of bytes that do not deflate.
    const testing_support::SmallDisk disk(16 * 1024);
    EXPECT_FALSE(replace_entries(book, {{"xl/media/image1.png", random_bytes(64 * 1024)}}));
  }
  EXPECT_EQ(file_bytes(book), whole);
  EXPECT_EQ(names_in(folder), std::vector<std::string>{"Book1.xlsx"}) << "no scratch file is left";
}

}  // namespace
