#include "reconciliation/recon_run_frame.h"

#include "base/drives.h"
#include "base/errors.h"
#include "blockmodels/frm_prop.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"

void ReconSpreadsheet::drop_unsaved() {
  if (!excel) return;
  excel->set_visible(false);
  excel.reset();
}

void run_reconciliation(ProcedureId id, const std::string& what, const ReconBody& body) {
  run_procedure(std::move(id), [&](Procedure& p) {
    if (!m_checkdatamine1()) return;
    const auto progress = std::make_shared<ReconProgress>();
    const auto spreadsheet = std::make_shared<ReconSpreadsheet>();
    p.on_failure([spreadsheet] { spreadsheet->drop_unsaved(); });
    p.on_failure([progress, what] {
      dialogs::msg_box(what + " stopped while " + progress->step + ": " + progress->reason + ".",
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

std::unique_ptr<office::ExcelApplication> open_template_copy(const std::string& template_path,
                                                             const std::string& copy_path) {
  base::file_copy(template_path, copy_path);
  auto excel = office::create_excel("excel.application");
  excel->open_workbook(copy_path);
  excel->set_visible(true);
  return excel;
}

bool save_in_project(office::ExcelApplication& excel, const std::string& workbook) {
  const std::string path = g_project_dir + "\\" + workbook;
  try {
    excel.save_as(path, office::xl::kOpenXmlWorkbook);
    return true;
  } catch (const base::RuntimeError& error) {
    dialogs::msg_box("The reconciliation workbook was not saved as " + path + ": " + error.description() +
                         ". It stays open, unsaved.",
                     dialogs::vbExclamation);
    return false;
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
