#include "reporting/m_cal_res_gp_tp_p030.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "base/clock.h"
#include "base/drives.h"
#include "base/file_times.h"
#include "base/input_file.h"
#include "base/removal.h"
#include "base/text_rules.h"
#include "platform/datamine/table_file.h"
#include "platform/dialogs.h"
#include "platform/excel.h"
#include "reporting/appended_file.h"
#include "reporting/empty_selection.h"
#include "reporting/frm_blk_est.h"
#include "reporting/grade_tonnage_workbook.h"
#include "reporting/picked_models.h"
#include "reporting/res_log.h"
#include "reporting/whittle_log.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/model_cells.h"
#include "shared/output_name_rule.h"
#include "shared/procedure_failure.h"
#include "shared/project_clock.h"
#include "shared/replaced_models.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shared/told_stop.h"

namespace {

constexpr const char* kExtract = "_tmpres.csv";
constexpr const char* kSelection = "_resmod.dm";
constexpr const char* kNoWorkbookName = "no file name was given for the workbook, which is not saved";

std::string zeros_command(const std::string& in, const std::string& out, const char* field, int classes) {
  std::string command = "extra  &IN=" + in + " &OUT=" + out + " @ECHO=0 ";
  for (int j = 1; j <= classes; ++j) {
    const std::string name = field + std::to_string(j);
    command += "'IF (" + name + "==absent())' '" + name + "=0' 'END' ";
  }
  return command + "'' 'GO'";
}

// The workbook is macro-enabled: a name without an extension takes ".xlsm", the only one it takes.
std::string workbook_file(const std::string& typed) {
  return typed.find('.') == std::string::npos ? typed + ".xlsm" : typed;
}

// The cut-off classes a model was made with: the TPk and GPk it holds, both, from k = 1 on, and the
// highest class above `listed` that any cell holds tonnage in (a TPk above 0; 0 when none does). Nothing
// when the file cannot be read (the commands then say why).
struct ModelClasses {
  int held = 0;
  int filled_beyond_list = 0;
};

std::optional<ModelClasses> model_classes(const std::string& model, int listed) {
  try {
    const platform::dm::TableFileReader in(base::resolve(g_project_dir + "\\" + model + ".dm"));
    ModelClasses classes;
    while (in.find("TP" + std::to_string(classes.held + 1)) >= 0 &&
           in.find("GP" + std::to_string(classes.held + 1)) >= 0)
      ++classes.held;
    std::vector<std::size_t> upper;
    for (int k = listed + 1; k <= classes.held; ++k)
      upper.push_back(static_cast<std::size_t>(in.find("TP" + std::to_string(k))));
    platform::dm::Table chunk;
    for (std::size_t first = 0; !upper.empty() && first < in.rows(); first += in.chunk_rows()) {
      in.read(first, in.chunk_rows(), upper, chunk);
      for (std::size_t f = 0; f < upper.size(); ++f)
        for (std::size_t r = 0; r < chunk.rows(); ++r)
          if (chunk.number(f, r) > 0)
            classes.filled_beyond_list =
                std::max(classes.filled_beyond_list, listed + 1 + static_cast<int>(f));
    }
    return classes;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Why a model made with another cut-off list than the one now saved is not tabled: what it holds against
// what the list makes, where the list is saved, and the two ways to a table.
std::string other_list_cause(const std::string& model, const ModelClasses& held,
                             const std::vector<std::string>& cutoffs) {
  std::string grades;
  for (std::size_t k = 1; k < cutoffs.size(); ++k) grades += (k == 1 ? "" : ", ") + cutoffs[k];
  const std::string listed = std::to_string(cutoffs.size() - 1);
  const std::string count = std::to_string(held.held);
  const std::string made = std::to_string(cutoffs.size());
  const std::string tonnage_beyond =
      held.filled_beyond_list > 0 ? " and has tonnage in class " + std::to_string(held.filled_beyond_list)
                                  : "";
  const std::string lost = held.filled_beyond_list > 0
                               ? ": its tonnage above class " + made + " would be left out of every row"
                               : "";
  return model + " is not tabled: it holds " + count + " cut-off classes (TP1 to TP" + count + ", GP1 to GP" +
         count + ")" + tonnage_beyond + ", and the cut-off list " + kCutoffFile + " names " + listed +
         (cutoffs.size() == 2 ? " grade (" : " grades (") + grades + "), which make " + made + lost +
         ". The list is saved with \"Save\" on the form \"" + kCutoffSettings.form +
         "\", which \"Calculate Resources for mining blocks\" and \"Post Processing\" show: this table, the "
         "mining-block table and \"Add Geo and Grade Models\", which makes a model's classes, all read that "
         "one "
         "list. Save there the list " +
         model + " was made with, or make its classes again with \"Add Geo and Grade Models\".";
}

// Why a model without any cut-off class is not tabled: it is no proportional model, and another list
// would not help; what the table reads and which table takes a kriged model.
std::string no_classes_cause(const std::string& model) {
  return model +
         " is not tabled: it holds no cut-off class (no TP1 and GP1 fields), so it is no proportional model. "
         "This table reads the tonnage proportions and grades of the cut-off classes, which \"Add Geo and "
         "Grade Models\" gives a reef's final model (<reef>_finmod_p); a kriged model is tabled by "
         "\"Calculate Resource (Krig Model)\".";
}

class GradeTonnageRun {
 public:
  explicit GradeTonnageRun(Procedure& p) : p_(p) {}

  void run() {
    const auto began = project_time_now(project_folder());
    run_telling_stops(p_, note_, [this] { table(); });
    remove_selection(began);
  }

 private:
  void table() {
    if (!m_checkdatamine1()) return;
    read_inputs();
    // Whittle Output (Above Cut-Off Tonnes) runs with whatever the file list holds: an empty list tables
    // nothing, and the user is told so rather than "Complete".
    if (!models_picked(models_, "The grade-tonnage table")) {
      unload_background_window();
      show_main_window();
      return;
    }
    // A workbook asked for that this program cannot write is told before anything is tabled, naming the
    // option that asks for it: tabled first, the run would stop at its first chart, naming the working
    // copy it hands over ("Book1.xlsx"), which is no file of the person's.
    if (with_workbook())
      if (const std::optional<std::string> why = office::workbooks_unwritable()) {
        dialogs::msg_box(
            "The grade-tonnage table was not made: \"GTC in  Excell\" asks for its workbook, and "
            "no workbook can be written (" +
                *why + "). Untick \"GTC in  Excell\" to table the models into " + kWhittleResourceLog +
                " without it.",
            dialogs::vbExclamation);
        unload_background_window();
        show_main_window();
        return;
      }
    // Started after the package check and the inputs, so that a refusal leaves no program behind; it
    // is closed unseen whenever the run stops before its end.
    std::unique_ptr<GradeTonnageWorkbook> workbook;
    if (with_workbook()) workbook = std::make_unique<GradeTonnageWorkbook>();
    auto& dm = p_.create_datamine();
    if (workbook) workbook->write_headings();
    auto& message = forms::instance<frm_message>();
    message.Label1.set_caption("Create Resource Table");
    message.show();
    p_.hold_window(message);
    dm.ParseCommand("unload-all-data");
    // A cancelled dialog stops the run: an earlier dialog's file is never taken for the perimeter.
    if (!m_get_dm_filename_p051("Get res perimeter file")) {
      // Cancelled: the person is told that nothing was tabled, and gets the main window back.
      if (workbook) workbook->quit();
      p_.release_datamine();
      message.unload();
      outcome_.cause("no perimeter file was chosen, so no model was tabled");
      outcome_.tell("Complete", dialogs::vbOKOnly);
      unload_background_window();
      show_main_window();
      return;
    }
    const std::string perimeter = g_current_file;
    perimeter_ = perimeter;

    append_to(kWhittleRunLog, whittle_run_header());
    const std::string date = base::date_mdy(base::now());
    bool tabled = false;
    for (const std::string& model : models_) {
      note_->model = model;
      message.Label1.set_caption("Create Resource Table " + model);
      message.refresh();
      // A model made with a shorter list lacks the classes the list names now: told with the list, not
      // as the package's missing field. One made with a longer list holds tonnage in classes the list
      // has no row for: its rows would leave that tonnage out of every figure, and its lower classes
      // (bounded by the grades it was made with) would stand under this list's cut-offs. A class beyond
      // the list has no cut-off to name its row, so such a model is refused with the list too, rather
      // than tabled with rows of its own. Upper classes that hold nothing lose nothing (a kriged model
      // put into classes carries seven, the upper ones 0, whatever the list): that model is tabled.
      if (const std::optional<ModelClasses> held = model_classes(model, classes());
          held && (held->held < classes() || held->filled_beyond_list > 0)) {
        outcome_.cause(held->held == 0 ? no_classes_cause(model)
                                       : other_list_cause(model, *held, cutoff_texts_));
        continue;
      }
      dm.ParseCommand("selexy  &IN=" + model + " &PERIM=" + perimeter +
                      " &OUT=_resmod *X=XC *Y=YC @OUTSIDE=0 @PRINT=0");
      for (const std::string& command : absent_to_zero_commands(classes())) dm.ParseCommand(command);
      m_SlowDown_f029(g_time_delay);
      base::ch_dir(g_project_dir);
      // Removed first and required afterwards: an earlier model's cells are never tabled as this one's.
      remove_scratch_file(kExtract);
      dm.ParseCommand(std::string("output  &IN=_tmpw  @CSV=1 @NODD=0 @ECHO=0 '") + kExtract + "'");
      dm.ParseCommand("copy  &IN=_tmpw &OUT=_tmo");
      m_SlowDown_f029(g_time_delay);
      if (!m_check_if_file_exist_f003(kExtract))
        base::raise_error(base::err::kFileNotFound, std::string("no ") + kExtract + " was written");
      base::InputStream extract(base::resolve(kExtract));
      const GradeTonnageTable table =
          grade_tonnage(extract, cutoff_grades_, default_sg_, model_reef_shares(model + ".dm"));
      extract.close();
      if (table.unknown_records > 0) {
        outcome_.cause(unknown_reef_cause(model, table.unknown_records));
        continue;
      }
      // A model the perimeter leaves no tonnage of is told, not tabled as zeros.
      if (table.tonnage.empty() || table.tonnage.front() <= 0) {
        outcome_.cause(empty_selection_cause(model, perimeter, true));
        continue;
      }
      append_to(kWhittleResourceLog, grade_tonnage_block(model, date, cutoff_texts_, table));
      if (!table.absent.empty()) outcome_.note(model + ": " + table.absent.text());
      if (workbook) keep_in_workbook(*workbook, model, date, table);
      append_to(kWhittleRunLog, "\r\n");
      tabled = true;
    }
    note_->model.clear();
    if (tabled) outcome_.expect(StepOutput{kWhittleResourceLog});

    if (workbook) workbook->quit();
    p_.release_datamine();
    message.unload();
    outcome_.tell("Complete", dialogs::vbOKOnly);
    unload_background_window();
    show_main_window();
  }

  // The cells of a model inside the perimeter (_resmod.dm, which no work file's rule covers) are the
  // run's own: the file goes when the run ends, finished or stopped. One written before the run began
  // is not this run's, and stays.
  static void remove_selection(std::filesystem::file_time_type began) {
    const auto file = base::resolve(g_project_dir + "\\" + kSelection);
    const auto written = base::written_time_at(file);
    // Through the project's gate: in a folder put where the project was, the file is not the run's.
    if (written && *written >= began) base::remove_file(file);
  }

  void read_inputs() {
    default_sg_ = static_cast<float>(base::numeric_prefix(forms::instance<frm_blk_est>().Text1.text()));
    models_ = picked_model_names();
    if (models_.size() > static_cast<std::size_t>(kMaxGradeTonnageModels))
      base::raise_error(base::err::kInvalidProcedureCall,
                        std::to_string(models_.size()) + " models chosen; at most " +
                            std::to_string(kMaxGradeTonnageModels) + " can be tabled at once");
    base::ch_dir(g_project_dir);
    const CutoffList cutoffs = read_cutoff_grades(kMaxGradeTonnageGrades);
    cutoff_texts_ = {"0"};
    cutoff_grades_ = {0.0f};
    for (double grade : cutoffs.grades) {
      cutoff_texts_.push_back(base::plain_number_text(grade, base::Precision::Single));
      cutoff_grades_.push_back(static_cast<float>(grade));
    }
  }

  // The files the run reads or writes beside the workbook: the models, the perimeter and the logs.
  std::vector<std::string> read_files() const {
    std::vector<std::string> files = models_;
    for (const std::string& file :
         {perimeter_, std::string(kWhittleRunLog), std::string(kWhittleResourceLog)})
      files.push_back(file);
    return files;
  }

  static bool with_workbook() { return forms::instance<frm_blk_est>().Check3.value() == forms::vbChecked; }
  int classes() const { return static_cast<int>(cutoff_texts_.size()); }

  // The rows name the model tabled in their column "File", as whittle_log.csv does (not the perimeter).
  void keep_in_workbook(GradeTonnageWorkbook& workbook, const std::string& model, const std::string& date,
                        const GradeTonnageTable& table) {
    workbook.write_rows(model, date, cutoff_texts_, table);
    workbook.add_chart(classes());
    workbook.hand_to_user();
    dialogs::msg_box("Make changes to excel spreadsheet and then close this message box");
    // A workbook file of the project folder, never a file the run reads or writes besides it; a file
    // there already is replaced only when the person says so.
    const auto name = ask_output_name(
        outcome_.step(), {"Enter filename for excel spreadsheet to be saved.", "Save file", "tmp.xlsm"},
        {.reads = [this] { return read_files(); }, .with_extension = true, .extension = ".xlsm"},
        [](const std::string& file) { return std::vector<std::string>{workbook_file(file)}; });
    if (!name) base::raise_error(base::err::kBadFileName, kNoWorkbookName);
    workbook.save_as(g_project_dir + "\\" + workbook_file(*name));
  }

  Procedure& p_;
  std::vector<std::string> models_;
  std::string perimeter_;
  std::vector<std::string> cutoff_texts_;
  std::vector<float> cutoff_grades_;
  float default_sg_ = 0;
  std::shared_ptr<StopNote> note_ = std::make_shared<StopNote>(StopNote{"The grade-tonnage table", {}, {}});
  StepOutcome outcome_{"The grade-tonnage table"};
};

}  // namespace

std::vector<std::string> absent_to_zero_commands(int classes) {
  return {zeros_command("_resmod", "_tmpw", "TP", classes)};
}

std::string grade_tonnage_block(const std::string& model, const std::string& date,
                                const std::vector<std::string>& cutoffs, const GradeTonnageTable& table) {
  // The header names its columns, as the workbook's row 3 and the other tables of the file do: each row
  // names its model in the column "File".
  std::string block = "\r\n\r\nFile,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,Av CW\r\n";
  for (std::size_t k = 0; k < cutoffs.size(); ++k) {
    block += model + "," + date + "," + cutoffs[k];
    for (float value : {table.tonnage[k], table.grade[k], table.metal[k], table.moz[k], table.average_cw})
      block += "," + whittle_number(value);
    block += "\r\n";
  }
  if (!table.absent.empty()) block += res_log_note(table.absent.text()) + "\r\n";
  return block;
}

void m_cal_res_gp_tp_p030() {
  run_procedure({318, " ", "m_cal_res_gp_tp_p030.bas"}, [](Procedure& p) { GradeTonnageRun(p).run(); });
}
