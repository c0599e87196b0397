#include "gradecontrol/m_Flag_Gc_p071.h"

#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "gradecontrol/export_lines.h"
#include "gradecontrol/flag_intervals.h"
#include "gradecontrol/frm_flag.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/step_registry.h"

namespace {

const bool registered = (shell::register_step_routine("m_Flag_Gc_p071", m_Flag_Gc_p071), true);

constexpr const char* kImportForm = "frm_import2";
constexpr const char* kImport = "m_import_kelbrun_p022";
// The flagged samples before they replace bha, and their check export.
constexpr const char* kFlagged = "_bha_gcflags";
constexpr const char* kFlaggedCheck = "_bha_gcflags.csv";

std::vector<FlagSample> read_samples(Procedure& p) {
  std::vector<FlagSample> samples;
  for (const std::string& line : export_lines(p, kFlagSamplesExport)) samples.push_back(flag_sample_of(line));
  return samples;
}

void write_intervals(Procedure& p, const char* file, const std::vector<FlagInterval>& intervals) {
  const int channel = p.open_channel(file, base::OpenMode::Output);
  for (const FlagInterval& interval : intervals) base::print(channel, {flag_interval_row(interval)});
  p.close_channel(channel);
}

// Steps 5 to 7: the envelope pass into gflag.csv, then the pod pass into hflag.csv.
void write_flag_files(Procedure& p) {
  auto& form = forms::instance<frm_flag>();
  const double envelope_cutoff = base::numeric_prefix(form.Text1.text());
  const double envelope_distance = base::numeric_prefix(form.Text2.text());
  const double pod_cutoff = base::numeric_prefix(form.Text3.text());
  const double pod_distance = base::numeric_prefix(form.Text4.text());
  base::ch_dir(g_project_dir);
  const auto samples = read_samples(p);
  if (samples.empty()) {
    write_intervals(p, kEnvelopeFile, {});
    throw base::RuntimeError(62, std::string(kFlagSamplesExport) + " holds no samples");
  }
  p.set_context("Envelope pass");
  write_intervals(p, kEnvelopeFile, flag_intervals(samples, envelope_cutoff, envelope_distance));
  p.set_context("High-grade pass");
  write_intervals(p, kPodFile, flag_intervals(samples, pod_cutoff, pod_distance));
  p.set_context(" ");
}

// Step 8: the site import reads the two interval files and rebuilds bha with GFLAG and HFLAG.
void reimport_with_flags() {
  forms::Form& import_form = shell::registered_form(kImportForm);
  import_form.show();
  if (auto* flags = dynamic_cast<forms::CheckBox*>(import_form.control("Check10")))
    flags->set_value(forms::vbChecked);
  g_step_done = kFalse;
  shell::call_step(kImport);
  if (import_form.loaded()) import_form.unload();
  if (g_step_done != kTrue) throw base::RuntimeError(5, "the re-import of bha with the flags did not finish");
}

// Whether the flagged samples carry GFLAG and HFLAG and at least one record: their export has the
// two fields in its header and a line below it.
bool flagged_samples_complete(Procedure& p) {
  if (!m_check_if_file_exist_f003(kFlaggedCheck)) return false;
  const int channel = p.open_channel(kFlaggedCheck, base::OpenMode::Input);
  const std::string header = base::eof(channel) ? "" : base::to_upper(base::line_input(channel));
  const bool has_record = !base::eof(channel) && !base::trim(base::line_input(channel)).empty();
  p.close_channel(channel);
  return header.find("GFLAG") != std::string::npos && header.find("HFLAG") != std::string::npos && has_record;
}

}  // namespace

void m_Flag_Gc_p071() {
  run_procedure({265, " ", "m_Flag_Gc_p071.bas"}, [](Procedure& p) {
    p.on_failure([] { g_step_done = kFalse; });
    if (const auto missing = shell::unregistered({kImportForm, kImport}); !missing.empty()) {
      g_step_done = kFalse;
      return shell::step_not_available();
    }
    if (!m_checkdatamine1()) {
      g_step_done = kFalse;
      return;
    }
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    base::ch_dir(g_project_dir);
    // The export is complete when the command returns: a missing export fails the step at once.
    read_back_output(dm,
                     std::string("output  &IN=bha *F1=BHID *F2=FROM *F3=TO *F4=LENGTH *F5=AU @CSV=1 @NODD=0 "
                                 "@ECHO=0 '") +
                         kFlagSamplesExport + "' ''",
                     kFlagSamplesExport, g_time_delay, "bha");
    dm.ParseCommand("copy  &IN=bha &OUT=_tmpo");
    m_SlowDown_f029(g_time_delay);
    // The run is read from bha as it leaves it: samples carrying both flags. Samples without them are
    // no result: bha is put back as it was before the run.
    StepOutcome outcome("Create Grade Envelope Flag for BHA");
    outcome.replace(StepOutput{"bha.dm", {"GFLAG", "HFLAG"}});
    write_flag_files(p);
    reimport_with_flags();

    g_step_done = kFalse;
    if (m_check_if_file_exist_f003(std::string(kFlagged) + ".dm"))
      dm.ParseCommand(std::string("delete  &IN=") + kFlagged + " @CONFIRM=0");
    dm.ParseCommand(
        std::string("extra  &IN=bha &OUT=") + kFlagged +
        " @ECHO=0 'IF (GFLAG==ABSENT())' 'GFLAG=0' 'END' 'IF (HFLAG==ABSENT())' 'HFLAG=0' 'END' '' '' "
        "'GO'");
    m_SlowDown_f029(g_time_delay);
    remove_scratch_file(kFlaggedCheck);
    ignoring_errors([&] {
      dm.ParseCommand(std::string("output  &IN=") + kFlagged +
                      " *F1=GFLAG *F2=HFLAG @CSV=1 @NODD=0 @ECHO=0 '" + kFlaggedCheck + "' ''");
    });
    if (!flagged_samples_complete(p)) {
      p.release_datamine();
      outcome.cause(
          "The grade-control flags could not be added to bha (no samples with GFLAG and HFLAG were written); "
          "bha is left as it was.");
      outcome.tell("", 0);
      return;
    }
    dm.ParseCommand(std::string("copy  &IN=") + kFlagged + " &OUT=BHA {AU>0.0001}");
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
    if (outcome.tell("", 0)) g_step_done = kTrue;
  });
}
