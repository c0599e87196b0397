#include "platform/datamine/table.h"

#include <gtest/gtest.h>

#include <iterator>

#include "support/temp_drives.h"

namespace platform::dm {
namespace {

TEST(DatamineTable, WritesAndReadsBackFieldsAndValues) {
  testing_support::TempDrives drives;
  Table table;
  const auto bhid = table.add_field({"bhid", FieldType::Alpha, 8});
  const auto au = table.add_field({"AU", FieldType::Numeric, 0});
  for (int i = 0; i < 3; ++i) table.add_row();
  table.set_text(bhid, 0, "DH1");
  table.set_text(bhid, 1, "DH2 trailing   ");
  table.set_number(au, 0, 1.25);
  table.set_number(au, 2, -3);

  const auto path = base::resolve("C:\\x.dm");
  write_table_file(path, table);
  const auto back = read_table_file(path);

  ASSERT_EQ(back.field_count(), 2u);
  EXPECT_EQ(back.field(0).name, "BHID");
  EXPECT_EQ(back.field(0).width, 8);
  ASSERT_EQ(back.rows(), 3u);
  EXPECT_EQ(back.text(0, 1), "DH2 trai");  // cut to the field's width
  EXPECT_EQ(back.text(0, 2), "");
  EXPECT_EQ(back.number(1, 0), 1.25);
  EXPECT_TRUE(is_absent(back.number(1, 1)));  // a new record's number is absent
  EXPECT_EQ(back.number(1, 2), -3);
  // Nothing but the file is left: no scratch file, no lock file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST(DatamineTable, RefusesAFileOfAnotherFormatOrCutShort) {
  testing_support::TempDrives drives;
  drives.write("C:\\text.dm", "not a table");
  EXPECT_THROW(read_table_file(base::resolve("C:\\text.dm")), std::runtime_error);

  Table table;
  table.add_field({"X", FieldType::Numeric, 0});
  table.resize(10);
  write_table_file(base::resolve("C:\\cut.dm"), table);
  const auto whole = drives.read("C:\\cut.dm");
  drives.write("C:\\cut.dm", whole.substr(0, whole.size() - 4));
  EXPECT_THROW(read_table_file(base::resolve("C:\\cut.dm")), std::runtime_error);
  auto huge = whole;
  huge[19] = '\x7f';  // the top byte of the record count
  drives.write("C:\\cut.dm", huge);
  EXPECT_THROW(read_table_file(base::resolve("C:\\cut.dm")), std::runtime_error);
}

// A table sized for values written next leaves only the fields listed to the caller: the others
// still take their defaults, also after the table shrank and grew again.
TEST(DatamineTable, SizedForOverwriteGivesTheFieldsNotListedTheirDefaults) {
  Table table;
  table.add_field({"AU", FieldType::Numeric, 0});
  Field zone{"ZONE", FieldType::Alpha, 4};
  zone.default_text = "W";
  table.add_field(zone);
  Field density{"DENSITY", FieldType::Numeric, 0};
  density.default_number = 2.7;
  table.add_field(density);
  for (const std::size_t rows : {3u, 1u, 4u}) {
    table.resize_for_overwrite(rows, {0});
    ASSERT_EQ(table.rows(), rows);
    ASSERT_EQ(table.numbers(0).size(), rows);
    for (std::size_t r = 0; r < rows; ++r) {
      EXPECT_EQ(table.padded_text(1, r), "W   ") << rows << " records, record " << r;
      EXPECT_EQ(table.number(2, r), 2.7) << rows << " records, record " << r;
    }
  }
}

TEST(DatamineTable, FormatsNumbersInTheirShortestForm) {
  const std::pair<double, const char*> cases[] = {
      {12, "12"},         {0.5, "0.5"},        {-0.25, "-0.25"},    {2712345.67, "2712345.67"},
      {0.1 + 0.2, "0.3"}, {1.5e-7, "1.5E-07"}, {kAbsent, "-1E+30"}, {-0.0, "0"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(format_number(value), text) << value;
}

}  // namespace
}  // namespace platform::dm
