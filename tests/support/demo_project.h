#pragma once
// The demo project (data/demo) as the drill-hole import leaves it, for the end-to-end runs of the
// later steps: its files copied into C:\proj and "Import Data" run on them with DD and RC holes, the
// project perimeter resbdyst, the reef wireframes and the topography, carried out by the stand-in
// engine. A test that includes this links the import folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/drives.h"
#include "import/frm_import.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/forms/test_driver.h"
#include "support/demo_files.h"

namespace testing_support {

// "Import Data" of the project in C:\proj with DD and RC holes, the project perimeter resbdyst.asc,
// the reef wireframes and the topography.
inline void run_demo_import(forms::TestDriver& driver) {
  auto& form = forms::instance<Frm_import>();
  form.show();
  for (auto* box : {&form.Check1, &form.Check5, &form.Check8, &form.Check12, &form.Check14})
    box->set_value(forms::vbChecked);
  driver.answer_open_file("C:\\proj\\resbdyst.asc");
  driver.expect_message("Import complete");
  driver.click(form.Command1);
  base::ch_dir("C:\\proj");
}

// Copies data/demo into C:\proj and imports it; the package is the stand-in from then on.
inline void import_demo_project(forms::TestDriver& driver) {
  platform::use_standin();
  for (const auto& entry : std::filesystem::directory_iterator(demo_folder()))
    std::filesystem::copy_file(entry.path(), base::resolve("C:\\proj\\" + entry.path().filename().string()),
                               std::filesystem::copy_options::overwrite_existing);
  run_demo_import(driver);
}

// A Datamine file of the project, read whole.
inline platform::dm::Table demo_table(const std::string& name) {
  return platform::dm::read_table_file(base::resolve("C:\\proj\\" + name + ".dm"));
}

}  // namespace testing_support
