#include "reconciliation/m_qy_recon_blk_p040.h"

#include <array>
#include <memory>
#include <string>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "reconciliation/block_recon_run.h"
#include "reconciliation/mined_volume.h"
#include "reconciliation/model_tonnages.h"
#include "reconciliation/polygon_sheets.h"
#include "reconciliation/qy_recon.h"
#include "reconciliation/recon_period.h"
#include "reconciliation/recon_run_frame.h"
#include "reconciliation/recon_workbook.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_outputs.h"

namespace {

constexpr int kLogChannel = 5;
constexpr const char* kLogFile = "log_recon.txt";
constexpr const char* kReefPerimeters = "REEF_PER.dm";
const std::string kDashes(80, '-');

BlockReconRun names_of(qy_recon& form) {
  BlockReconRun run;
  run.models = {form.Text7.text(), form.Text13.text(), form.Text14.text(), form.Text15.text()};
  if (run.models[0].empty()) dialogs::msg_box("error no 1st block model", dialogs::vbCritical);
  run.previous_surface = surveyed_surface_base(form.Text8.text(), "previous");
  run.current_surface = surveyed_surface_base(form.Text9.text(), "current");
  run.polygons = form.Text10.text();
  run.footprint = form.Text12.text();
  run.surveyed_volume = form.Text20.text();
  return run;
}

void write_polygon_count(int count) {
  base::print(kLogChannel, {kDashes});
  base::print(kLogChannel, {"number of gcpg perimeters is ", count});
  base::print(kLogChannel, {kDashes});
}

// Runs the stages, noting which one is working so that a failure can say where the run stopped.
void run_stages(Procedure& p, ReconProgress& progress, ReconSpreadsheet& spreadsheet) {
  progress.step = "checking REEF_PER.DM";
  auto& dm = p.create_datamine();
  base::ch_dir(g_project_dir);
  if (!m_check_if_file_exist_f003(kReefPerimeters)) {
    dialogs::msg_box(
        "REEF_PER.DM does not exists. Add to folder. " + made_by_sentence(kReefPerimeters, "REEF_PER.DM"),
        dialogs::vbCritical);
    return;
  }

  progress.step = "writing log_recon.txt";
  auto& form = forms::instance<qy_recon>();
  p.open_channel(kLogFile, base::OpenMode::Output, kLogChannel);
  base::print(kLogChannel, {reconciliation_period_line(recon_start_date(form), recon_end_date(form))});
  m_print_line_f028();

  progress.step = "reading the names of the set-up form";
  BlockReconRun run = names_of(form);

  progress.step = "creating the reconciliation prototype sprorecon";
  create_recon_prototype(dm, start_model_prototype());
  progress.step = "joining the surveyed surfaces into rec_tr/rec_pt";
  join_surveyed_surfaces(dm, run);
  progress.step = "measuring the mined volume _tseam";
  measure_mined_volume(p, dm, run);
  if (!(run.mined_volume > 0)) {
    // Nothing mined between the surveys: every figure would be 0, and the person is told why instead.
    p.close_channel(kLogChannel);
    dialogs::msg_box("No volume was mined between the surveys " + run.previous_surface + "_tr and " +
                         run.current_surface + "_tr inside the footprint " + run.footprint +
                         " (the mined volume _tseam holds no cell). Check that the previous survey lies "
                         "above the current one there and that the Start block of the block-model origins "
                         "form covers them. The reconciliation stopped; no workbook was written.",
                     dialogs::vbExclamation);
    return;
  }
  // The user checks the joined surfaces and the mined cells in the design window, which shows them
  // for the look.
  platform::hand_design_window_to_user(
      {.kind = platform::UserTaskKind::look,
       .prompt = "Close this button after you checked the combined wireframes rec_tr/pt and blocks tseam.dm",
       .box = dialogs::vbInformation,
       .wireframes = {{"rec_tr", "rec_pt"}},
       .model = "_tseam"});

  progress.step = "selecting the grade-control polygons cgcpg";
  select_grade_control_polygons(p, dm, run);
  write_polygon_count(run.polygon_count);
  dialogs::msg_box(
      "There are " + base::label_text(run.polygon_count) + " grade control polygons within mine perimeter",
      dialogs::vbInformation);

  if (!total_models_in_mined_volume(p, dm, run, progress)) {
    // The user stopped at the density question: the log keeps what it holds, no workbook is written.
    p.close_channel(kLogChannel);
    return;
  }

  progress.step = std::string("opening the workbook template ") + kReconTemplate;
  open_template_copy(spreadsheet, kReconTemplate, kReconTemplateCopy, kReconWorkbook);
  auto& excel = *spreadsheet.excel;
  progress.step = "filling the summary sheet dtm";
  write_recon_summary(p, excel, run, recon_start_date(form), recon_end_date(form));
  for (std::size_t i = 0; i < run.models.size(); ++i)
    if (run.named(i)) write_polygon_sheet(p, dm, excel, run, i, progress);

  progress.step = "saving recon.xlsx";
  StepOutcome outcome("Block Model Reconciliation");
  outcome.expect(StepOutput{kReconWorkbook});
  const WorkbookSave saved = save_in_project(spreadsheet, kReconWorkbook);
  p.close_channel(kLogChannel);
  p.release_datamine();
  if (saved == WorkbookSave::Kept) return;
  if (saved == WorkbookSave::Saved) outcome.tell("Complete", dialogs::vbInformation);
  // Released visible: the workbook goes to the user's spreadsheet program.
  spreadsheet.hand_over();
}

}  // namespace

void m_qy_recon_blk_p040() {
  run_reconciliation({336, " ", "m_qy_recon_blk_p040.bas"}, "The block reconciliation", kReconWorkbook,
                     run_stages);
}
