#include "reporting/per_perimeter_resources.h"

#include <limits>
#include <memory>
#include <sstream>

#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/file_writer.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "reporting/appended_file.h"
#include "reporting/empty_selection.h"
#include "reporting/extract_lines.h"
#include "reporting/picked_models.h"
#include "shared/box_rules.h"
#include "shared/counting.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/procedure_failure.h"
#include "shared/reef_code_rules.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/told_stop.h"
#include "shell/step_registry.h"

namespace {

// The perimeters are checked into this copy, which the tables select from: the user's file stays as
// it was drawn.
constexpr const char* kCheckedPerimeters = "_tmpq";
constexpr const char* kPoints = "_TMP.TXT";
constexpr const char* kExtract = "_tmpres.csv";
constexpr const char* kZblModelForm = "frm_zbl_evalmb";
constexpr int kLongWait = 100000;

// Every item followed by a comma.
std::string comma_items(const std::vector<std::string>& items) {
  std::string line;
  for (const std::string& item : items) line += item + ",";
  return line;
}

// A grade no cell of the class carries is an empty item: no value is no number.
std::vector<std::string> grade_items(const std::vector<std::optional<double>>& grades) {
  std::vector<std::string> items;
  for (const std::optional<double>& grade : grades) items.push_back(grade ? res_log_number(*grade) : "");
  return items;
}

std::string whole_file(const std::string& name) {
  base::InputStream in(base::resolve(name));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The model box of the mining-block evaluation form, which owns the ZBL runs.
std::string zbl_model_box() {
  forms::Form* form = shell::step_form(kZblModelForm);
  forms::Control* box = form ? form->control("Text2") : nullptr;
  if (box == nullptr)
    base::raise_error(base::err::kInvalidProcedureCall, "the mining-block evaluation form is not available");
  return static_cast<forms::TextBox*>(box)->text();
}

bool zbl_profile() {
  return g_site_profile == 4;
}

std::string kind_of_run() {
  return g_op_code == 2 ? "Actual" : "Planned";
}

class PerimeterResourceTable {
 public:
  explicit PerimeterResourceTable(Procedure& p) : p_(p) {}

  void run() {
    base::ch_dir(g_project_dir);
    if (!m_check_if_file_exist_f003(kCutoffFile)) {
      dialogs::msg_box("The file cur_cutoff.txt is not in the current project directory.",
                       dialogs::vbCritical);
      return;
    }
    if (!m_checkdatamine1()) return;
    run_telling_stops(p_, note_, [this] { table(); });
  }

 private:
  void table() {
    auto& dm = p_.create_datamine();
    auto& message = forms::instance<frm_message>();
    message.show();
    p_.hold_window(message);
    message.Label1.set_caption("Cal Resource");
    message.refresh();
    m_swot_f030("Status");

    inputs_.variables = chosen_estimation_variables();
    if (inputs_.variables.empty())
      base::raise_error(base::err::kInvalidProcedureCall, "no estimation variable is chosen");
    refuse_more_than(inputs_.variables.size(), kMaxPerimeterVariables, "estimation variables");
    if (!choose_perimeters_and_model() || !ask_reef()) {
      message.unload();
      return;
    }
    note_->model = perimeters_;

    // The checked perimeters go into a scratch copy; the user's file is left as drawn.
    dm.ParseCommand("proper  &PERIMIN=" + perimeters_ +
                    " &PERIMOUT=_tmpp @MODE=0 @AREA=1 @CLOSE=1 @CLOCKWSE=1 @VPLANE=1 @TOL=0 @REDUCE=0 "
                    "@EXTEND=0 @CROSS=0 @ECHO=0");
    dm.ParseCommand("checkit   &IN=_tmpp &OUT=_tmp");
    dm.ParseCommand(std::string("copy  &IN=_tmp &OUT=") + kCheckedPerimeters);
    m_SlowDown_f029(g_time_delay);

    // Every perimeter the file holds, by its own PVALUE (they need not run 1..n).
    g_current_file = kCheckedPerimeters;
    std::vector<std::string> pvalues;
    const int count = m_get_num_perimeters_f013(pvalues);
    g_current_file = perimeters_;
    base::ch_dir(g_project_dir);

    const CutoffList cutoffs = read_cutoff_grades(kMaxPerimeterGrades);
    for (const std::string& text : cutoffs.texts) inputs_.grade_texts.push_back(base::trim(text));
    inputs_.date = base::date_mdy(base::now());
    inputs_.title = zbl_profile() ? kind_of_run() : std::string();
    const ResourceQuery query = perimeter_query(inputs_);

    const bool first_run = m_check_if_file_exist_f003(kResLogFile) == 0;
    append_to(kResLogZeroFile, perimeter_block_header(inputs_.variables) + "\r\n");
    if (first_run) append_to(kResLogFile, "\r\n");
    base::write_file(base::resolve(kPerimeterPointsFile), "");

    if (count == 0) outcome_.cause("the perimeter file " + perimeters_ + " holds no perimeter to table");
    for (int i = 1; i <= count; ++i) {
      const std::string pvalue =
          base::number_text(base::numeric_prefix(pvalues[static_cast<std::size_t>(i)]));
      note_->model = perimeters_ + " perimeter " + pvalue;
      message.Label1.set_caption("Perimeter " + base::label_text(i) + " of " + base::label_text(count));
      message.refresh();
      table_perimeter(dm, pvalue, query);
    }
    note_->model.clear();
    // Rows of 0 are kept for a perimeter the model has no cell in; a run where none has is told as its
    // outcome's cause. The outcome reads res_log.csv, which holds the blocks of earlier runs beside this
    // run's: only the tabling sees that no perimeter held tonnage.
    if (count > 0 && !any_tonnage_) outcome_.cause(empty_selection_cause(model_, perimeters_, true));
    if (count > 0) outcome_.expect(StepOutput{kResLogFile});

    dm.ParseCommand(points_file_load_command());
    m_SlowDown_f029(g_time_delay);
    p_.release_datamine();
    message.unload();
    // The run's one ending is its outcome's: the mining-block evaluation names the run it made.
    if (zbl_profile())
      outcome_.tell("Resource calculation for the " + kind_of_run() + " perimeters Complete",
                    dialogs::vbInformation | dialogs::vbSystemModal);
    else
      outcome_.tell("COMPLETE", dialogs::vbOKOnly);
  }

  // The ZBL evaluation hands over both; elsewhere the user picks them. A cancelled dialog stops the
  // run: an earlier answer is never taken for this one.
  bool choose_perimeters_and_model() {
    if (zbl_profile()) {
      perimeters_ = g_current_file;
      model_ = base::trim(zbl_model_box());
    }
    if (!perimeters_.empty() && !model_.empty()) return true;
    if (!m_get_dm_filename_p051("Get res perimeter(s) file")) return false;
    perimeters_ = g_current_file;
    if (!m_get_dm_filename_p051("Select Block Model for resource reporting")) return false;
    model_ = g_current_file;
    g_current_file = perimeters_;
    return true;
  }

  // The reef code goes into every row and into no command: a reef code, asked again until it is one.
  bool ask_reef() {
    const auto answer = forms::ask(
        {g_op_code == 2 ? "Enter reef code for Actual Strings" : "Enter reef code for Planned Strings",
         "REEF", "BLR"},
        reef_code_rule());
    if (!answer) return false;
    inputs_.reef = base::trim(*answer);
    inputs_.model = model_;
    return true;
  }

  void table_perimeter(platform::DatamineObject& dm, const std::string& pvalue, const ResourceQuery& query) {
    dm.ParseCommand("selexy  &IN=" + model_ + " &PERIM=" + kCheckedPerimeters +
                    " &OUT=_tresmod *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {PVALUE=" + pvalue + "}");
    read_back_output(dm,
                     std::string("output  &IN=") + kCheckedPerimeters +
                         " *F1=PVALUE *F2=BLOCKNO *F3=AREA *F4=OREBLOCK *F5=PTN *F6=XP *F7=YP *F8=ZP @CSV=1 "
                         "@NODD=1 @ECHO=0 '" +
                         kPoints + "' {PVALUE=" + pvalue + "}",
                     kPoints, g_time_delay, note_->model);
    const std::string points = whole_file(kPoints);
    m_SlowDown_f029(kLongWait);

    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("unload-all-data");
    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    base::ch_dir(g_project_dir);
    read_back_output(dm, std::string("output  &IN=_tresmod @CSV=1 @NODD=0 @ECHO=0 '") + kExtract + "'",
                     kExtract, kLongWait, note_->model);

    const std::string extract = whole_file(kExtract);
    const std::string header = extract.substr(0, extract.find_first_of("\r\n"));
    const std::size_t fields = extract_items(header).size();
    if (fields > static_cast<std::size_t>(kMaxPerimeterExtractFields))
      base::raise_error(base::err::kInvalidProcedureCall, "the extract of " + model_ + " holds " +
                                                              std::to_string(fields) + " fields; at most " +
                                                              std::to_string(kMaxPerimeterExtractFields) +
                                                              " can be tabled");
    std::istringstream cells(extract);
    const ResourceClasses classes = table_extract(cells, query);
    if (classes.refused())
      base::raise_error(base::err::kTypeMismatch, refused_fields_cause(model_, query, classes));
    if (const std::string notes = classes.notes(query); !notes.empty())
      outcome_.note(note_->model + ": " + notes);
    if (!classes.tonnage.empty() && classes.tonnage.front() > 0) any_tonnage_ = true;

    std::istringstream lines(points);
    std::string first;
    next_extract_line(lines, first);
    const ResLogBlock block = perimeter_block(inputs_, attributes_of(first), classes);
    append_res_log_block(kResLogFile, block);
    append_to(kResLogZeroFile, block.rows.front() + "\r\n");

    const std::string grades = comma_items(grade_items(classes.grade.front()));
    std::string point_lines;
    lines.clear();
    lines.seekg(0);
    for (std::string line; next_extract_line(lines, line);)
      if (!line.empty()) point_lines += line + ",1,201,1001," + grades + "\r\n";
    append_to(kPerimeterPointsFile, point_lines);
  }

  static PerimeterAttributes attributes_of(const std::string& line) {
    const auto items = extract_items(line);
    const auto text = [&items](std::size_t i) {
      return i < items.size() ? base::trim(items[i]) : std::string();
    };
    return {text(0), item_number(items, 1), item_number(items, 2), text(3)};
  }

  std::string points_file_load_command() const {
    std::string command =
        "inpfil  &OUT=" + perimeters_ +
        "val @PRINT=0 '' 'PVALUE' '' '' '' 'BLOCKNO' '' '' '' 'AREA' '' '' '' 'OREBLOCK' 'A' "
        "'8' '' '' 'PTN' '' '' '' 'XP' '' '' '' 'YP' '' '' '' 'ZP' '' '' '' 'COLOUR' '' '' '' "
        "'SYMBOL' '' '' '' 'LSTYLE' '' '' '' ";
    for (const std::string& variable : inputs_.variables) command += "'" + variable + "' '' '' '' ";
    return command + "'_TMP' '' '' '' '!' 'Y' '" + kPerimeterPointsFile + "'";
  }

  Procedure& p_;
  PerimeterTableInputs inputs_;
  std::string perimeters_;
  std::string model_;
  std::shared_ptr<StopNote> note_ =
      std::make_shared<StopNote>(StopNote{"The resource table per perimeter", {}, {}});
  StepOutcome outcome_{"The resource table per perimeter"};
  bool any_tonnage_ = false;
};

}  // namespace

std::string perimeter_block_header(const std::vector<std::string>& variables) {
  return "Reef,BLK_ID,BLOCKNO,OREBLOCK,File,Date,Cut_Off,AREA,Tonnage," + comma_items(variables);
}

ResourceQuery perimeter_query(const PerimeterTableInputs& inputs) {
  ResourceQuery query;
  query.cutoff_field = inputs.variables.empty() ? std::string() : inputs.variables.front();
  query.variables = inputs.variables;
  query.proportional = false;
  // Class 1 takes every cell, a negative grade among them.
  query.class_cutoffs.push_back(-std::numeric_limits<double>::infinity());
  for (const std::string& text : inputs.grade_texts) {
    const auto grade = base::parse_number(text);
    if (!grade)
      base::raise_error(base::err::kTypeMismatch,
                        "the cut-off grade \"" + text + "\" of " + kCutoffFile + " is not a number");
    query.class_cutoffs.push_back(*grade);
  }
  return query;
}

ResLogBlock perimeter_block(const PerimeterTableInputs& inputs, const PerimeterAttributes& perimeter,
                            const ResourceClasses& classes) {
  ResLogBlock block;
  block.title = inputs.title.empty() ? base::label_text(perimeter.blockno) : inputs.title;
  block.header = perimeter_block_header(inputs.variables);
  const std::string number = base::label_text(base::numeric_prefix(perimeter.pvalue));
  for (std::size_t k = 0; k < classes.tonnage.size(); ++k) {
    const std::string cutoff = k == 0 ? std::string() : inputs.grade_texts[k - 1];
    block.rows.push_back(comma_items({inputs.reef, number, res_log_number(perimeter.blockno),
                                      perimeter.oreblock, inputs.model, inputs.date, cutoff,
                                      res_log_number(perimeter.area), res_log_number(classes.tonnage[k])}) +
                         comma_items(grade_items(classes.grade[k])));
  }
  return block;
}

void m_cal_res_gc_p029() {
  run_procedure({317, " ", "m_cal_res_gc_p029.bas"}, [](Procedure& p) { PerimeterResourceTable(p).run(); });
}
