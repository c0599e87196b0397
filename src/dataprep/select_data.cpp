#include "dataprep/select_data.h"

#include <cctype>
#include <string_view>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "dataprep/frm_select.h"
#include "dataprep/sample_file_selection.h"
#include "dataprep/step_log.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/replaced_models.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"

namespace {

constexpr int kLogChannel = kStepLogChannel;
constexpr const char* kLogFile = "log_import.txt";

void wait() {
  m_SlowDown_f029(g_time_delay);
}

// A solid or surface chosen in the file dialog: its triangle and point files, or nothing when either
// dialog was cancelled (the group then stops before any sample file is touched).
struct Wireframe {
  std::string tr, pt;
};
std::optional<Wireframe> choose_wireframe(const char* triangle_title, const char* point_title) {
  if (!m_get_dm_filename_p051(triangle_title)) return std::nullopt;
  Wireframe wf{g_current_file, {}};
  if (!m_get_dm_filename_p051(point_title)) return std::nullopt;
  wf.pt = g_current_file;
  return wf;
}

std::string selwf(const std::string& file, const Wireframe& wf, int select) {
  return "selwf  &IN=" + file + " &OUT=_tmp &WIRETR=" + wf.tr + " &WIREPT=" + wf.pt +
         " *X=X *Y=Y *Z=Z @SELECT=" + std::to_string(select) + " @EXCLUDE=0 @TOLERANC=0.0001 @PRINT=0";
}

// What the person chooses for the run to work on when every group stopped before it (each dialog
// cancelled): told as what was to be chosen.
constexpr const char* kToChoose = "choose the solid, surface, model and perimeter in the file dialogs";

// The selections of one run. Each sample file a selection cuts is read back afterwards: the person
// learns its records before and after and where the file as it was is kept, and a group that cut
// nothing it was asked to says why, so that the run is "Complete" only when every ticked file was cut.
class SelectionRun {
 public:
  SelectionRun(Procedure& p, platform::DatamineObject& dm, frm_select& form, std::string pfx)
      : p_(p), dm_(dm), form_(form), pfx_(std::move(pfx)) {}

  // Tells how the run ended; true when every selection asked for was made. The model-cell selection
  // says "Selection Complete" itself: "Complete" closes a run that cut sample files.
  bool tell() const {
    return outcome_.tell(cuts_sample_files() ? "Complete" : "Selection Complete", dialogs::vbInformation);
  }

  void open_log() {
    p_.open_channel(kLogFile, base::OpenMode::Append, kLogChannel);
    m_print_line_f028();
    const base::DateTime now = base::now();
    log_line("Date " + base::short_date(now) + " " + base::long_time(now));
  }

  void project_perimeter() {
    if (!ticked(form_.Check5)) return;
    log_line("Select Specific Boreholes");
    constexpr const char* kFiles[] = {"bha", "bhadd", "bharc"};
    for (int i = 1; i <= 3; ++i) {
      const std::string file = kFiles[i - 1];
      // The backups are of the unprefixed files that exist; a missing one does not stop the others.
      if (m_check_if_file_exist_f003(file + ".dm")) base::file_copy(file + ".dm", file + "_orig.dm");
      if (!ticked(form_.Check1[i])) continue;
      const std::string target = pfx_ + file;
      if (!m_check_if_file_exist_f003(target + ".dm")) {
        log_line("File " + target + ".dm is missing: not selected within project perimeters");
        outcome_.cause("the sample file " + target +
                       ".dm is missing, so it was not selected within the project perimeter");
        continue;
      }
      log_line("Selected all borehole types " + target + "  within project perimeters");
      dm_.ParseCommand("unload-all-data");
      dm_.ParseCommand("selexy  &IN=" + target + " &PERIM=" + pfx_ +
                       "project_per &OUT=_tmp *X=X *Y=Y @OUTSIDE=0 @PRINT=0");
      // The backup is of the unprefixed file: in rotated work none keeps rt_bha as it was.
      cut({"_tmp", target, "within the project perimeter " + pfx_ + "project_per",
           pfx_.empty() ? file + "_orig" : ""});
      if (ticked(form_.Check17)) {
        dm_.ActiveProject.Data.LoadFromProject(pfx_ + "project_per");
        // The file just cut is the one shown and named, so that each of the three can be checked.
        dm_.ActiveProject.Data.LoadFileWithOptions(target + ".dm", "", "");
        dialogs::msg_box(base::to_upper(target) + " selected within project perimeter",
                         dialogs::vbInformation);
        dm_.ParseCommand("unload-all-data");
      }
    }
  }

  void fault_blocks() {
    if (!ticked(form_.Check6)) return;
    log_line();
    log_line("Select boreholes within a fault block solid");
    const auto wf =
        choose_wireframe("Select Fault block Solid Triangle File", "Select Fault block Solid Point File");
    if (!wf) {
      log_line("No fault block solid chosen: no boreholes selected");
      outcome_.cause("no fault block solid was chosen, so no borehole file was cut within fault blocks");
      return;
    }
    log_line("Triangle file selected :" + wf->tr);
    log_line("Point file selected    :" + wf->pt);
    struct Row {
      const forms::CheckBox& box;
      const char* file;
      const char* line;
      bool extra_wait;
      const char* message;
      int style;
    };
    const Row rows[] = {
        {form_.Check3, "bhadd", "DD holes selected within fault solid", true,
         "Selected DD holes within fault blocks", dialogs::vbInformation},
        {form_.Check4, "bharc", "RC holes selected within fault block", true,
         "Selected RC holes within fault blocks", dialogs::vbInformation},
        {form_.Check10, "bha", "All BH types (BHA) selected within fault solid", false,
         "Selected Combined (DD+RC) holes within fault blocks",
         dialogs::vbInformation | dialogs::vbSystemModal},
    };
    for (const Row& row : rows) {
      if (!ticked(row.box)) continue;
      log_line(row.line);
      select_within(pfx_ + row.file, *wf, 3, "within the fault block solid " + wf->tr);
      if (ticked(form_.Check17)) {
        if (row.extra_wait) wait();
        dialogs::msg_box(row.message, row.style);
      }
    }
  }

  void surface() {
    if (!ticked(form_.Check7)) return;
    log_line();
    const auto wf = choose_wireframe("Select Wireframe Triangle File", "Select Eireframe Point File");
    if (!wf) {
      log_line("No surface chosen: no boreholes selected below or above a surface");
      outcome_.cause("no surface was chosen, so no borehole file was cut below or above a surface");
      return;
    }
    const bool below = form_.Option3.value();
    log_line(below ? "Select boreholes below selected surface" : "Select boreholes above selected surface");
    struct Row {
      const forms::CheckBox& box;
      const char* file;
      const char* line;
      const char* message;
    };
    const Row rows[] = {
        {form_.Check15, "bhadd", "DD holes selected", "Selected DD holes below/above"},
        {form_.Check16, "bharc", "RC holes selected", "Selected RC holes below/above"},
        {form_.Check18, "bha", "All borehole types (BHA) selected", "Selected ALL (BHA) holes below/above"},
    };
    for (const Row& row : rows) {
      if (!ticked(row.box)) continue;
      log_line(row.line);
      select_within(pfx_ + row.file, *wf, below ? 2 : 1,
                    std::string(below ? "below" : "above") + " the surface " + wf->tr);
      if (ticked(form_.Check17)) {
        wait();
        dialogs::msg_box(row.message, dialogs::vbInformation | dialogs::vbSystemModal);
      }
    }
    if (ticked(form_.Check18)) log_line();
  }

  void model_cells() {
    if (!ticked(form_.Check8)) return;
    dm_.ParseCommand("unload-all-data");
    wait();
    const auto no_cells = [this](const std::string& why) {
      outcome_.cause(why + ", so no model cells were selected");
    };
    dialogs::msg_box("Select Model file", dialogs::vbInformation);
    if (!m_get_dm_filename_p051("Get Model File")) {
      no_cells("no model file was chosen");
      return;
    }
    const std::string model = g_current_file;
    dialogs::msg_box("Select perimeter file", dialogs::vbInformation);
    if (!m_get_dm_filename_p051("Select Perimeter File")) {
      no_cells("no perimeter file was chosen");
      return;
    }
    const std::string perimeter = g_current_file;
    // The name goes into the command: an output name of the project (".txt" at its end left off), never
    // the model or the perimeter the cells are selected by, asked again until it is one; a file there
    // already is replaced only when the person says so.
    const OutputNaming naming{.reads =
                                  [model, perimeter] {
                                    return std::vector<std::string>{model, perimeter};
                                  },
                              .left_off = ".txt"};
    const auto answer = ask_output_name(
        outcome_.step(), {"Enter output model filename", {}, "modelout.txt"}, naming,
        [](const std::string& typed) { return std::vector<std::string>{*model_output_name(typed) + ".dm"}; });
    if (!answer) {
      no_cells("no output model name was given");
      return;
    }
    const auto out = model_output_name(*answer);
    // Declared before the command runs: a model it writes is a result, whatever fails after it.
    outcome_.expect(StepOutput{*out + ".dm"});
    dm_.ParseCommand("selexy  &IN=" + model + " &PERIM=" + perimeter + " &OUT=" + *out +
                     " *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
    // Beside the sample files, the selection is told as it ends; alone, the run's closing tells it.
    // A selection that kept no cell is no result: the run says so rather than "Selection Complete".
    if (cuts_sample_files())
      outcome_.tell_part("Selection", StepOutput{*out + ".dm"}, dialogs::vbInformation);
  }

 private:
  // The fault-block and surface selections keep no copy of the file as it was.
  void select_within(const std::string& file, const Wireframe& wf, int select, const std::string& within) {
    dm_.ParseCommand("unload-all-data");
    dm_.ParseCommand(selwf(file, wf, select));
    cut({"_tmp", file, within});
    wait();
  }

  void cut(const SampleFileSelection& selection) { replace_with_selection(dm_, outcome_, selection); }

  // Whether the person ticked a group that cuts sample files (the project perimeter, fault blocks, a
  // surface), closed by "Complete"; a run of the model-cell selection alone closes with its own words.
  bool cuts_sample_files() const {
    return ticked(form_.Check5) || ticked(form_.Check6) || ticked(form_.Check7);
  }

  Procedure& p_;
  platform::DatamineObject& dm_;
  frm_select& form_;
  std::string pfx_;
  StepOutcome outcome_{"Select Data", kToChoose};
};

}  // namespace

std::optional<std::string> model_output_name(const std::string& answer) {
  std::string name = base::trim(answer);
  if (name.size() >= 4 && base::iequals(std::string_view(name).substr(name.size() - 4), ".txt"))
    name.resize(name.size() - 4);
  if (name.empty()) return std::nullopt;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return std::nullopt;
  return name;
}

void m_select_data_p002() {
  g_step_done = kFalse;
  if (!m_checkdatamine1()) return;
  run_procedure({313, "Open Datamine", "m_select_data_p002"}, [](Procedure& p) {
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    p.set_context("");
    auto& form = forms::instance<frm_select>();
    form.hide();
    base::ch_dir(g_project_dir);
    SelectionRun run(p, dm, form, g_rotated ? "rt_" : "");
    run.open_log();
    run.project_perimeter();
    run.fault_blocks();
    run.surface();
    run.model_cells();
    p.release_datamine();
    p.close_channel(kLogChannel);
    const bool finished = run.tell();
    show_main_window();
    if (finished) g_step_done = kTrue;
  });
}
