// The Surpac DTM import: the fixed-column definition files byte for byte, values that do not fit
// their columns, the commands through the second automation object, a missing string file, and the
// wireframe the stand-in reads from the files.
#include "dataprep/surpac_dtm_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/errors.h"
#include "dataprep/dataprep_fixture.h"
#include "platform/datamine/table.h"
#include "support/demo_files.h"

namespace {

using platform::dm::Table;
using testing_support::field;

// Triangles before any OBJECT line, two OBJECT sections (the second line of each, TRISOLATION, is
// skipped with it) and END lines.
const char* const kDtm =
    "fb1.dtm,13-Dec-26,,ssi_styles:styles.ssi\r\n"
    "0,           0.000,           0.000,           0.000,           0.000,           0.000,           "
    "0.000\r\n"
    "1,1,2,3,0,0,0,\r\n"
    "OBJECT, 7,\r\n"
    "TRISOLATION, 1, neighbours=no,validated=true,closed=no\r\n"
    "2,2,3,4,0,0,0,\r\n"
    "END\r\n"
    "OBJECT, 12,\r\n"
    "TRISOLATION, 1, neighbours=no,validated=true,closed=no\r\n"
    "3, 3, 4, 5, 0, 0, 0,\r\n"
    "END\r\n";

// Points as string number, Y, X, Z; the string-end lines count as points too. A line that ends with
// its Z (no comma after it) is a point like the others and leaves the next line alone.
const char* const kStrings =
    "fb1.str,13-Dec-26,,ssi_styles:styles.ssi\r\n"
    "0,           0.000,           0.000,           0.000,           0.000,           0.000,           "
    "0.000\r\n"
    "1, 2000.000, 1000.000, 1100.000,\r\n"
    "1, 2000.000, 1100.000, 1100.000,\r\n"
    "1, 2100.000, 1100.000, 1110.000,\r\n"
    "1, 2100.000, 1000.000, 1110.000,\r\n"
    "0, 0.000, 0.000, 0.000,\r\n"
    "2, 0.5, -0.25, 7451.200,\r\n"
    "2, -6789.25, 1234.5, 100\r\n"
    "0, 0.000, 0.000, 0.000, END\r\n";

// Field lines: name in columns 1-8, N in 10, 1 in 14, position in 18, default in 29-40, a blank in 41.
const char* const kTriangleFile =
    "IN \r\n"
    "Imported\r\n"
    "       5       5\r\n"
    "PID1     N   1   1          0.000000E+00 \r\n"
    "PID2     N   1   2          0.000000E+00 \r\n"
    "PID3     N   1   3          0.000000E+00 \r\n"
    "TRIANGLE N   1   4          0.000000E+00 \r\n"
    "WFVALUE  N   1   5          0.000000E+31 \r\n"
    // Values start in columns 1, 13, 25, 37, 49, each " v " padded to the next start; the first
    // triangle has no object, so its line runs blank through column 48.
    " 1           2           3           1          \r\n"
    " 2           3           4           2           7 \r\n"
    " 3           4           5           3           12 \r\n";

const char* const kPointFile =
    "IN \r\n"
    "Imported\r\n"
    "       4       4 \r\n"
    "XP       N   1   1          0.000000E+00 \r\n"
    "YP       N   1   2          0.000000E+00 \r\n"
    "ZP       N   1   3          0.000000E+00 \r\n"
    "PID      N   1   4          0.000000E+00 \r\n"
    " 1000        2000        1100        1 \r\n"
    " 1100        2000        1100        2 \r\n"
    " 1100        2100        1110        3 \r\n"
    " 1000        2100        1110        4 \r\n"
    " 0           0           0           5 \r\n"
    "-0.25        0.5         7451.2      6 \r\n"
    // X 1234.5, Y -6789.25, Z 100 as record 7: 39 characters.
    " 1234.5     -6789.25     100         7 \r\n"
    " 0           0           0           8 \r\n";

TEST(SurpacDefinitions, AreWrittenColumnForColumn) {
  EXPECT_EQ(triangle_definitions(kDtm), kTriangleFile);
  EXPECT_EQ(point_definitions(kStrings), kPointFile);
  EXPECT_EQ(fixed_column_record({"1234.5", "-6789.25", "100", "7"}).size(), 39u);
}

TEST(SurpacDefinitions, AValueMustFitItsTwelveColumns) {
  struct Case {
    const char* value;
    bool fits;  // the written form is a blank or minus, the digits and one blank
  } const cases[] = {
      {"1234567.25", true},     // " 1234567.25 ": 12
      {"12345678.25", false},   // 13
      {"-12345678.5", true},    // "-12345678.5 ": 12
      {"-12345678.25", false},  // 13
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    if (c.fits) {
      EXPECT_EQ(fixed_column_record({c.value, "1"}).substr(12), " 1 ");
    } else {
      EXPECT_THROW(fixed_column_record({"1", c.value}), ValueTooWide);
    }
  }
  EXPECT_THROW(point_definitions(std::string("h\r\nh\r\n1, 2, 123456789012, 3\r\n")), ValueTooWide);
  try {
    point_definitions(std::string("h\r\nh\r\n1, 2, x5, 3\r\n"));
    ADD_FAILURE() << "a coordinate that is no number was taken";
  } catch (const base::RuntimeError& error) {
    EXPECT_EQ(error.number(), 13);
  }
}

class SurpacDtmImport : public dataprep_testing::DataprepTest {
 protected:
  const std::string dtm = "C:\\proj\\surpac\\fb1.dtm";
  SurpacDtmImport() { drives.make_dir("C:\\proj\\surpac"); }
};

TEST_F(SurpacDtmImport, HandsBothFilesToThePackageThroughItsCommandObject) {
  drives.write(dtm, kDtm);
  drives.write("C:\\proj\\surpac\\fb1.str", kStrings);
  EXPECT_TRUE(m_import_surpac_dtm_p025(dtm));
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{"inpddf  &OUT=_tmp_tr @PRINT=0 '_tmp_tr.out'", "clear-design-window",
                                      "inpddf  &OUT=_tmp_pt @PRINT=0 '_tmp_pt.out'", "clear-design-window"}));
  for (const auto& call : recorder.calls()) {
    if (call.method == "Command") {
      EXPECT_EQ(call.object, "DMComServer.DMCommandManager");
    }
  }
  EXPECT_EQ(drives.read("C:\\proj\\_tmp_tr.out"), kTriangleFile);
  EXPECT_EQ(drives.read("C:\\proj\\_tmp_pt.out"), kPointFile);
}

TEST_F(SurpacDtmImport, AFailedImportSaysSo) {
  // No string file: the triangles are read, the points are not, and the caller hears of it.
  drives.write(dtm, kDtm);
  EXPECT_FALSE(m_import_surpac_dtm_p025(dtm));
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{"inpddf  &OUT=_tmp_tr @PRINT=0 '_tmp_tr.out'", "clear-design-window"}));
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 291);
  // A point number too wide for its columns: the user is told, nothing goes to the package.
  recorder.clear();
  drives.write(dtm, "h\r\nh\r\n1, 1, 2, 1234567890123\r\n");
  driver.expect_message("The value 1234567890123 of " + dtm +
                        " does not fit the 12 columns of the wireframe layout: the DTM was not imported.");
  EXPECT_FALSE(m_import_surpac_dtm_p025(dtm));
  EXPECT_TRUE(recorder.commands().empty());
}

// The stand-in reads the definition files into the wireframe: triangle 1 without an object takes
// the WFVALUE default 0.000000E+31, which is 0.
TEST_F(SurpacDtmImport, TheStandInReadsTheWireframe) {
  platform::use_standin();
  drives.write(dtm, kDtm);
  drives.write("C:\\proj\\surpac\\fb1.str", kStrings);
  ASSERT_TRUE(m_import_surpac_dtm_p025(dtm));
  const Table triangles = platform::dm::read_table_file(base::resolve("C:\\proj\\_tmp_tr.dm"));
  ASSERT_EQ(triangles.rows(), 3u);
  const double expected[3][5] = {{1, 2, 3, 1, 0}, {2, 3, 4, 2, 7}, {3, 4, 5, 3, 12}};
  for (std::size_t r = 0; r < 3; ++r) {
    int f = 0;
    for (const char* name : {"PID1", "PID2", "PID3", "TRIANGLE", "WFVALUE"})
      EXPECT_EQ(triangles.number(field(triangles, name), r), expected[r][f++]) << name << " " << r;
  }
  const Table points = platform::dm::read_table_file(base::resolve("C:\\proj\\_tmp_pt.dm"));
  ASSERT_EQ(points.rows(), 8u);
  EXPECT_EQ(points.number(field(points, "XP"), 6), 1234.5);
  EXPECT_EQ(points.number(field(points, "YP"), 6), -6789.25);
  EXPECT_EQ(points.number(field(points, "PID"), 6), 7);
}

}  // namespace
