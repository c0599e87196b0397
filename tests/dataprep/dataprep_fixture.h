#pragma once
// The project a data-preparation step is tested in: a temporary drive map with the project folder
// C:\proj current and in g_project_dir, the headless form driver, the recorder in the package's place
// (which counts as running), an error log that records, a fixed clock and a main window to come back to.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/drives.h"
#include "platform/companions.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/recorder.h"
#include "platform/forms.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "support/form_driver.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace dataprep_testing {

using testing_support::kDateLine;
using testing_support::kRule;
using testing_support::main_window;

class DataprepTest : public testing_support::FormsTest {
 protected:
  DataprepTest() { testing_support::open_step_project(drives); }
  ~DataprepTest() override { base::reset_clock(); }

  void write_files(std::initializer_list<std::string> names) const {
    for (const auto& name : names) drives.write("C:\\proj\\" + name, "x\r\n");
  }
  static void tick(std::initializer_list<forms::CheckBox*> boxes) {
    for (auto* box : boxes) box->set_value(forms::vbChecked);
  }
  static void tick_reefs(const std::vector<int>& indexes) {
    for (int i : indexes) forms::instance<frm_reefs>().rcb[i].set_value(forms::vbChecked);
  }

  // A project file's lines, without their line ends.
  std::vector<std::string> lines_of(const std::string& name) const {
    return testing_support::file_lines(drives, "C:\\proj\\" + name);
  }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
};

inline std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace dataprep_testing
