// The tools of the general grade-control window: bha from the borehole-database program's export,
// a constant Z and cell-centre positions for compall1, the statistics the window's ticks choose, the
// mining-block plots, and "Exit".
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "gradecontrol/composite_statistics.h"
#include "gradecontrol/frm_gc.h"
#include "gradecontrol/frm_zbl_evalmb.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/missing_input.h"
#include "shared/named_controls.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/borehole_database_program.h"
#include "shell/step_registry.h"

namespace {

constexpr const char* kComposites = "compall1";
constexpr const char* kCompositesKept = "compall1_bak";

bool ticked(const forms::CheckBox& box) {
  return box.value() == forms::vbChecked;
}

void delete_if_present(platform::DatamineObject& dm, const std::string& file) {
  if (m_check_if_file_exist_f003(file + ".dm")) dm.ParseCommand("delete  &IN=" + file + " @CONFIRM=0");
}

// Rewrites compall1 from what `commands` write into `result`: the commands run on compall1, and
// compall1 is replaced (the previous one kept as compall1_bak) only when `result` holds composites
// with their positions. "Complete" on success; otherwise the user learns why and that compall1 is as
// it was.
template <class Commands>
void rewrite_composites(const std::string& tool, const std::string& result, Commands&& commands) {
  if (!m_checkdatamine1()) return;
  const std::string composites = std::string(kComposites) + ".dm";
  const std::vector<std::string> positions{"X", "Y", "Z"};
  StepOutcome outcome(tool);
  auto dm = platform::create_datamine(platform::kDatamineApplication);
  try {
    base::ch_dir(g_project_dir);
    if (!needed_files_present(tool, {{composites}})) return;
    commands(*dm);
    m_SlowDown_f029(g_time_delay);
    // Composites without a record or a position would empty compall1: they do not replace it.
    if (!carries_values(result + ".dm", positions)) {
      outcome.cause(
          "The package wrote no composites with X, Y and Z from compall1. compall1 is left as it was.");
      outcome.tell("", 0);
      return;
    }
    dm->ParseCommand(std::string("copy  &IN=") + kComposites + " &OUT=" + kCompositesKept);
    dm->ParseCommand("copy  &IN=" + result + " &OUT=" + kComposites);
    m_SlowDown_f029(g_time_delay);
  } catch (const base::RuntimeError& error) {
    outcome.cause(error.description() + ". compall1 is left as it was.");
    outcome.tell("", 0);
    return;
  }
  dm.reset();
  outcome.expect(StepOutput{composites, positions});
  outcome.tell("Complete", dialogs::vbInformation);
}

void import_database_export() {
  shell::call_step("m_import_strativo_bh_p023");
}

}  // namespace

void create_bha_from_database_export() {
  hide_background_window();
  // A program that is not installed is no failure here: bha is built from the export the project
  // already holds, and the user is told so before the import tells its own outcome. A program that
  // is there but did not start leaves the choice to the user.
  if (!base::file_exists(shell::kStrativoProgram)) {
    dialogs::msg_box(
        "Strativo is not on this computer, so it was not started: bha is built from the "
        "bha.csv already in the project directory.",
        dialogs::vbInformation);
    import_database_export();
  } else if (shell::start_borehole_database_program() ||
             dialogs::msg_box("Could not load Strativo  Do you wnat to continue with importing BHA.CSV (Y/N)",
                              dialogs::vbYesNo) == dialogs::vbYes) {
    import_database_export();
  }
  show_background_window();
}

void set_constant_z(frm_gc& form) {
  // The box's rule holds before the click runs this.
  const std::string z = base::trim(form.Text1.text());
  rewrite_composites("Set Z = Constant", "_gc_setz", [&z](platform::DatamineObject& dm) {
    delete_if_present(dm, "_gc_setz");
    dm.ParseCommand(std::string("extra  &IN=") + kComposites + " &OUT=_gc_setz @ECHO=0 'Z=" + z +
                    "' '' 'GO'");
  });
}

void regularise_composites() {
  // The unrotated "Global Mean" prototype: origins in boxes 61 to 63, cell sizes in 64 to 66.
  auto& prototypes = forms::instance<FRM_PROP>();
  auto box = [&prototypes](int index) { return base::trim(prototypes.Text1[index].text()); };
  const std::string command =
      "declust   &IN=compall1 &OUT=_gc_reg *X=X *Y=Y *Z=Z @METHOD=4 @XGRID=" + box(64) +
      " @YGRID=" + box(65) + " @ZGRID=" + box(66) + " @XORIG=" + box(61) + " @YORIG=" + box(62) +
      " @ZORIG=" + box(63) + " @CENTRE=1";
  rewrite_composites("Regularise Data", "_gc_reg1", [&command](platform::DatamineObject& dm) {
    delete_if_present(dm, "_gc_reg");
    delete_if_present(dm, "_gc_reg1");
    dm.ParseCommand(command);
    dm.ParseCommand("extra  &IN=_gc_reg &OUT=_gc_reg1 @ECHO=0 'X=XCENTRE' 'Y=YCENTRE' 'Z=ZCENTRE' '' 'GO'");
  });
}

void run_statistical_analysis(frm_gc& form) {
  // Each box names an analysis of the statistics form: box, and the form's option for it.
  const std::pair<const forms::CheckBox*, const char*> analyses[] = {
      {&form.Check3, "Option3"},   // "Descriptive Stats"
      {&form.Check4, "Option4"},   // "Histogram/Probability Plots"
      {&form.Check5, "Option6"},   // "Trend Surface Plots"
      {&form.Check6, "Option5"}};  // "Decluster Statistics"
  const bool option = std::any_of(std::begin(analyses), std::end(analyses),
                                  [](const auto& analysis) { return ticked(*analysis.first); });
  if (!option || !m_main_p074_any_reef_selected()) {
    dialogs::msg_box("You have not selected an option or a reef");
    return;
  }
  if (!shell::unregistered({"frm_db", "m_frm_db_p"}).empty()) return shell::step_not_available();
  // The statistics step's own dispatcher runs each analysis: it checks the variables and tells its
  // outcome; the window comes back after each.
  forms::Form& db = statistics_form_for_composites();
  for (const auto& [box, analysis] : analyses) {
    if (!ticked(*box)) continue;
    control_of<forms::OptionButton>(db, analysis).set_value(true);
    shell::call_step("m_frm_db_p");
  }
  db.unload();
  show_background_window();
}

void plot_mining_blocks(const std::string& file, const std::string& macro) {
  try {
    auto dm = platform::create_datamine(platform::kDatamineApplication);
    base::ch_dir(g_project_dir);
    if (!m_check_if_file_exist_f003(file + ".dm")) {
      dialogs::msg_box("File " + file + ".dm is missing. Make sure file is in working directory",
                       dialogs::vbCritical);
      return;
    }
    dm->ParseCommand("opsys '" + macro + "'");
    m_SlowDown_f029(g_time_delay);
  } catch (const base::RuntimeError& error) {
    dialogs::msg_box(error.description() + "\n " + macro, dialogs::vbOKOnly, "Error Message");
  }
}

void exit_grade_control() {
  auto& prototypes = forms::instance<FRM_PROP>();
  // Settings this session could not read are never replaced by an Exit.
  if (prototypes.settings_loaded()) {
    try {
      base::ch_dir(g_project_dir);
      prototypes.write_settings();
    } catch (const base::RuntimeError& error) {
      dialogs::msg_box(
          "The block-model prototypes were not saved in prop_orig_defaults.txt: " + error.description(),
          dialogs::vbExclamation);
    }
  }
  unload_background_window();
  show_main_window();
}

void open_mining_block_evaluation(bool plots) {
  unload_background_window();
  g_op_code = plots ? 2 : 1;
  auto& evaluation = forms::instance<frm_zbl_evalmb>();
  if (plots) evaluation.set_caption("PLOTS");
  evaluation.show(forms::Modality::Modal);
}
