#include "reconciliation/recon_run_frame.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "base/drives.h"
#include "base/errors.h"
#include "base/file_times.h"
#include "blockmodels/frm_prop.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"

namespace {

// The sentence that dates the project's workbook of an earlier run, for a run that saved none; empty
// when there is none.
std::string earlier_workbook_sentence(const std::string& workbook) {
  const std::string path = g_project_dir + "\\" + workbook;
  if (workbook.empty() || !base::file_exists(path)) return {};
  const auto written = base::written_time_at(base::resolve(path));
  if (!written) return {};
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(*written));
  std::tm local{};
  localtime_r(&t, &local);
  char when[32];
  std::strftime(when, sizeof when, "%d/%m/%Y %H:%M", &local);
  return " This run saved no workbook: the " + workbook + " in " + g_project_dir +
         " is an earlier run's, saved " + when + ".";
}

}  // namespace

void ReconSpreadsheet::drop_unsaved() {
  if (excel) {
    excel->set_visible(false);
    excel.reset();
  }
  if (!working_copy.empty() && base::file_exists(working_copy)) base::kill(working_copy);
}

void ReconSpreadsheet::hand_over() {
  excel.reset();
  if (!working_copy.empty() && base::file_exists(working_copy)) base::kill(working_copy);
}

void run_reconciliation(ProcedureId id, const std::string& what, const std::string& workbook,
                        const ReconBody& body) {
  run_procedure(std::move(id), [&](Procedure& p) {
    if (!m_checkdatamine1()) return;
    const auto progress = std::make_shared<ReconProgress>();
    const auto spreadsheet = std::make_shared<ReconSpreadsheet>();
    p.on_failure([spreadsheet] { spreadsheet->drop_unsaved(); });
    p.on_failure([progress, what, workbook] {
      dialogs::msg_box(what + " stopped while " + progress->step + ": " + progress->reason + "." +
                           earlier_workbook_sentence(workbook),
                       dialogs::vbCritical);
    });
    try {
      body(p, *progress, *spreadsheet);
    } catch (const base::RuntimeError& error) {
      progress->reason = error.description();
      throw;
    }
  });
}

void open_template_copy(ReconSpreadsheet& spreadsheet, const std::string& template_path,
                        const std::string& copy_name, const std::string& workbook) {
  const std::string copy = g_project_dir + "\\" + copy_name;
  base::file_copy(template_path, copy);
  spreadsheet.working_copy = copy;
  spreadsheet.excel = office::create_excel("excel.application");
  // Handed over unsaved, the workbook keeps the name it is filled for: the copy's is a work file's.
  spreadsheet.excel->open_workbook(copy).working_copy_for = g_project_dir + "\\" + workbook;
  spreadsheet.excel->set_visible(true);
}

WorkbookSave save_in_project(ReconSpreadsheet& spreadsheet, const std::string& workbook) {
  const std::string path = g_project_dir + "\\" + workbook;
  if (base::file_exists(path) && !dialogs::may_replace(workbook + " already exists in " + g_project_dir +
                                                           ". Replace it with this run's workbook?",
                                                       dialogs::vbYesNo | dialogs::vbQuestion)) {
    spreadsheet.drop_unsaved();
    dialogs::msg_box("This run's workbook was not saved: you chose to keep the earlier " + workbook + " in " +
                         g_project_dir + ".",
                     dialogs::vbInformation);
    return WorkbookSave::Kept;
  }
  try {
    // The person has been asked: the program asks nothing more.
    spreadsheet.excel->set_display_alerts(false);
    spreadsheet.excel->save_as(path, office::xl::kOpenXmlWorkbook);
    return WorkbookSave::Saved;
  } catch (const base::RuntimeError& error) {
    dialogs::msg_box("The reconciliation workbook was not saved as " + path + ": " + error.description() +
                         ". It stays open, unsaved.",
                     dialogs::vbExclamation);
    return WorkbookSave::Failed;
  }
}

std::string surveyed_surface_base(const std::string& triangle_file, const char* which) {
  if (triangle_file.size() < 3)
    base::raise_error(base::err::kInvalidProcedureCall, "The " + std::string(which) + " surface \"" +
                                                            triangle_file +
                                                            "\" is not the name of a triangle file (..._tr)");
  return triangle_file.substr(0, triangle_file.size() - 3);
}

std::array<std::string, 9> start_model_prototype() {
  auto& prop = forms::instance<FRM_PROP>();
  std::array<std::string, 9> boxes;
  for (int k = 1; k <= 9; ++k) boxes[static_cast<std::size_t>(k - 1)] = prop.Text1[k].text();
  return boxes;
}
