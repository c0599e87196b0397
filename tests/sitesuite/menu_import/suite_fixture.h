#pragma once
// The site suite's test project: site profile 6, C:\proj with its OXV.mdb and nsr_fin.txt, the data
// control bound through the database layer, and small stand-ins for the forms of other subsystems
// that the suite shows.
#include <string>
#include <vector>

#include "platform/database.h"
#include "platform/databinding/data_binding.h"
#include "platform/forms.h"
#include "shared/shared_state.h"
#include "shell/project_database.h"
#include "shell/step_registry.h"
#include "sitesuite/menu_import/vantor.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace site_testing {

inline constexpr const char* kSiteDatabase = "C:\\proj\\gcs_database.mdb";

// Appends rows to a table of the site database, field by field from the first.
inline void add_rows(const char* table, const std::vector<std::vector<platform::Value>>& rows) {
  auto rs = platform::open_database(kSiteDatabase)->open_recordset(table);
  for (const auto& row : rows) {
    rs->add_new();
    for (int i = 0; i < static_cast<int>(row.size()); ++i) rs->set_value(i, row[i]);
    rs->update();
  }
}

// A form of another subsystem that the suite shows; it remembers where it was shown.
class StandInForm : public forms::Form {
 public:
  explicit StandInForm(std::string name) : Form(std::move(name)) {}
  forms::CommandButton Command4{*this, "Command4"};
};

class SuiteTest : public testing_support::FormsTest {
 protected:
  SuiteTest() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    g_site_profile = 6;
    platform::install_data_binding();
    shell::create_project_database("C:\\proj\\OXV.mdb");
    drives.write("C:\\proj\\nsr_fin.txt", "27.550,19.774\r\n");
    shell::clear_step_registry();
  }
  ~SuiteTest() override { shell::clear_step_registry(); }

  vantor& suite() { return forms::instance<vantor>(); }
  forms::Form& background() { return *forms::find_form("MDIForm1"); }
  forms::Form& main() { return *forms::find_form("frmMain"); }

  // Registers a stand-in under a form name the suite looks up (for this test only).
  static StandInForm& stand_in(const std::string& name) {
    const auto make = [name] { return std::make_unique<StandInForm>(name); };
    shell::register_step_form(name,
                              [name, make]() -> forms::Form& { return forms::detail::instance(name, make); });
    return static_cast<StandInForm&>(forms::detail::instance(name, make));
  }

  std::vector<std::string> settings_lines() {
    return testing_support::file_lines(drives, "C:\\proj\\gc_qy_settings.txt");
  }

  testing_support::TempDrives drives;
};

}  // namespace site_testing
