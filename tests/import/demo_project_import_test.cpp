// The whole import of the demo project carried out by the Datamine stand-in: every command text the
// import sends is one the package accepts, and the borehole files and reports come out of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "import_fixture.h"
#include "platform/datamine/table.h"
#include "shared/frm_reefs.h"

namespace import_testing {
namespace {

std::filesystem::path demo_folder() {
  return std::filesystem::path(OXV_SOURCE_DIR) / "data" / "demo";
}

std::size_t rows_of(const std::string& table) {
  return platform::dm::read_table_file(base::resolve("C:\\proj\\" + table + ".dm")).rows();
}

using DemoProjectImport = ImportProject;

// Every box the demo has input for, with reef A1 ticked: the import finds each file it reads and says
// only "Import complete"; the log warns of nothing.
TEST_F(DemoProjectImport, BuildsTheBoreholeFilesReportsPerimetersWireframesAndTopography) {
  for (const auto& entry : std::filesystem::directory_iterator(demo_folder()))
    std::filesystem::copy_file(entry.path(), base::resolve("C:\\proj\\" + entry.path().filename().string()));
  tick({&form().Check1, &form().Check5, &form().Check8, &form().Check12, &form().Check14, &form().Check17});
  forms::instance<frm_reefs>().rcb[13].set_value(forms::vbChecked);  // A1
  driver.answer_open_file("C:\\proj\\resbdyst.asc");
  driver.expect_message("Import complete");

  driver.click(form().Command1);

  EXPECT_TRUE(error_log->entries().empty()) << error_log->entries().front().description;
  EXPECT_EQ(rows_of("bha"), rows_of("bhadd") + rows_of("bharc"));
  EXPECT_GT(rows_of("bharc"), 0u);
  for (const char* file : {"ddbhsum.csv", "dderror.csv", "rcbhsum.csv", "rcerror.csv", "project_per.dm",
                           "reef_tr.dm", "reef_pt.dm", "dtopo_tr.dm", "dtopo_pt.dm"})
    EXPECT_TRUE(base::file_exists("C:\\proj\\" + std::string(file))) << file;
  // A1's information-effect perimeters: one rectangle of four points per hard domain.
  EXPECT_EQ(rows_of("A1info_per"), 2u * 4u);
  for (const std::string& line : log_lines()) EXPECT_EQ(line.find("Warning"), std::string::npos) << line;
}

}  // namespace
}  // namespace import_testing
