#pragma once
// The project the reef-coding steps run in: site profile 6 with the reefs OX, A and MB in
// reef_4.txt, a stand-in for the site suite's form with the boxes the steps read, the recorder in
// the package's place (which can pass every command on to the stand-in engine), and small Datamine
// files written from text.
#include <memory>
#include <string>
#include <vector>

#include "platform/companions/recording_error_log.h"
#include "platform/datamine/dm_fixture.h"
#include "platform/datamine/engine.h"
#include "platform/datamine/recorder.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace reef_codes_testing {

// Stands for the site suite's main form: its cut-offs, ore choice and level band at design values,
// with the captions and rules the form declares for them.
class SuiteForm : public forms::Form {
 public:
  static constexpr const char* form_name = "vantor";
  SuiteForm() : Form(form_name) {
    set_caption("Vantor Main Menu System");
    forms::accepts(Text1, cutoff_rule(), "Cut-Off Grade for AUTOT");
    forms::accepts(Text3, cutoff_rule(), "Cut-Off Grade For CUTOT");
    forms::accepts(Text11, cutoff_rule(), "NSR Cut-Off Value");
    forms::accepts(Text7, elevation_rule(), "Top Level (m)");
    forms::accepts(Text5, elevation_rule(), "Base Level (m)");
    Text1.set_text("0.3");
    Text3.set_text("0.3");
    Text11.set_text("3");
    Text7.set_text("3970");
    Text5.set_text("3800");
    Option7.set_value(true);
  }
  forms::TextBox Text1{*this, "Text1"};           // "Cut-Off Grade for AUTOT"
  forms::TextBox Text3{*this, "Text3"};           // "Cut-Off Grade For CUTOT"
  forms::TextBox Text11{*this, "Text11"};         // "NSR Cut-Off Value"
  forms::TextBox Text7{*this, "Text7"};           // "Top Level (m)"
  forms::TextBox Text5{*this, "Text5"};           // "Base Level (m)"
  forms::OptionButton Option6{*this, "Option6"};  // "Use AUTOT and CUTOT"
  forms::OptionButton Option7{*this, "Option7"};  // "Use NSR Value"
};

class ReefCodesTest : public testing_support::FormsTest {
 protected:
  ReefCodesTest() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    g_site_profile = 6;
    drives.write("C:\\proj\\reef_4.txt", "OX\r\nA\r\nMB\r\n");
    drives.write("C:\\proj\\OXV.mdb", "");  // frm_flag loads FRM_PROP, which reads it
    shell::clear_step_registry();
    shell::register_step_form<SuiteForm>();
  }
  ~ReefCodesTest() override { shell::clear_step_registry(); }

  // Every command is carried out by the stand-in engine as well as recorded.
  void run_through_engine() {
    recorder.on_command("", [](const std::string& command) { platform::dm::run_standin_command(command); });
  }
  // Empty files standing for Datamine files the recorder's run only needs to find.
  void place_files(const std::vector<std::string>& names) const {
    for (const auto& name : names) drives.write("C:\\proj\\" + name + ".dm", "");
  }
  void tick_reefs(std::initializer_list<int> boxes) {
    for (int box : boxes) forms::instance<frm_reefs>().rcb[box].set_value(forms::vbChecked);
  }
  SuiteForm& suite() { return forms::instance<SuiteForm>(); }

  testing_support::TempDrives drives;
  dm_testing::DatamineProject project;  // its drive map is the one in use
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
};

}  // namespace reef_codes_testing
