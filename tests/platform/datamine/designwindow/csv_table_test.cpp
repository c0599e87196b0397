// A comma-separated file read to be looked at as a table: a record per line, the columns named as a
// spreadsheet names them, blocks of different widths kept as they stand.
#include "platform/datamine/designwindow/csv_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../dm_fixture.h"
#include "platform/datamine/designwindow/table_browser.h"

namespace {

TEST(CsvTable, ColumnsAreNamedAsASpreadsheetNamesThem) {
  const std::pair<std::size_t, const char*> cases[] = {{0, "A"},   {25, "Z"},   {26, "AA"},
                                                       {27, "AB"}, {701, "ZZ"}, {702, "AAA"}};
  for (const auto& [index, name] : cases) EXPECT_EQ(platform::dm::spreadsheet_column_name(index), name);
}

TEST(CsvTable, EveryLineIsARecordAndShortLinesLeaveTheirLastFieldsBlank) {
  dm_testing::DatamineProject project;
  // Two blocks as res_log.csv holds them: an empty line, a title, a header, the rows.
  std::ofstream(base::resolve("res_log.csv"), std::ios::binary)
      << "\r\nA1_finmod_p,perimeter\r\nmodel,file,date,comment,field,cut-off,tonnes,grade\r\n"
         "A1_finmod_p,A1_finmod_p,12-15-2026,,AU,0, 1376352, 1.7\r\n";
  const platform::dm::TableBrowser table(platform::dm::read_csv_table(base::resolve("res_log.csv")));
  ASSERT_EQ(table.fields(), 8u);
  ASSERT_EQ(table.rows(), 4u);
  EXPECT_EQ(table.table().field(0).name, "A");
  EXPECT_EQ(table.table().field(7).name, "H");
  const std::vector<std::string> second = {"A1_finmod_p", "perimeter", "", "", "", "", "", ""};
  for (std::size_t f = 0; f < 8; ++f) {
    EXPECT_EQ(table.value(0, f), "") << f;
    EXPECT_EQ(table.value(1, f), second[f]) << f;
  }
  EXPECT_EQ(table.value(2, 7), "grade");
  EXPECT_EQ(table.value(3, 6), "1376352");  // blanks around an item dropped
  EXPECT_EQ(table.value(3, 3), "");
}

TEST(CsvTable, CsvNamesInAnyCase) {
  EXPECT_TRUE(platform::dm::is_csv_name("C:\\proj\\res_log.csv"));
  EXPECT_TRUE(platform::dm::is_csv_name("WHITTLE_LOG.CSV"));
  EXPECT_FALSE(platform::dm::is_csv_name("A1_finmod_p.dm"));
  EXPECT_FALSE(platform::dm::is_csv_name("csv"));
}

TEST(CsvTable, AFileThatCannotBeReadIsNamed) {
  dm_testing::DatamineProject project;
  try {
    platform::dm::read_csv_table(base::resolve("missing.csv"));
    ADD_FAILURE() << "read";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "missing.csv cannot be read");
  }
}

}  // namespace
