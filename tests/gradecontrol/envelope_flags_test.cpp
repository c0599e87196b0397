// The grade-envelope flag step: its commands, the interval files it writes from the samples export,
// the re-import through the registry of steps, and bha left alone when the flagged samples are missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gradecontrol/frm_flag.h"
#include "gradecontrol/m_Flag_Gc_p071.h"
#include "platform/companions/recording_error_log.h"
#include "platform/datamine/recorder.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"
#include "support/form_driver.h"
#include "support/shell_windows.h"
#include "support/step_project.h"
#include "support/temp_drives.h"

namespace {

// Stands for the site import's form: the box that asks for the grade-control flags.
class StandInImportForm : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_import2";
  StandInImportForm() : Form(form_name) {}
  forms::CheckBox Check10{*this, "Check10"};
};

constexpr const char* kExport =
    "output  &IN=bha *F1=BHID *F2=FROM *F3=TO *F4=LENGTH *F5=AU @CSV=1 @NODD=0 @ECHO=0 '_bha_gc.csv' ''";
constexpr const char* kExtra =
    "extra  &IN=bha &OUT=_bha_gcflags @ECHO=0 'IF (GFLAG==ABSENT())' 'GFLAG=0' 'END' 'IF (HFLAG==ABSENT())' "
    "'HFLAG=0' 'END' '' '' 'GO'";
constexpr const char* kCheck =
    "output  &IN=_bha_gcflags *F1=GFLAG *F2=HFLAG @CSV=1 @NODD=0 @ECHO=0 '_bha_gcflags.csv' ''";

// Two holes: KD001 high 12.5-13.5 (0.5 >= 0.35), a 1 m low, high again 14.5-18 (0.2, between the two
// cut-offs, then 0.4); KD002 all low but one envelope sample 3-4 (0.12).
//   envelope C 0.1, D 6: KD001 12.5 to 18 in one; KD002 3 to 4.
//   pods C 0.35, D 3: KD001 12.5-13.5 high, lows 13.5-14.5 and 14.5-16 (L = 2.5 <= 3), 16-18 high: 12.5
//   to 18.
constexpr const char* kSamples =
    "BHID,FROM,TO,LENGTH,AU\r\n"
    "\"KD001\",12.5,13.5,1,0.5\r\n"
    "\"KD001\",13.5,14.5,1,0.01\r\n"
    "\"KD001\",14.5,16,1.5,0.2\r\n"
    "\"KD001\",16,18,2,0.4\r\n"
    "\"KD002\",0,3,3,0.02\r\n"
    "\"KD002\",3,4,1,0.12\r\n";

class EnvelopeFlags : public testing_support::FormsTest {
 protected:
  EnvelopeFlags() {
    testing_support::register_shell_windows();
    testing_support::open_step_project(drives);
    drives.write("C:\\proj\\OXV.mdb", "");
    g_site_profile = 2;
    g_batch_flag = -1;
    shell::clear_step_registry();
    shell::register_step_form<StandInImportForm>();
    shell::register_step_routine("m_Flag_Gc_p071", m_Flag_Gc_p071);
    shell::register_step_routine("m_import_kelbrun_p022", [this] {
      import_saw_flags = forms::instance<StandInImportForm>().Check10.value() == forms::vbChecked;
      g_step_done = import_finishes ? kTrue : kFalse;
    });
    recorder.write_file_on("'_bha_gc.csv'", "_bha_gc.csv", kSamples);
  }
  ~EnvelopeFlags() override { shell::clear_step_registry(); }

  testing_support::TempDrives drives;
  platform::ScopedCompanion<platform::RecordingErrorLog> error_log{
      std::make_shared<platform::RecordingErrorLog>()};
  platform::ScopedCompanion<testing_support::TestHost> host{std::make_shared<testing_support::TestHost>()};
  platform::DatamineRecorder recorder;
  bool import_saw_flags = false;
  bool import_finishes = true;
};

TEST_F(EnvelopeFlags, WritesTheIntervalsReimportsAndReplacesBha) {
  drives.write("C:\\proj\\bha.csv", "the borehole database's export\r\n");
  recorder.write_file_on("'_bha_gcflags.csv'", "_bha_gcflags.csv", "GFLAG,HFLAG\r\n1,1\r\n");
  recorder.write_outputs("bha", {"GFLAG", "HFLAG"});  // the flagged samples copied over bha
  g_step_done = 0;
  shell::call_step("m_Flag_Gc_p071");
  EXPECT_EQ(drives.read("C:\\proj\\gflag.csv"), "KD001, 12.5 , 18 ,1\r\nKD002, 3 , 4 ,1\r\n");
  EXPECT_EQ(drives.read("C:\\proj\\hflag.csv"), "KD001, 12.5 , 18 ,1\r\n");
  EXPECT_TRUE(import_saw_flags);
  EXPECT_FALSE(forms::instance<StandInImportForm>().loaded());
  EXPECT_EQ(recorder.commands(),
            (std::vector<std::string>{"unload-all-data", kExport, "copy  &IN=bha &OUT=_tmpo", kExtra, kCheck,
                                      "copy  &IN=_bha_gcflags &OUT=BHA {AU>0.0001}"}));
  EXPECT_EQ(drives.read("C:\\proj\\bha.csv"), "the borehole database's export\r\n")
      << "bha.csv is not touched";
  EXPECT_EQ(g_step_done, kTrue);
}

TEST_F(EnvelopeFlags, WithoutFlaggedSamplesBhaStaysAsItWas) {
  struct Case {
    const char* name;
    const char* check_export;  // nullptr: the package writes nothing
  };
  for (const Case& c : {Case{"nothing written", nullptr}, Case{"no flags", "AU\r\n1\r\n"},
                        Case{"no records", "GFLAG,HFLAG\r\n"}}) {
    SCOPED_TRACE(c.name);
    platform::DatamineRecorder fresh;
    fresh.write_file_on("'_bha_gc.csv'", "_bha_gc.csv", kSamples);
    if (c.check_export) fresh.write_file_on("'_bha_gcflags.csv'", "_bha_gcflags.csv", c.check_export);
    clear_last_failure_reason();
    g_step_done = kTrue;
    m_Flag_Gc_p071();
    // Run by the chain: the reason goes to the chain, which names the step with it.
    EXPECT_NE(last_failure_reason().find("bha is left as it was"), std::string::npos)
        << last_failure_reason();
    EXPECT_EQ(fresh.commands().back(), kCheck) << "no copy over bha";
    EXPECT_EQ(g_step_done, kFalse);
  }
}

TEST_F(EnvelopeFlags, FailuresLeaveTheStepNotDone) {
  // A re-import that does not finish: no flags are added and bha is not replaced.
  import_finishes = false;
  g_step_done = kTrue;
  m_Flag_Gc_p071();
  EXPECT_EQ(g_step_done, kFalse);
  EXPECT_EQ(recorder.commands().back(), "copy  &IN=bha &OUT=_tmpo");
  ASSERT_EQ(error_log->entries().size(), 1u);
  EXPECT_EQ(error_log->entries()[0].error_number, 265);

  // A header-only export: gflag.csv emptied, hflag.csv as it was.
  recorder.write_file_on("'_bha_gc.csv'", "_bha_gc.csv", "BHID,FROM,TO,LENGTH,AU\r\n");
  drives.write("C:\\proj\\hflag.csv", "KD9, 1 , 2 ,1\r\n");
  g_step_done = kTrue;
  m_Flag_Gc_p071();
  EXPECT_EQ(drives.read("C:\\proj\\gflag.csv"), "");
  EXPECT_EQ(drives.read("C:\\proj\\hflag.csv"), "KD9, 1 , 2 ,1\r\n");
  EXPECT_EQ(g_step_done, kFalse);

  // The import not in this build: said so, nothing sent.
  shell::clear_step_registry();
  recorder.clear();
  driver.expect_message("This step is not available in this build.");
  g_step_done = kTrue;
  m_Flag_Gc_p071();
  EXPECT_TRUE(recorder.commands().empty());
  EXPECT_EQ(g_step_done, kFalse);
}

}  // namespace
