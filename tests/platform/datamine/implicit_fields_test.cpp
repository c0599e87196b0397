// Implicit fields: one value for the whole file, stored once and seen in every record; the blocked
// format before them still read; a writer given differing values makes such a field explicit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/drives.h"
#include "command_checks.h"
#include "dm_fixture.h"
#include "platform/datamine/table_file.h"

namespace {

using dm_testing::DatamineProject;
using platform::dm::Field;
using platform::dm::FieldType;
using platform::dm::Table;

Field implicit_number(const std::string& name, double value) {
  Field field{name, FieldType::Numeric, 0};
  field.implicit = true;
  field.default_number = value;
  return field;
}

// A block-model prototype: the origin, cell size and counts held once for the file.
Table prototype() {
  Table table;
  table.add_field({"XC", FieldType::Numeric, 0});
  for (const auto& [name, value] : {std::pair<const char*, double>{"XMORIG", 1000},
                                    {"YMORIG", 2000},
                                    {"ZMORIG", 300},
                                    {"XINC", 10},
                                    {"YINC", 10},
                                    {"ZINC", 5},
                                    {"NX", 4},
                                    {"NY", 3},
                                    {"NZ", 2}})
    table.add_field(implicit_number(name, value));
  return table;
}

// The prototype with two cells, at XC 1005 and 1035, as MODEL.
void write_model() {
  auto table = prototype();
  for (double xc : {1005.0, 1035.0}) table.set_number(0, table.add_row(), xc);
  platform::dm::write_table_file(base::resolve("MODEL.dm"), table);
}

TEST(ImplicitFields, APrototypeWithoutRecordsKeepsItsValuesThroughCopyAndExtra) {
  DatamineProject project;
  platform::dm::write_table_file(base::resolve("PROTO.dm"), prototype());
  project.run("copy &IN=proto &OUT=copied");
  project.run("extra &IN=copied &OUT=extended 'XIND=INT((XC-XMORIG)/10)+1' 'GO'");
  for (const char* name : {"copied", "extended"}) {
    SCOPED_TRACE(name);
    const auto table = project.read_table(name);
    EXPECT_EQ(table.rows(), 0u);
    const std::pair<const char*, double> kept[] = {{"XMORIG", 1000}, {"YMORIG", 2000}, {"ZMORIG", 300},
                                                   {"XINC", 10},     {"YINC", 10},     {"ZINC", 5},
                                                   {"NX", 4},        {"NY", 3},        {"NZ", 2}};
    for (const auto& [field, value] : kept) {
      const int f = table.find(field);
      ASSERT_GE(f, 0) << field;
      EXPECT_TRUE(table.field(static_cast<std::size_t>(f)).implicit) << field;
      EXPECT_EQ(table.field(static_cast<std::size_t>(f)).default_number, value) << field;
    }
  }
}

TEST(ImplicitFields, EveryRecordSeesTheValueAndExtraReadsIt) {
  DatamineProject project;
  write_model();
  // XIND = INT((XC - 1000) / 10) + 1: 1005 -> INT(0.5) + 1 = 1; 1035 -> INT(3.5) + 1 = 4.
  project.run("extra &IN=model &OUT=indexed 'XIND=INT((XC-XMORIG)/10)+1' 'GO'");
  EXPECT_EQ(project.column("indexed", "XIND"), (std::vector<std::string>{"1", "4"}));
  EXPECT_EQ(project.column("indexed", "NX"), (std::vector<std::string>{"4", "4"}));
  const auto file = project.read_text("MODEL.dm");
  EXPECT_EQ(file.substr(0, 8), "OXVDM004");
}

TEST(ImplicitFields, AssigningDifferingValuesMakesTheFieldExplicit) {
  DatamineProject project;
  write_model();
  project.run("extra &IN=model &OUT=moved 'XMORIG=XC-5' 'GO'");
  const auto moved = project.read_table("moved");
  EXPECT_FALSE(moved.field(static_cast<std::size_t>(moved.find("XMORIG"))).implicit);
  EXPECT_EQ(project.column("moved", "XMORIG"), (std::vector<std::string>{"1000", "1030"}));
  EXPECT_TRUE(moved.field(static_cast<std::size_t>(moved.find("YMORIG"))).implicit);
}

// Records of a 65,535-character text and two numbers (65,551 bytes) are written in blocks of 63
// (4 MiB = 4,194,304 bytes / 65,551 = 63.98). The writer gets 200 records whose implicit field
// changes at record `change`: inside the first block (10), or after two blocks are written (150).
TEST(ImplicitFields, TheWriterKeepsEveryRecordWhenAnImplicitFieldChanges) {
  DatamineProject project;
  for (const std::size_t change : {std::size_t{10}, std::size_t{150}}) {
    SCOPED_TRACE(change);
    Table chunk;
    chunk.add_field({"T", FieldType::Alpha, 65535});
    chunk.add_field(implicit_number("ZONE", 7));
    chunk.add_field({"N", FieldType::Numeric, 0});
    chunk.resize(200);
    for (std::size_t r = 0; r < 200; ++r) {
      chunk.set_text(0, r, "row" + std::to_string(r));
      chunk.set_number(2, r, static_cast<double>(r));
      if (r >= change) chunk.set_number(1, r, 8);
    }
    platform::dm::TableFileWriter out(base::resolve("OUT.dm"), chunk.fields());
    for (std::size_t first = 0; first < 200; first += 50) out.append(chunk, first, 50);
    out.commit();
    const auto back = project.read_table("OUT");
    ASSERT_EQ(back.rows(), 200u);
    EXPECT_FALSE(back.field(1).implicit);
    for (const std::size_t r : {std::size_t{0}, change - 1, change, std::size_t{199}}) {
      EXPECT_EQ(back.text(0, r), "row" + std::to_string(r));
      EXPECT_EQ(back.number(1, r), r < change ? 7 : 8);
      EXPECT_EQ(back.number(2, r), static_cast<double>(r));
    }
  }
}

// 160 records of an implicit ZONE (0, absent or no number) and N = the record's number; record
// `at` gets `value` in ZONE. The writer gets them as one span and as lists of records: runs of
// them, and every other record, whose checks and copies take their own paths (a block of 32
// records at a time, or one by one). The field stays implicit only while every record written
// holds its value (-0 is 0; every absent value is absent; no number is not even itself).
TEST(ImplicitFields, AFieldStaysImplicitOnlyWhileEveryRecordWrittenHoldsItsValue) {
  DatamineProject project;
  const double absent = platform::dm::kAbsent;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr std::size_t kRecords = 160;
  struct Case {
    double own;
    std::size_t at;
    double value;
    bool implicit;
  } const cases[] = {
      {0, 0, 0, true},           {0, 5, -0.0, true},
      {0, 70, -0.0, true},       {0, 0, 1, false},
      {0, 7, 1, false},          {0, 8, 1, false},
      {0, 63, 1, false},         {0, 64, 1, false},
      {0, 100, 1e-300, false},   {0, 149, 1, false},
      {absent, 12, -2e30, true}, {absent, 90, -2e30, true},
      {absent, 12, 0, false},    {absent, 159, absent, true},
      {0, 12, absent, false},    {nan, 70, nan, false},
  };
  std::vector<std::size_t> all, runs, every_other;
  for (std::size_t r = 0; r < kRecords; ++r) {
    all.push_back(r);
    if (r % 40 < 32) runs.push_back(r);  // runs of 32
    if (r % 2 == 0) every_other.push_back(r);
  }
  const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
  for (const auto& c : cases) {
    Table chunk;
    chunk.add_field(implicit_number("ZONE", c.own));
    chunk.add_field({"N", FieldType::Numeric, 0});
    chunk.resize(kRecords);
    for (std::size_t r = 0; r < kRecords; ++r) chunk.set_number(1, r, static_cast<double>(r));
    chunk.set_number(0, c.at, c.value);
    for (const auto* rows : {&all, &runs, &every_other}) {
      SCOPED_TRACE(testing::Message() << "own " << c.own << ", record " << c.at << " holds " << c.value
                                      << ", " << rows->size() << " records listed");
      platform::dm::TableFileWriter out(base::resolve("OUT.dm"), chunk.fields());
      if (rows == &all)
        out.append(chunk, 0, kRecords);
      else
        out.append(chunk, *rows);
      out.commit();
      const bool written = std::find(rows->begin(), rows->end(), c.at) != rows->end();
      const auto back = project.read_table("OUT");
      ASSERT_EQ(back.rows(), rows->size());
      EXPECT_EQ(back.field(0).implicit, c.implicit || (!written && !std::isnan(c.own)));
      for (std::size_t i = 0; i < rows->size(); ++i) {
        EXPECT_EQ(back.number(1, i), static_cast<double>((*rows)[i]));
        if (!back.field(0).implicit) {
          EXPECT_EQ(bits(back.number(0, i)), bits(chunk.number(0, (*rows)[i])));
        }
      }
    }
  }
}

}  // namespace
