// m_import_kelbrun_p022: the site import of site profile 2, from the log header to the common ending.
#include "import/site_import.h"

#include <optional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "gradecontrol/frm_flag.h"
#include "import/frm_import2.h"
#include "import/site_csv_kinds.h"
#include "import/site_desurvey.h"
#include "import/site_flags_reports.h"
#include "import/site_log.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

using namespace site_import;

namespace {

void log(const std::vector<base::PrintItem>& items = {}) {
  log_line(items);
}

bool ticked(const forms::CheckBox& box) {
  return box.value() == forms::vbChecked;
}

bool batch_run() {
  return g_batch_flag == kTrue;
}

SiteBoxes ticked_boxes(const frm_import2& form) {
  return {.collar = ticked(form.Check1),
          .assay = ticked(form.Check2),
          .survey = ticked(form.Check3),
          .stratigraphy = ticked(form.Check4),
          .geology = ticked(form.Check5),
          .magsus = ticked(form.Check6),
          .structure = ticked(form.Check8),
          .strat_flag = ticked(form.Check7),
          .grade_flags = ticked(form.Check10),
          .desurvey_only = ticked(form.Check9)};
}

// Step 1: two empty lines, 66 underscores, date and time, the user, 66 underscores, an empty line.
void write_log_header() {
  const auto now = base::now();
  const std::string rule(66, '_');
  log();
  log();
  log({rule});
  log({"Date " + base::date_mdy(now) + "  Time:" + base::time_hms(now)});
  log({"User: " + g_user_name});
  log({rule});
  log();
}

// Step 4: a batch run needs these four files in the project directory, whatever boxes are ticked.
struct RequiredFile {
  const char* file;
  const char* message;
  const char* title;
  const char* log_line;
};
const RequiredFile kBatchFiles[] = {
    {"collar file.csv", "collar file.csv is not in current directory. Please make sure the file exists",
     "Error Finding file",
     "Critical error. The Collar file.csv does not exists. Make sure the file exists or check file "
     "filename."},
    {"assay file.csv", "assay file.csv is not in current directory. Please make sure the file exists",
     "Error Finding file",
     "Critical error. The Assay file.csv does not exists. Make sure the file exists or check filename."},
    {"stratigraphy file.csv",
     "stratigraphy file.csv is not in current directory. Please make sure the file exists",
     "Error Finding File",
     "The starigraphy file.csv does not exists. Make sure the file exists or check filename."},
    {"survey file.csv", "survey file.csv is not in current directory. Please make sure the file exists",
     "Error Finding File",
     "The survey file.csv does not exists. Make sure the file exists or check filename."},
};

bool batch_files_present() {
  for (const RequiredFile& required : kBatchFiles) {
    if (m_check_if_file_exist_f003(required.file)) continue;
    dialogs::msg_box(required.message, dialogs::vbCritical, required.title);
    log({required.log_line});
    if (&required == &kBatchFiles[0]) log();
    return false;
  }
  return true;
}

// Step 5: how each kind's file is chosen and logged.
struct KindChoice {
  SiteKind kind;
  forms::CheckBox frm_import2::*box;
  const char* batch_name;  // nullptr: the dialog is shown in batch too
  const char* batch_log;   // the batch log line's text before the file name
  const char* title;
  const char* description;
  const char* log_prefix;  // nullptr: an empty line
};
const KindChoice kChoices[] = {
    {SiteKind::Collar, &frm_import2::Check1, "collar file.csv", "Collar - ", "Select Collar File",
     "collar.csv", "Collar - "},
    {SiteKind::Assay, &frm_import2::Check2, "assay file.csv", "Assay - ", "Select Assay File", "assay.csv",
     "Assay - "},
    {SiteKind::Survey, &frm_import2::Check3, "survey file.csv", "Survey file - ", "Select Survey File",
     "survey.csv", "Survey - "},
    {SiteKind::Stratigraphy, &frm_import2::Check4, "stratigraphy file.csv", "Stratigraphy - ",
     "Select Strat File", "*.csv", "Stratigraphy - "},
    {SiteKind::Geology, &frm_import2::Check5, "geology file.csv", "Geology - ", "Select geology File",
     "*.csv", "Geology - "},
    {SiteKind::MagneticSusceptibility, &frm_import2::Check6, nullptr, nullptr,
     "Select Magnetic Suceptability File", "*.csv", "Magnetic Suceptability -"},
    {SiteKind::Structure, &frm_import2::Check8, nullptr, nullptr, "Select structure File", "*.csv", nullptr},
};

struct ChosenFile {
  SiteKind kind;
  std::string file;
};

// The ticked kinds with their files, in loading order; nothing when the user cancelled a dialog (a
// cancelled dialog must not import whatever file some earlier dialog chose).
std::optional<std::vector<ChosenFile>> choose_files(const frm_import2& form) {
  log({"The following files were selected for import:"});
  std::vector<ChosenFile> chosen;
  for (const KindChoice& choice : kChoices) {
    if (!ticked(form.*choice.box)) continue;
    if (batch_run() && choice.batch_name) {
      chosen.push_back({choice.kind, choice.batch_name});
      log({std::string(choice.batch_log) + choice.batch_name});
      continue;
    }
    const std::string previous = g_current_file;
    if (!m_get_file_p052(choice.title, choice.description, "*.csv")) {
      g_current_file = previous;
      log({"No " + site_kind_spec(choice.kind).name + " file was chosen: the import stopped."});
      return std::nullopt;
    }
    chosen.push_back({choice.kind, g_current_file});
    log({choice.log_prefix ? choice.log_prefix + g_current_file : std::string()});
  }
  return chosen;
}

// An early end: the run's files closed, the package released, no completion; an interactive run
// leaves no status window behind.
void end_early(Procedure& p) {
  base::close_all();
  p.release_datamine();
  if (!batch_run()) status_window().unload();
}

// What BHA held before a batch run, kept aside so that a level band that keeps no sample does not
// replace the user's samples with none.
constexpr const char* kSamples = "bha.dm";
// The step as the person knows it, who reads what kept it from finishing.
constexpr const char* kStep = "Import Options for Kelbrun";
constexpr const char* kPreviousSamples = "_tbha_previous.dm";

bool keep_previous_samples() {
  remove_scratch_file(kPreviousSamples);
  if (!base::file_exists(kSamples)) return false;
  base::file_copy(kSamples, kPreviousSamples);
  return true;
}

// BHA as it was before the run, or none when there was none; answers what the user is told of it.
std::string put_back_previous_samples(bool kept) {
  if (!kept) {
    remove_scratch_file(kSamples);
    return "No BHA was written.";
  }
  base::file_copy(kPreviousSamples, kSamples);
  return "BHA was left as it was.";
}

// Steps 9: the desurvey (or the flag path), the split by hole type, the summary's field names, the
// reports and, in batch, the level band. Answers why the run stops when the band kept no sample.
std::string desurvey_and_report(const SiteBoxes& boxes, platform::DatamineObject& dm, Procedure& p) {
  status_window().Label1.set_caption("Creating 3D Boreholes");
  status_window().refresh();
  const bool kept = batch_run() && keep_previous_samples();
  const auto desurvey = site_desurvey_command(boxes, batch_run());
  if (desurvey) {
    dm.ParseCommand(desurvey->text);
  } else {
    run_flag_path(dm);
  }
  if (!batch_run()) split_by_hole_type(dm);
  if (desurvey && desurvey->rename) dm.ParseCommand(summary_rename_command(desurvey->samples));
  write_site_reports(dm, p);
  std::string stopped;
  if (batch_run()) {
    auto& grade_control = forms::instance<frm_flag>();
    const std::string top = grade_control.Text7.text(), bottom = grade_control.Text5.text();
    const BandOutcome outcome = cut_to_level_band(dm, top, bottom);
    if (outcome != BandOutcome::Kept)
      stopped = empty_band_message(outcome, level_band(top, bottom)) + " " + put_back_previous_samples(kept);
  } else {
    status_window().unload();
  }
  remove_scratch_file(kPreviousSamples);
  return stopped;
}

// Step 10: BHA in the package's display window when the grade-control form asks for it.
void display_results(platform::DatamineObject& dm) {
  // Read in an interactive run too: the grade-control options, loaded only for it, close again with
  // the origins form their load shows (and the background window, had it been closed).
  bool display = false;
  closing_forms_loaded_by({frm_flag::form_name, "FRM_PROP", "MDIForm1"},
                          [&display] { display = ticked(forms::instance<frm_flag>().Check9); });
  if (!display) return;
  dm.ParseCommand("get-drillholes &bha '' 'yes'");
  dm.ParseCommand("zoom-all-graphics");
  dm.ParseCommand("get-all-strings &project_per ''");
  dialogs::msg_box("Pres ankey to Continue", dialogs::vbOKOnly);
}

// Step 11: the common ending, told through the run's outcome. The run is read from BHA, which the
// desurvey (or the flag path) writes: complete only when this run wrote it with records and did not stop
// at a bad record or at a level band that kept no sample. A run that stopped says why in the log and is
// not marked done, so that a chain does not carry on with partial data.
void end_run(StepOutcome& outcome, const std::string& stopped, frm_import2& form, Procedure& p) {
  if (!stopped.empty()) {
    log({stopped});
    outcome.cause(stopped);
  }
  base::close_all();
  p.release_datamine();
  form.unload();
  const bool complete = outcome.faults().empty();
  if (complete) {
    status_window().Label1.set_caption("Data Import and Desurvey Complete");
    status_window().refresh();
  } else if (!batch_run()) {
    status_window().unload();
  }
  g_step_done =
      outcome.tell(batch_run() ? "" : "Import complete", dialogs::vbInformation | dialogs::vbSystemModal)
          ? kTrue
          : kFalse;
  if (!batch_run()) show_main_window();
}

std::string stopped_at_line(SiteKind kind) {
  return "Import stopped: a record of the " + site_kind_spec(kind).name +
         " file has the wrong number of fields. Nothing was desurveyed.";
}

}  // namespace

// The grade-envelope step re-imports through the registry of steps.
const bool registered = (shell::register_step_routine("m_import_kelbrun_p022", m_import_kelbrun_p022), true);

void m_import_kelbrun_p022() {
  run_procedure({268, " ", "m_import_kelbrun_p022.bas"}, [](Procedure& p) {
    p.on_failure([] {
      g_step_done = kFalse;
      base::close_all();
    });
    auto& form = forms::instance<frm_import2>();
    p.open_channel("log_import.txt", base::OpenMode::Append, kLogChannel);
    write_log_header();

    if (!m_checkdatamine1()) {
      p.close_channel(kLogChannel);
      return;
    }
    auto& dm = p.create_datamine();
    dm.ParseCommand("zoom-all-graphics");
    form.hide();
    hide_main_window();
    bool desurvey_due = false;
    base::ch_dir(g_project_dir);

    if (batch_run() && !batch_files_present()) {
      end_early(p);
      return;
    }
    const auto files = choose_files(form);
    if (!files) {
      end_early(p);
      return;
    }

    // A run that loads its files is read from the BHA it desurveys them into (end_run()).
    StepOutcome outcome(kStep, "tick the Acquire data tables to import");
    p.hold_window(status_window());
    for (const ChosenFile& chosen : *files) {
      switch (load_site_kind(chosen.kind, chosen.file, dm, p)) {
        case KindOutcome::Loaded:
          desurvey_due = true;
          break;
        case KindOutcome::StoppedAtHeader:
          end_early(p);
          return;
        case KindOutcome::StoppedAtLine:
          end_run(outcome, stopped_at_line(chosen.kind), form, p);
          return;
      }
    }

    const SiteBoxes boxes = ticked_boxes(form);
    if (boxes.grade_flags) {
      load_grade_flags(dm);
      desurvey_due = true;
    }
    if (boxes.strat_flag || boxes.desurvey_only || boxes.grade_flags) desurvey_due = true;
    if (desurvey_due) {
      const std::string stopped = desurvey_and_report(boxes, dm, p);
      if (!stopped.empty()) {
        end_run(outcome, stopped, form, p);
        return;
      }
      outcome.expect(StepOutput{kSamples});
    }
    display_results(dm);
    end_run(outcome, {}, form, p);
  });
}
