#pragma once
// The project the site import is tested in: the recorded Datamine project of the helpers' tests
// (C:\proj current, the recorder in the package's place, recording error log), a fixed clock and
// user, the shell's windows, and the package's outputs the import reads back scripted: the hole
// count numbhid.csv, the desurvey error output _tmp.csv and the record counts in _TMP.TXT.
#include <fstream>
#include <string>

#include "base/clock.h"
#include "base/drives.h"
#include "import/frm_import2.h"
#include "shared/helpers_fixture.h"
#include "support/shell_windows.h"

namespace site_testing {

inline constexpr const char* kErrorOutput =
    "BHID,FROM,TO,FILE,PROBLEM,PROJECT,BHTYPE\r\n"
    "DH1,0,1,SAMPLE2,Overlap,P1,DD\r\n"
    "DH2,3,4,SAMPLE6,Gap,P1,RC\r\n";

class SiteImportTest : public helpers_testing::RecordedProject {
 protected:
  SiteImportTest() {
    testing_support::register_shell_windows();
    base::set_clock([] { return base::DateTime{2010, 3, 8, 14, 5, 9}; });
    g_user_name = "GEOLOGIST";
    g_time_delay = 2;
    recorder.write_file_on("'numbhid.csv'", "numbhid.csv", "BHID,COUNT\r\nDH1,2\r\nDH2,1\r\n");
    recorder.write_file_on("'_tmp.csv'", "_tmp.csv", kErrorOutput);
    // The counts of what a batch run's level band keeps: one sample each time.
    recorder.write_file_on("'_TMP.TXT'", "_TMP.TXT", "1\r\n");
    // The origins form, which the grade-control form shows, wants the project database.
    write("OXV.mdb", "");
  }
  ~SiteImportTest() override { base::reset_clock(); }

  // Writes a file in the project directory, as given.
  void write(const std::string& name, const std::string& content) {
    std::ofstream(base::resolve("C:\\proj\\" + name), std::ios::binary) << content;
  }
  std::string read(const std::string& name) const { return project.read_text(name); }

  frm_import2& form() { return forms::instance<frm_import2>(); }
  void tick(forms::CheckBox& box) { box.set_value(forms::vbChecked); }

  // The commands sent, without the waits the transcript also holds.
  std::vector<std::string> commands() const { return recorder.commands(); }
};

// The log header the import writes at 14:05:09 on 8 March 2010 for GEOLOGIST.
inline std::string log_header() {
  const std::string rule(66, '_');
  return "\r\n\r\n" + rule + "\r\nDate 03-08-2010  Time:14:05:09\r\nUser: GEOLOGIST\r\n" + rule + "\r\n\r\n";
}

}  // namespace site_testing
