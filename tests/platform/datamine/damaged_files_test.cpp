// Datamine files damaged on disk: each refused with the file's name, the check that failed and
// where, and a command given one writes nothing. Files of the current format carry checksums;
// files of the earlier formats are checked for their size and their field definitions.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "command_checks.h"
#include "dm_fixture.h"
#include "file_bytes.h"
#include "platform/datamine/table_file.h"

namespace {

using dm_testing::bytes_of;
using dm_testing::DatamineProject;
using dm_testing::field_definition;
using dm_testing::field_definition_with_default;
using dm_testing::values_of;
using platform::dm::FieldType;
using platform::dm::Table;

using Damage = std::function<void(std::string&)>;

struct DamageCase {
  const char* what;
  Damage damage;
  std::string reason;  // after "file BAD.dm is damaged: "
};

std::set<std::string> files_in_project() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(base::resolve("C:\\proj")))
    names.insert(entry.path().filename().string());
  return names;
}

// BAD.dm made of `bytes`, then a copy with a selection and a sortx over it (the two commands that
// once copied through a null pointer): each refused with the reason, OUT.dm as it was, no file
// added.
void expect_refused_everywhere(const DatamineProject& project, const std::string& bytes,
                               const std::string& reason) {
  dm_testing::write_text("BAD.dm", bytes);
  project.write_table("OUT", {"KEPT"}, {{"7"}});
  const auto out_before = project.read_text("OUT.dm");
  const auto files_before = files_in_project();
  for (const char* command : {"copy &IN=bad &OUT=out {RECORDNO<2}", "sortx &IN=bad &OUT=out *KEY1=FROM"}) {
    SCOPED_TRACE(command);
    dm_testing::expect_rejected(project, command, "file BAD.dm is damaged: " + reason);
    EXPECT_EQ(project.read_text("OUT.dm"), out_before);
    auto files_after = files_in_project();
    files_after.erase("dmjournal.txt");
    auto expected = files_before;
    expected.erase("dmjournal.txt");
    EXPECT_EQ(files_after, expected);
  }
}

// The sample file of these tests: BHID:A4, FROM and AU, two records ("H1", 0, 1.5 and "H2", 1, 2.5).
void write_sample(const DatamineProject& project) {
  project.write_table("SAMPLE", {"BHID:A4", "FROM", "AU"}, {{"H1", "0", "1.5"}, {"H2", "1", "2.5"}});
}

// The sample as the current format lays it out:
//   header   magic 8, field count 4, record count 8 (at 12), records per block 4             24
//            BHID: type 1, flags 1, width 2, name length 2, name 4, default 4 blanks (24-37)  14
//            FROM: 1 + 1 + 2 + 2 + 4 + default 8 (38-55)                                      18
//            AU:   type at 56, flags at 57, width 2, name length 2, "AU" at 62, default 8     16
//            checksum of bytes 0-71 (72-75)                                                    4   = 76
//   block    BHID 2 x 4 (76-83) + checksum 4, FROM 2 x 8 (88-103) + checksum 4,
//            AU 2 x 8 (108-123) + checksum (124-127)                                           52  = 128
TEST(DamagedFiles, TheCurrentFormatRefusesAnyChangedByte) {
  DatamineProject project;
  write_sample(project);
  const auto sample = project.read_text("SAMPLE.dm");
  ASSERT_EQ(sample.size(), 128u);
  const DamageCase cases[] = {
      {"a byte added", [](std::string& s) { s += 'x'; }, "it is 129 bytes long where its header implies 128"},
      {"the last byte cut", [](std::string& s) { s.pop_back(); },
       "it is 127 bytes long where its header implies 128"},
      {"the record count 2 -> 1", [](std::string& s) { s[12] = 1; },
       "its header does not match its checksum"},
      {"AU made implicit by its flag", [](std::string& s) { s[57] = 1; },
       "its header does not match its checksum"},
      {"AU renamed @U", [](std::string& s) { s[62] = '@'; }, "its header does not match its checksum"},
      {"a bit of the header's checksum", [](std::string& s) { s[72] ^= 1; },
       "its header does not match its checksum"},
      {"a bit of FROM's first value", [](std::string& s) { s[90] ^= 4; },
       "the values of field FROM in records 1 to 2 do not match their checksum"},
      {"a letter of BHID's second value", [](std::string& s) { s[80] = 'X'; },
       "the values of field BHID in records 1 to 2 do not match their checksum"},
      {"a bit of AU's checksum", [](std::string& s) { s[124] ^= 1; },
       "the values of field AU in records 1 to 2 do not match their checksum"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = sample;
    c.damage(bytes);
    expect_refused_everywhere(project, bytes, c.reason);
  }
  // The file undamaged is read as it was written.
  project.run("sortx &IN=sample &OUT=out *KEY1=AU @ORDER=2");
  EXPECT_EQ(project.column("out", "BHID"), (std::vector<std::string>{"H2", "H1"}));
}

// Single-byte changes of the sample anywhere in it (each bit flipped alone, and all eight at once):
// the file is refused, with its name and the reason, or (were a change to leave the meaning whole)
// read to the very same fields and values. A CRC-32C finds every change of up to 32 bits in the
// bytes it covers and the size check the rest, so none slips through as different content; a
// changed mark at the start is "not a Datamine file" at all.
TEST(DamagedFiles, EverySingleByteChangeOfTheCurrentFormatIsRefusedOrReadTheSame) {
  DatamineProject project;
  write_sample(project);
  const auto sample = project.read_text("SAMPLE.dm");
  const auto original = project.read_table("SAMPLE");
  const auto path = base::resolve("SWEEP.dm");
  const auto is_refusal = [](const std::string& message) {
    return message.rfind("file SWEEP.dm is damaged: ", 0) == 0 ||
           message == "file SWEEP.dm is not a Datamine file";
  };
  for (std::size_t at = 0; at < sample.size(); ++at) {
    for (const int change : {1, 2, 4, 8, 16, 32, 64, 128, 255}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " ^ " + std::to_string(change));
      auto bytes = sample;
      bytes[at] = static_cast<char>(bytes[at] ^ change);
      dm_testing::write_text("SWEEP.dm", bytes);
      try {
        const auto table = platform::dm::read_table_file(path);
        EXPECT_EQ(table.fields(), original.fields());
        EXPECT_EQ(values_of(table), values_of(original));
      } catch (const std::runtime_error& e) {
        EXPECT_TRUE(is_refusal(e.what())) << e.what();
      }
    }
  }
}

// The sample in the format before checksums ("OXVDM003"): the same header without its checksum
// (72 bytes), then BHID 2 x 4, FROM 2 x 8, AU 2 x 8 = 40 bytes of records: 112 bytes. Changed
// values cannot be told from others there; a changed header is found when it makes the size wrong
// or a definition impossible.
std::string sample_of_version_3(char au_flags = 0) {
  return std::string("OXVDM003") + bytes_of<std::uint32_t>(3) + bytes_of<std::uint64_t>(2) +
         bytes_of<std::uint32_t>(65536) + field_definition_with_default('A', 0, 4, "BHID") +
         field_definition_with_default('N', 0, 0, "FROM") +
         field_definition_with_default('N', au_flags, 0, "AU") + "H1  H2  " + bytes_of(0.0) + bytes_of(1.0) +
         bytes_of(1.5) + bytes_of(2.5);
}

TEST(DamagedFiles, TheFormatBeforeChecksumsRefusesAChangedSizeOrDefinition) {
  DatamineProject project;
  ASSERT_EQ(sample_of_version_3().size(), 112u);
  dm_testing::write_text("OLD.dm", sample_of_version_3());
  EXPECT_EQ(project.column("old", "AU"), (std::vector<std::string>{"1.5", "2.5"}));
  const DamageCase cases[] = {
      // One record is 4 + 8 + 8 = 20 bytes: 72 + 20 = 92.
      {"the record count 2 -> 1", [](std::string& s) { s[12] = 1; },
       "it is 112 bytes long where its header implies 92"},
      {"the record count 2 -> 3", [](std::string& s) { s[12] = 3; },
       "it claims 3 records, more than its 112 bytes hold"},
      // Two fields: a header of 24 + 14 + 18 = 56 bytes and records of 4 + 8 = 12: 56 + 24 = 80.
      {"the field count 3 -> 2", [](std::string& s) { s[8] = 2; },
       "it is 112 bytes long where its header implies 80"},
      // A fourth definition read from the records, whose first byte is the "H" of "H1".
      {"the field count 3 -> 4", [](std::string& s) { s[8] = 4; }, "field 4 has no type"},
      // AU implicit: records of 12 bytes, 72 + 2 x 12 = 96.
      {"AU made implicit by its flag", [](std::string& s) { s[57] = 1; },
       "it is 112 bytes long where its header implies 96"},
      {"a flag no field has", [](std::string& s) { s[57] = 4; }, "field 3 (AU) has unknown flags (4)"},
      {"AU renamed @U", [](std::string& s) { s[62] = '@'; },
       "field 3 has the name \"@U\", which no field can have: it starts with \"@\""},
      {"AU renamed Au", [](std::string& s) { s[63] = 'u'; },
       "field 3 has the name \"Au\", which no field can have: it holds the lower-case letter \"u\""},
      {"AU renamed A and a NUL", [](std::string& s) { s[63] = '\0'; },
       "field 3 has the name \"A\\x00\", which no field can have: it holds the byte 0x00"},
      {"FROM renamed BHID", [](std::string& s) { s.replace(44, 4, "BHID"); },
       "field 2 (BHID) has the name of field 1"},
      {"FROM given a width", [](std::string& s) { s[40] = 1; },
       "field 2 (FROM) is numeric but has a width of 1"},
      {"BHID of no type", [](std::string& s) { s[24] = 'B'; }, "field 1 has no type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto bytes = sample_of_version_3();
    c.damage(bytes);
    expect_refused_everywhere(project, bytes, c.reason);
  }
}

// The earliest format ("OXVDM001"): magic 8, field count 4, record count 8, then per field type,
// width, name length and name; all records one block. Fields no writer made are refused at once.
TEST(DamagedFiles, TheEarliestFormatRefusesImpossibleFields) {
  DatamineProject project;
  const auto earliest = [](const std::string& definitions, const std::string& records) {
    return std::string("OXVDM001") + bytes_of<std::uint32_t>(2) + bytes_of<std::uint64_t>(2) + definitions +
           records;
  };
  const std::string two_numbers = bytes_of(0.0) + bytes_of(1.0);
  const DamageCase cases[] = {
      {"a text field of width 0",
       [&](std::string& s) {
         s = earliest(field_definition('N', 0, "FROM") + field_definition('A', 0, "T"), two_numbers);
       },
       "field 2 (T) is a text field of width 0"},
      {"a field without a name",
       [&](std::string& s) {
         s = earliest(field_definition('N', 0, "") + field_definition('A', 2, "T"), two_numbers + "abcd");
       },
       "field 1 has no name"},
      // Header 8 + 4 + 8 + (1 + 2 + 2 + 4) + (1 + 2 + 2 + 1) = 35; records 2 x (8 + 1) = 18: 53 bytes
      // where the file holds 2 x (8 + 2) = 20 after its header, 55 in all.
      {"a width changed 2 -> 1",
       [&](std::string& s) {
         s = earliest(field_definition('N', 0, "FROM") + field_definition('A', 1, "T"), two_numbers + "abcd");
       },
       "it is 55 bytes long where its header implies 53"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes;
    c.damage(bytes);
    expect_refused_everywhere(project, bytes, c.reason);
  }
}

// 70,000 records of N (1, 2, ...) and AU: blocks of 65,536 records (4 MiB / 16 bytes = 262,144, at
// most 65,536), the second holding records 65,537 to 70,000. One bit of N's values in the second
// block changed: header 24 + N (1 + 1 + 2 + 2 + 1 + 8) + AU (1 + 1 + 2 + 2 + 2 + 8) = 55, its
// checksum 4, the first block 2 x (65,536 x 8 + 4) = 1,048,584; N's values of the second block
// start at 1,048,643.
TEST(DamagedFiles, DamageInALaterBlockIsFoundBeforeAnythingIsWritten) {
  DatamineProject project;
  Table table({{"N", FieldType::Numeric, 0}, {"AU", FieldType::Numeric, 0}});
  table.resize(70000);
  for (std::size_t r = 0; r < table.rows(); ++r) {
    table.set_number(0, r, static_cast<double>(r + 1));
    table.set_number(1, r, 0.5);
  }
  platform::dm::write_table_file(base::resolve("BIG.dm"), table);
  auto bytes = project.read_text("BIG.dm");
  ASSERT_EQ(bytes.size(), 59u + 1048584u + 2 * (4464 * 8 + 4));
  bytes[1048643 + 100] ^= 1;
  dm_testing::write_text("BIG.dm", bytes);
  const std::string reason =
      "file BIG.dm is damaged: the values of field N in records 65537 to 70000 do not match their checksum";

  dm_testing::expect_rejected(project, "copy &IN=big &OUT=out", reason);
  dm_testing::expect_rejected(project, "sortx &IN=big &OUT=out *KEY1=N @ORDER=2", reason);
  EXPECT_FALSE(project.has_table("out"));
  // A read of part of the damaged block checks the whole block first; the first block reads.
  const platform::dm::TableFileReader reader(base::resolve("BIG.dm"));
  Table part;
  try {
    reader.read(65600, 5, {0}, part);
    ADD_FAILURE() << "the damaged block was read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), reason);
  }
  reader.read(65530, 5, {0}, part);
  EXPECT_EQ(part.number(0, 4), 65535.0);
}

}  // namespace
