// The site import's row tests and the text of values in its CSV files and log.
#include "sitesuite/menu_import/site_row_tests.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sitesuite/menu_import/site_extraction.h"

namespace {

// The test of a column of a table, found by field name.
const ExtractColumn& column(const std::vector<SiteTable>& tables, const char* table, const char* field) {
  for (const SiteTable& t : tables)
    if (std::string(t.table) == table)
      for (const ExtractColumn& c : t.columns)
        if (std::string(c.field) == field) return c;
  throw std::logic_error(std::string("no column ") + field);
}

struct RowTestCase {
  const char* table;
  const char* field;
  FieldValue value;
  std::optional<std::string> line;  // the log line, when one is written
};

class ValueTests : public ::testing::TestWithParam<RowTestCase> {};

TEST_P(ValueTests, LogOnlyWhatIsWrong) {
  const RowTestCase& c = GetParam();
  const bool drill_holes = std::string(c.table).starts_with("DH");
  const ExtractColumn& col =
      column(drill_holes ? drill_hole_tables() : blast_hole_tables(), c.table, c.field);
  FieldValue value = c.value;
  if (col.reversed && value) value = value->front() == '-' ? value->substr(1) : "-" + *value;
  EXPECT_EQ(failed_test_line(col.test, "BH0000001", value, col.kind), c.line);
}

const char* kHole = "Borehole BH0000001";
std::string logged(const char* text) {
  return std::string(kHole) + text;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, ValueTests,
    ::testing::Values(
        // A limit fires below it, not at it, and never on -1 (no assay) or an empty value.
        RowTestCase{"ASSAY", "AUTOT", "0.0025", std::nullopt},
        RowTestCase{"ASSAY", "AUTOT", "0.0024", logged(" - Incorrect AUTOT value. ( .0024)")},
        RowTestCase{"ASSAY", "AUTOT", "-1", std::nullopt},
        RowTestCase{"ASSAY", "AUTOT", "0", logged(" - Incorrect AUTOT value. ( 0)")},
        RowTestCase{"ASSAY", "AUTOT", std::nullopt, std::nullopt},
        RowTestCase{"ASSAY", "AUCN", "0.025", std::nullopt},
        RowTestCase{"ASSAY", "AUCN", "0.0249", logged(" - Incorrect AUCN value. ( .0249)")},
        RowTestCase{"ASSAY", "CUTOT", "0.0005", std::nullopt},
        RowTestCase{"ASSAY", "CUTOT", "0.0004", logged(" - Incorrect CUTOT value. ( .0004)")},
        RowTestCase{"ASSAY", "CUCN", "0.0004", logged(" - Incorrect CUCN value. ( .0004)")},
        RowTestCase{"ASSAY", "CUAS", "0.0005", std::nullopt},
        RowTestCase{"ASSAY", "CUAS", "0.0004", logged(" - Incorrect CUAS value. ( .0004)")},
        RowTestCase{"ASSAY", "FETOT", "0.005", std::nullopt},
        RowTestCase{"ASSAY", "FETOT", "0.0049", logged(" - Incorrect FETOT value. ( .0049)")},
        RowTestCase{"ASSAY", "STOT", "0.0049", logged(" - Incorrect STOT value. ( .0049)")},
        RowTestCase{"DH Assay", "AuTotal_ppm", "0.0024", logged(" - Incorrect AUTOT value. ( .0024)")},
        RowTestCase{"DH Assay", "STotal_pct", "0.005", std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    Ranges, ValueTests,
    ::testing::Values(RowTestCase{"ASSAY", "PH", "1", std::nullopt},
                      RowTestCase{"ASSAY", "PH", "14", std::nullopt},
                      RowTestCase{"ASSAY", "PH", "0.5", logged(" - Incorrect PH value. ( .5)")},
                      RowTestCase{"ASSAY", "PH", "14.5", logged(" - Incorrect PH value. ( 14.5)")},
                      RowTestCase{"ASSAY", "PH", "-1", std::nullopt},
                      RowTestCase{"SURVEY", "AT", "-0.1", logged(" Incorrect AT value (-.1)")},
                      RowTestCase{"SURVEY", "BRG", "360", std::nullopt},
                      RowTestCase{"SURVEY", "BRG", "361", logged(" Incorrect BRG value ( 361)")},
                      RowTestCase{"SURVEY", "DIP", "90", std::nullopt},
                      RowTestCase{"SURVEY", "DIP", "91", logged(" Incorrect DIP value ( 91)")},
                      // The drill-hole dip is negative downwards: reversed before it is tested.
                      RowTestCase{"DH Survey", "Dip", "-60", std::nullopt},
                      RowTestCase{"DH Survey", "Dip", "10", logged(" Incorrect DIP value (-10)")}));

INSTANTIATE_TEST_SUITE_P(Codes, ValueTests,
                         ::testing::Values(RowTestCase{"ASSAY", "ASS_USE", "Y", std::nullopt},
                                           RowTestCase{"ASSAY", "ASS_USE", "N", std::nullopt},
                                           RowTestCase{"ASSAY", "ASS_USE", "", std::nullopt},
                                           RowTestCase{"ASSAY", "ASS_USE", "y",
                                                       logged(" - Incorrect value for field ASS_USE (y)")},
                                           RowTestCase{"DH Assay", "ASS_USE", "X",
                                                       logged(" - Incorrect value for field ASS_USE (X)")}));

TEST(CollarTests, NameSubdrillAndStatus) {
  EXPECT_EQ(collar_id_line("BH0000001"), std::nullopt);
  EXPECT_EQ(collar_id_line("BH000001"), "Borehole BH000001 has an incorrect ID");
  EXPECT_EQ(collar_id_line("BH00000001"), "Borehole BH00000001 has an incorrect ID");
  // The pattern design's own holes: bench 3960, project 001, holes 001 and 1234.
  EXPECT_EQ(collar_id_line("3960001001"), std::nullopt);
  EXPECT_EQ(collar_id_line("39600011234"), std::nullopt);
  EXPECT_EQ(collar_id_line("39600010"), "Borehole 39600010 has an incorrect ID");
  EXPECT_EQ(collar_id_line("3960-01001"), "Borehole 3960-01001 has an incorrect ID");
  EXPECT_EQ(subdrill_line("H", "-1"), std::nullopt);
  EXPECT_EQ(subdrill_line("H", "0.5"), std::nullopt);
  EXPECT_EQ(subdrill_line("H", "0"), "Borehole H - Subdrill Length Is incorrect. ( 0)");
  EXPECT_EQ(subdrill_line("H", "-0.5"), "Borehole H - Subdrill Length Is incorrect. (-.5)");
  EXPECT_EQ(status_line("H", "P"), "Borehole H status is planned");
  EXPECT_EQ(status_line("H", std::nullopt), "Borehole H status is missing or incorrect. (Null)");
  EXPECT_EQ(status_line("H", "A"), std::nullopt);
}

TEST(CsvValues, NumbersTextsAndEmptyFields) {
  EXPECT_EQ(csv_value("25.5", ColumnKind::Number), " 25.5");
  EXPECT_EQ(csv_value("-1", ColumnKind::Number), "-1");
  EXPECT_EQ(csv_value(std::nullopt, ColumnKind::Number), "") << "an empty number loads as absent";
  EXPECT_EQ(csv_value(std::nullopt, ColumnKind::Text), "Null");
  EXPECT_EQ(csv_value("LAB 1", ColumnKind::Text), "LAB 1");
  EXPECT_EQ(csv_value("A,B", ColumnKind::Text), "\"A,B\"") << "a comma in a text would shift the columns";
  EXPECT_EQ(csv_value("6\" core", ColumnKind::Text), "\"6\"\" core\"");
}

}  // namespace
