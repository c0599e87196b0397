// The workbook writer's module cannot be loaded: the save is refused with error 1004 naming the
// workbook, the module's file and the loader's reason, and the target is left as it was; the next
// save, with the module there, writes the workbook.
#include "platform/office/xlsx_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/drives.h"
#include "base/errors.h"
#include "support/temp_drives.h"

namespace {

namespace fs = std::filesystem;

TEST(XlsxWriter, AWorkbookIsNotWrittenWhenTheWritersModuleCannotBeLoaded) {
  testing_support::TempDrives drives;
  drives.write("C:\\proj\\no_module.so", "");
  drives.write("C:\\proj\\kept.xlsx", "the old workbook");
  const std::string missing = base::resolve("C:\\none\\oxv_xlsx_writer.so").string();
  const std::string no_module = base::resolve("C:\\proj\\no_module.so").string();
  office::Workbook book("Book1");
  book.active_sheet().cell(1, 1).value = "step output";

  struct Case {
    std::string module, target, reason_begins;
  };
  const Case cases[] = {
      {missing, "new.xlsx", "cannot open shared object file: No such file or directory"},
      {missing, "kept.xlsx", "cannot open shared object file: No such file or directory"},
      // An empty file is no shared object: the loader's reason is whatever it says of one.
      {no_module, "new.xlsx", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.module + " " + c.target);
    const fs::path target = base::resolve("C:\\proj\\" + c.target);
    std::string why;
    try {
      office::xlsx::write_workbook(book, target, office::xl::kOpenXmlWorkbook, c.module);
    } catch (const base::RuntimeError& e) {
      EXPECT_EQ(e.number(), 1004);
      why = e.description();
    }
    const std::string said =
        "Cannot write the workbook " + c.target + ": " + c.module + " cannot be loaded: ";
    ASSERT_TRUE(why.starts_with(said)) << why;
    EXPECT_TRUE(why.substr(said.size()).starts_with(c.reason_begins)) << why;
    EXPECT_GT(why.size(), said.size()) << "no reason given";
    if (c.target == "kept.xlsx")
      EXPECT_EQ(drives.read("C:\\proj\\kept.xlsx"), "the old workbook");
    else
      EXPECT_FALSE(fs::exists(target));
  }

  office::xlsx::write_workbook(book, base::resolve("C:\\proj\\new.xlsx"), office::xl::kOpenXmlWorkbook);
  const office::Workbook written = office::Workbook::read("C:\\proj\\new.xlsx");
  const office::Cell* cell = written.active_sheet().find(1, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(std::get<std::string>(cell->value), "step output");
}

}  // namespace
