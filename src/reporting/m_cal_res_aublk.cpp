#include "reporting/m_cal_res_aublk.h"

#include <memory>

#include "base/clock.h"
#include "base/drives.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/datamine/table_file.h"
#include "platform/dialogs.h"
#include "reporting/empty_selection.h"
#include "reporting/frm_blk_est.h"
#include "reporting/frm_cutoff.h"
#include "reporting/picked_models.h"
#include "shared/block_model_fields.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/frm_message.h"
#include "shared/model_cells.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shared/told_stop.h"

namespace {

constexpr const char* kExtract = "_resmod.CSV";

// The three marks of the start-model chain: the start model's cells, the model's cells, and the cells
// both hold. The merge gives a cell the model's value of every field the model carries, so a mark the
// model carried too (a combined model carries FLAG1 to FLAG3 of its own making) would be overwritten
// by the model's value and the start model's cells lost; a mark the start model carried would mark its
// cells as the model's. The marks are FLAG1, FLAG2 and FLAG3 where neither input carries them, else
// the first FLAGn that neither carries.
struct ChainMarks {
  std::string start, model, both;
};

// Why the file picked as the start model cannot be one, and what to pick.
std::string no_start_model_cause(const std::string& picked, const std::string& lacking) {
  return no_block_model(picked, "start model", lacking) +
         " Pick a reef's start model (<reef>stm, which \"Start Models\" makes) at \"Select start "
         "model for resource reporting\".";
}

ChainMarks chain_marks(const std::string& start_model, const std::string& model) {
  std::vector<std::string> carried = fields_of(start_model);
  for (std::string& field : fields_of(model)) carried.push_back(std::move(field));
  const auto is_carried = [&](const std::string& name) {
    for (const std::string& field : carried)
      if (base::iequals(field, name)) return true;
    return false;
  };
  std::vector<std::string> free;
  for (int n = 1; free.size() < 3; ++n)
    if (const std::string name = "FLAG" + std::to_string(n); !is_carried(name)) free.push_back(name);
  return {free[0], free[1], free[2]};
}

// The chain that leaves model M's cells of the start model's part in _resmod.
std::vector<std::string> start_model_chain(const std::string& model, const ChainMarks& m) {
  return {
      "slimod  &PROTO=sprogeo &IN=_stm &OUT=_tmpm1",
      "extra  &IN=_tmpm1 &OUT=_tmpm2 @ECHO=0 '" + m.start + "=1' '' 'GO'",
      "extra  &IN=" + model + " &OUT=_mod @ECHO=0 '" + m.model + "=1' '' 'GO'",
      "sortx  &IN=_mod &OUT=_mods *KEY1=IJK @BINS=5 @ORDER=1",
      "sortx  &IN=_tmpm2 &OUT=_tmpm2s *KEY1=IJK @BINS=5 @ORDER=1",
      "addmod  &IN1=_tmpm2s &IN2=_mods &OUT=_tmpm3 @TOLERNCE=0.001",
      "extra  &IN=_tmpm3 &OUT=_tmpm4 @ECHO=0 '" + m.both + "=0' 'IF (" + m.start + "==1 AND " + m.model +
          "==1)' '" + m.both + "=1' 'END' 'IF (" + m.both + "==0)' 'DELETE()' 'END' '' 'GO'",
      "promod  &IN=_tmpm4 &OUT=_tmpm5 *KEY1=" + m.both +
          " @DENSITY=1.0 @OVERLAP=2 @OPTIMISE=0 @TOL=0.001 @PRINT=0 @ECHO=0",
      "sortx  &IN=_tmpm5 &OUT=_resmod *KEY1=IJK @BINS=5 @ORDER=1",
  };
}

class KrigedResourceTable {
 public:
  explicit KrigedResourceTable(Procedure& p) : p_(p) {}

  void run() {
    run_telling_stops(p_, note_, [this] { table(); });
  }

 private:
  void table() {
    if (!m_checkdatamine1()) return;
    // The inputs are read, and the limits met, before anything is asked or sent.
    read_inputs();
    if (!models_picked(models_, "The resource table")) return;
    auto& dm = p_.create_datamine();
    // A cancelled dialog stops the table: an earlier dialog's file is never taken for this one.
    if (!m_get_dm_filename_p051("Get res perimeter file")) return;
    const std::string perimeter = g_current_file;
    hide_background_window();
    const std::string outside = inside_ ? "0" : "1";
    if (start_mode_) {
      if (!m_get_dm_filename_p051("Select start model for resource reporting")) return;
      start_model_ = g_current_file;
      // A file picked that is no block model (a string or perimeter file) is told by its name, before
      // the package is asked to cut its cells.
      if (const std::string lacking = lacking_cell_field(start_model_); !lacking.empty()) {
        outcome_.cause(no_start_model_cause(start_model_, lacking));
        models_.clear();
        return finish();
      }
      dm.ParseCommand("selexy  &IN=" + start_model_ + " &PERIM=" + perimeter +
                      " &OUT=_tmp *X=XC *Y=YC @OUTSIDE=" + outside + " @PRINT=0");
      dm.ParseCommand("sortx  &IN=_tmp &OUT=_stm *KEY1=IJK @BINS=5 @ORDER=1");
      m_SlowDown_f029(g_time_delay);
      // A start model without a cell on the chosen side of the perimeter leaves every model's table
      // all 0: that is told once, naming the start model, and nothing is tabled.
      if (records_of("_stm.dm") == std::size_t{0}) {
        outcome_.cause(empty_start_model_cause(start_model_, perimeter, inside_));
        models_.clear();
      }
    }

    auto& message = forms::instance<frm_message>();
    message.show();
    p_.hold_window(message);
    const std::string date = base::date_mdy(base::now());
    bool tabled = false;
    for (const std::string& model : models_) {
      note_->model = model;
      message.Label1.set_caption("Create Resource Table " + model);
      message.refresh();
      m_SlowDown_f029(g_time_delay);
      base::ch_dir(g_project_dir);
      if (start_mode_) {
        for (const std::string& command : start_model_chain(model, chain_marks(start_model_, model)))
          dm.ParseCommand(command);
      } else {
        dm.ParseCommand("selexy  &IN=" + model + " &PERIM=" + perimeter +
                        " &OUT=_resmod *X=XC *Y=YC @OUTSIDE=" + outside + " @PRINT=0");
      }
      m_SlowDown_f029(g_time_delay);
      // Removed first and required afterwards: an earlier model's cells are never tabled as this one's.
      read_back_output(dm, std::string("output  &IN=_resmod @CSV=1 @NODD=0 @ECHO=0 '") + kExtract + "'",
                       kExtract, g_time_delay, "Resource table of " + model);
      base::InputStream extract(base::resolve(kExtract));
      // A diluted model is refused, naming the table that counts its dilution: tabled here it would give
      // the resource before the dilution.
      if (const std::string cause = diluted_model_cause(model, extract); !cause.empty()) {
        outcome_.cause(cause);
        continue;
      }
      extract.clear();
      extract.seekg(0);
      // Cut by the part of a start model, the records are the parts of the model's cells that the start
      // model's cells fill, and those are the reef alone: each record's volume is the reef it holds, and
      // weighing it by its cell's proportion as well would count the proportion twice. Otherwise the
      // model's own cells are told apart by what the whole model holds of each cell, not by what the
      // perimeter kept of it.
      query_.shares = start_mode_ ? model_cells::ReefShares::every_record_cut_to_reef()
                                  : model_reef_shares(model + ".dm");
      const ResourceClasses classes = table_extract(extract, query_);
      // A model without the cut-off field or a grade field is told, naming the fields it holds, not
      // tabled as zeros.
      if (classes.refused()) {
        outcome_.cause(refused_fields_cause(model, query_, classes));
        continue;
      }
      if (classes.unknown_records > 0) {
        outcome_.cause(unknown_reef_cause(model, classes.unknown_records));
        continue;
      }
      if (classes.tonnage.empty() || classes.tonnage.front() <= 0) {
        outcome_.cause(start_mode_
                           ? empty_start_model_selection_cause(model, start_model_, perimeter, inside_)
                           : empty_selection_cause(model, perimeter, inside_));
        continue;
      }
      append_res_log_block(kResLogFile, kriged_model_block(start_model_, model, date, query_, classes));
      if (const std::string notes = classes.notes(query_); !notes.empty())
        outcome_.note(model + ": " + notes);
      tabled = true;
    }
    note_->model.clear();
    if (tabled) outcome_.expect(StepOutput{kResLogFile});
    message.unload();
    finish();
  }

  // The end of every run that got as far as the package: the step's windows go and the outcome is told.
  void finish() {
    p_.release_datamine();
    if (forms::Form* cutoff = forms::find_form(frm_cutoff::form_name); cutoff && cutoff->loaded())
      cutoff->unload();
    unload_background_window();
    outcome_.tell("Complete", dialogs::vbInformation);
  }

  void read_inputs() {
    models_ = picked_model_names();
    refuse_more_than(models_.size(), kMaxResourceModels, "models");
    query_.variables = chosen_estimation_variables();
    refuse_more_than(query_.variables.size(), kMaxResourceVariables, "estimation variables");
    base::ch_dir(g_project_dir);
    query_.class_cutoffs = read_cutoff_grades(kMaxResourceGrades).class_cutoffs();
    auto& options = forms::instance<frm_blk_est>();
    query_.default_sg = base::numeric_prefix(options.Text1.text());
    query_.cutoff_field = options.Text2.text();
    start_mode_ = options.Option2.value();
    inside_ = options.Check1.value() == forms::vbChecked;
  }

 private:
  Procedure& p_;
  std::vector<std::string> models_;
  ResourceQuery query_;
  bool start_mode_ = false;
  bool inside_ = true;
  std::string start_model_;
  std::shared_ptr<StopNote> note_ = std::make_shared<StopNote>(StopNote{"The resource table", {}, {}});
  StepOutcome outcome_{"The resource table"};
};

}  // namespace

ResLogBlock kriged_model_block(const std::string& start_model, const std::string& model,
                               const std::string& date, const ResourceQuery& query,
                               const ResourceClasses& classes) {
  ResLogBlock block;
  block.title = start_model;
  block.header = "Model,File,Date,comment,Cut-Off parameter,Cut-Off,Tonnage," + res_log_line(query.variables);
  for (std::size_t k = 0; k < query.class_cutoffs.size(); ++k) {
    std::vector<std::string> grades;
    // A class none of whose cells carries a variable shows no figure of it.
    for (const std::optional<double>& grade : classes.grade[k])
      grades.push_back(grade ? res_log_number(*grade) : std::string());
    block.rows.push_back(
        res_log_line({start_model, model, date, "", query.cutoff_field,
                      res_log_number(query.class_cutoffs[k]), res_log_number(classes.tonnage[k])}) +
        "," + res_log_line(grades));
  }
  if (const std::string notes = classes.notes(query); !notes.empty())
    block.notes.push_back(res_log_note(notes));
  return block;
}

void m_cal_res_aublk() {
  run_procedure({316, "", "m_cal_res_aublk_p028.bas"}, [](Procedure& p) { KrigedResourceTable(p).run(); });
}
