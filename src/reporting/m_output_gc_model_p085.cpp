// The MineSight export: a level slice of the combined grade-control model into gc_model.csv.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/drives.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/datamine/table_file.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "reporting/chain_road_advice.h"
#include "reporting/exported_slice.h"
#include "reporting/model_exports.h"
#include "reporting/model_fields.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/grade_control_dilution.h"
#include "shared/missing_input.h"
#include "shared/named_controls.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered =
    (shell::register_step_routine("m_output_gc_model_p085", m_output_gc_model_p085), true);

constexpr const char* kExport = "gc_model.csv";
// Where an earlier export waits while the run makes its own: the planners' package reads gc_model.csv
// alone, so the earlier slice is never taken for this run's, and a run that makes none does not lose
// it (the combined model it was cut from may have been made again since).
constexpr const char* kEarlierExport = "gc_model_earlier.csv";
// The step as the menu names it (a chain names its step "Export to Minesight" itself).
constexpr const char* kStep = "Grade Control Output to Minesight";

// The level band's boxes, top then base, as the selection writes them (939.5 stays 939.5); nothing
// when a box's rule refuses what it holds, after telling the person which box (the export runs
// without the form's button, so the run checks the boxes it reads).
std::optional<std::pair<std::string, std::string>> level_band(forms::Form& options,
                                                              const std::string& not_written) {
  auto& top = control_of<forms::TextBox>(options, "Text7");
  auto& bottom = control_of<forms::TextBox>(options, "Text5");
  if (!forms::boxes_hold({&top, &bottom}, not_written)) return std::nullopt;
  return std::pair{base::number_text(base::numeric_prefix(top.text())),
                   base::number_text(base::numeric_prefix(bottom.text()))};
}

// On a site profile without a grade-control chain nothing of the workbench combines the model: the
// person is not sent to the options of a chain the profile does not have.
std::string no_chain_makes(const std::string& model) {
  return model + ".dm is missing. Site profile " + std::to_string(g_site_profile) +
         " has no grade-control chain to combine it (Grade Control runs on site profiles 2, 5 and 6): put "
         "the combined grade-control model into the project directory as " +
         model + ".dm.";
}

// The first of the planners' fields that `model` lacks; empty when it has them all, or when it cannot
// be read (the package then says why).
std::string lacking_planners_field(const std::string& model) {
  try {
    const platform::dm::TableFileReader in(base::resolve(g_project_dir + "\\" + model + ".dm"));
    for (const FieldSource& source : {kPcodeFields[1], kPcodeFields[3], kPcodeFields[4]})
      if (in.find(source.field) < 0) return source.field;
  } catch (const std::exception&) {
  }
  return {};
}

// The space the slice's estimate was made in, as the closing words name it.
std::string estimate_space(const std::string& model) {
  return combined_in_rotated_space(model)
             ? "the estimate made in rotated space and brought back to true coordinates"
             : "the estimate made in true space";
}

// The cells gc_model.csv holds: its lines after the field names.
std::size_t exported_cells() {
  base::InputStream in(base::resolve(g_project_dir + "\\" + kExport));
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);)
    if (!base::trim(line).empty()) ++lines;
  return lines > 0 ? lines - 1 : 0;
}

// What the export wrote: the cells gc_model.csv holds, and what the slice they were cut into holds
// (nothing when it cannot be read).
struct ExportedSlice {
  std::size_t cells = 0;
  std::optional<SliceFigures> figures;
};

// The slice between the levels into gc_model.csv; the causes it meets are noted in `outcome`. What it
// wrote, when it wrote anything.
std::optional<ExportedSlice> export_slice(Procedure& p, const std::string& model, const std::string& top,
                                          const std::string& bottom, StepOutcome& outcome) {
  if (!m_check_if_file_exist_f003(model + ".dm")) {
    // On site profile 5 the window's own steps that make it are named, from what the project holds.
    outcome.cause(g_site_profile == 5              ? chain_road_to_combined_model(model)
                  : site_has_grade_control_chain() ? missing_text({model + ".dm"})
                                                   : no_chain_makes(model));
    return std::nullopt;
  }
  if (g_site_profile == 5) {
    if (const std::string field = lacking_planners_field(model); !field.empty()) {
      outcome.cause(chain_road_to_planners_fields(model, field));
      return std::nullopt;
    }
  }
  auto& dm = p.create_datamine();
  dm.ParseCommand("copy  &IN=" + model + " &OUT=_tmp {ZC<" + top + "}");
  dm.ParseCommand("copy  &IN=_tmp &OUT=_tmp2 {ZC>" + bottom + "}");
  // The planners' fields come from "Add Pcode/SG/Dissol": a model without them is told with that step.
  reading_fields(model, {kPcodeFields[1], kPcodeFields[3], kPcodeFields[4]}, [&] {
    dm.ParseCommand(
        "output  &IN=_tmp2 *F1=XC *F2=YC *F3=ZC *F4=PCODE *F5=ZONE *F6=SG *F7=WSG *F8=TP1 *F9=GP1 @CSV=1 "
        "@NODD=0 @ECHO=0 'gc_model.csv'");
  });
  m_SlowDown_f029(g_time_delay);
  // A slice without cells makes an export of the field names alone: no hand-over for the planners.
  if (m_check_if_file_exist_f003("_tmp2.dm") && !carries_values("_tmp2.dm", {})) {
    outcome.cause("no cell of " + model + " lies above the base level " + bottom +
                  " and below the top level " + top);
    remove_scratch_file(kExport);
  }
  const std::optional<SliceFigures> figures =
      m_check_if_file_exist_f003("_tmp2.dm") ? slice_figures("_tmp2.dm") : std::nullopt;
  for (const char* scratch : {"_tmp.dm", "_tmp2.dm"})
    if (m_check_if_file_exist_f003(scratch)) base::kill(scratch);
  p.release_datamine();
  return ExportedSlice{exported_cells(), figures};
}

}  // namespace

// Sets g_step_done to -1 only when gc_model.csv was written with cells; a run that finished says what
// it wrote, one that did not says why.
void m_output_gc_model_p085() {
  run_procedure({247, " ", "m_output_gc_model_p085.bas"}, [](Procedure& p) {
    g_step_done = kFalse;
    if (!m_checkdatamine1()) return;
    forms::Form* options = shell::step_form("frm_flag");
    if (!options) return shell::step_not_available();
    StepOutcome outcome(kStep);
    // An export of an earlier run must not pass for this one: the file is read by the mine planners'
    // package, which cannot tell an earlier slice from this one's. It is kept aside as the run begins,
    // and a run that writes no slice says where it is.
    outcome.set_aside(StepOutput{kExport}, kEarlierExport);
    std::string not_written = std::string(kExport) + " was not written.";
    for (const std::string& earlier : outcome.told_of_earlier()) not_written += " " + earlier;
    // Run from the menu, the grade-control options are loaded only to be read (their load reads
    // level.txt and shows the origins form, both in the background window): all three close again.
    // The model the chains combined, asked before the options are loaded to read the band.
    const bool undiluted = grade_control_undiluted();
    std::optional<std::pair<std::string, std::string>> band;
    closing_forms_loaded_by({"frm_flag", "FRM_PROP", "MDIForm1"},
                            [&] { band = level_band(*options, not_written); });
    // A refused box has been told in its own right: the run ends there.
    if (!band) return;
    const std::string model = undiluted ? "gc_combined_undil" : "gc_combined_dil";
    const auto slice = export_slice(p, model, band->first, band->second, outcome);
    const std::size_t n = slice ? slice->cells : 0;
    // The planners weigh the slice by how much of it carries an estimate: the cells the chains' kriging
    // left at the floor are counted with their share of the tonnes.
    std::string floor_cells;
    if (slice && slice->figures) floor_cells = floor_cells_text(*slice->figures);
    if (outcome.tell("Complete: " + std::string(kExport) + " holds " + base::grouped_count(n) +
                         (n == 1 ? " cell of " : " cells of ") + model + ", " + estimate_space(model) +
                         ", between the levels " + band->second + " and " + band->first + "." +
                         (floor_cells.empty() ? "" : " " + floor_cells),
                     dialogs::vbInformation))
      g_step_done = kTrue;
  });
}
