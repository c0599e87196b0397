#pragma once
// The project of the start-model runs through the recorder: C:\proj with its database, user GEO, a
// clock fixed at 14 March 2026 09:05:03, operation code 1 in an interactive run and the fills of this
// build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/clock.h"
#include "blockmodels/chain_panel.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/start_model_run.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/recorder.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "support/form_driver.h"
#include "support/reef_check_files.h"
#include "support/temp_drives.h"

namespace testing_support {

inline constexpr const char* kStartModelLog = "C:\\proj\\stmod_log.txt";

// The log header of a run at the fixed clock by GEO.
inline std::string start_model_log_header() {
  const std::string dashes(72, '-');
  return "\r\n" + dashes + "\r\n03-14-2026     09:05:03\r\nResults Created by GEO\r\n" + dashes + "\r\n\r\n";
}

// The reef solids of `wfvalues` in reef_tr/reef_pt, the perimeter project_per and the surface
// dtopo_tr/dtopo_pt. Each solid is a slab X 1100 to 1200, Y 2100 to 2200, Z 300.5 to
// 301.5 (10,000 m3); the perimeter spans X 1000 to 1500, Y 2000 to 2500, and the surface lies flat at Z
// 310 over all of it. The prototype kReefFilesPrototype holds every slab whole.
inline void write_reef_files(const std::vector<double>& wfvalues) {
  write_reef_slabs("reef_tr", "reef_pt", wfvalues, {1100, 2100, 1200, 2200}, 300.5, 301.5);
  write_rectangle_perimeter("project_per", {1000, 2000, 1500, 2500});
  write_flat_surface("dtopo_tr", "dtopo_pt", {900, 1900, 1600, 2600}, 310);
}
// A Start block from 1000, 2000, 300 of 5 x 5 x 2 m cells, 100 x 100 x 1 of them: X 1000 to 1500, Y 2000
// to 2500, Z 300 to 302.
inline const std::vector<std::string> kReefFilesPrototype = {"1000", "2000", "300", "5", "5",
                                                             "2",    "100",  "100", "1"};

class StartModels : public FormsTest {
 protected:
  void SetUp() override {
    reset_shared_state();
    drives.make_dir("C:\\proj");
    drives.write("C:\\proj\\OXV.mdb", "");
    g_project_dir = "C:\\proj";
    g_user_name = "GEO";
    g_op_code = 1;
    g_batch_flag = kFalse;
    base::set_clock([] { return base::DateTime{2026, 3, 14, 9, 5, 3}; });
    start_model_fills() = built_in_start_model_fills();
    recorder.write_outputs("stm");  // the start models, as the package leaves them
  }
  void TearDown() override {
    base::reset_clock();
    start_model_fills() = built_in_start_model_fills();
    FormsTest::TearDown();
  }
  void project_files(std::initializer_list<const char*> names) {
    for (const char* name : names) drives.write(std::string("C:\\proj\\") + name, "");
  }
  FRM_PROP& prop() { return forms::instance<FRM_PROP>(); }
  void prototype(int first_box, std::vector<std::string> texts) {
    for (int k = 0; k < 9; ++k) prop().Text1[first_box + k].set_text(texts[static_cast<std::size_t>(k)]);
  }
  void tick(int box) { forms::instance<frm_reefs>().rcb[box].set_value(forms::vbChecked); }
  // The WFVALUE test of the reef wireframes finds the field while `wfvalue` holds.
  void wfvalue_found() {
    recorder.on_command("&OUT=_tmpfield", [this](const std::string&) {
      if (wfvalue) drives.write("C:\\proj\\_tmpfield.dm", "");
    });
  }
  bool wfvalue = true;

  TempDrives drives;
  platform::DatamineRecorder recorder;
  platform::ScopedCompanion<platform::RecordingErrorLog> log{std::make_shared<platform::RecordingErrorLog>()};
};

}  // namespace testing_support
