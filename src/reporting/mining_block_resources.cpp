#include "reporting/mining_block_resources.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/input_file.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/datamine/table_file.h"
#include "platform/dialogs.h"
#include "reporting/appended_file.h"
#include "reporting/empty_selection.h"
#include "reporting/frm_cutoff.h"
#include "reporting/model_fields.h"
#include "reporting/resource_classes.h"
#include "reporting/whittle_log.h"
#include "shared/all_zero_table.h"
#include "shared/counting.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/frm_sel_var.h"
#include "shared/mining_block_grade_fields.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shared/told_stop.h"

namespace {

// The fields of the table that steps before it add to the model.
std::vector<FieldSource> mining_block_fields() {
  std::vector<FieldSource> fields{kChannelWidth};
  for (const std::string& grade : kMiningBlockGradeFields)
    fields.push_back({grade.c_str(), "Grade Estimation"});
  fields.push_back({"PROPG", "Geological Block Models"});
  return fields;
}

// The values extract of a block's cells: CW, the grade fields, PROPG and SG, in that order.
std::string values_extract_fields() {
  std::string fields = "*F1=CW";
  int number = 2;
  for (const std::string& grade : kMiningBlockGradeFields)
    fields += " *F" + std::to_string(number++) + "=" + grade;
  fields += " *F" + std::to_string(number) + "=PROPG";
  return fields + " *F" + std::to_string(number + 1) + "=SG";
}

constexpr const char* kCheckedPerimeters = "_tmp";

// Whether the model file holds the field; not when it cannot be read (the commands then say why).
bool model_holds(const std::string& model, const char* field) {
  try {
    return platform::dm::TableFileReader(base::resolve(g_project_dir + "\\" + model + ".dm")).find(field) >=
           0;
  } catch (const std::exception&) {
    return false;
  }
}
constexpr const char* kColourList = "_tmpcol.csv";

bool next_line(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::vector<std::string> list_items(const forms::ListBox& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.list_count(); ++i) items.push_back(list.list(i));
  return items;
}

void wait() {
  m_SlowDown_f029(g_time_delay);
}

// The COLOUR values of the checked perimeters, in ascending order, each once.
std::vector<std::string> block_colours(platform::DatamineObject& dm) {
  dm.ParseCommand(std::string("count  &IN=") + kCheckedPerimeters + " &OUT=_tmpcol *KEY1=COLOUR");
  read_back_output(dm,
                   std::string("output  &IN=_tmpcol *F1=COLOUR @CSV=1 @NODD=1 @ECHO=0 '") + kColourList + "'",
                   kColourList, g_time_delay, "the mining blocks");
  base::InputStream list(base::resolve(kColourList));
  std::vector<std::string> colours;
  for (std::string line; next_line(list, line);)
    if (!base::trim(line).empty()) colours.push_back(base::number_text(base::numeric_prefix(line)));
  return colours;
}

}  // namespace

MiningBlockResource table_mining_block(std::istream& header, std::istream& values, const std::string& grade,
                                       const std::vector<double>& class_cutoffs,
                                       const model_cells::ReefShares& shares) {
  // The two files hold the same cells in the same order: joined line by line, they are one extract of
  // each cell's sizes beside its values, which the kriged-model table's rule counts.
  std::string joined, cell, line;
  next_line(header, cell);
  next_line(values, line);
  joined = cell + "," + line + "\n";
  while (next_line(header, cell)) {
    if (!next_line(values, line))
      base::raise_error(base::err::kInputPastEndOfFile, "_tmpres.csv holds fewer cells than header.CSV");
    joined += cell + "," + line + "\n";
  }
  std::istringstream extract(joined);
  // CW is averaged as a grade is: weighted by the reef tonnage, over the cells of class 1. A cell
  // without an SG weighs nothing, as it always has here: the table has no default SG.
  const ResourceQuery query{grade, {grade, "CW"}, 0.0, class_cutoffs, true, shares};
  const ResourceClasses classes = table_extract(extract, query);
  MiningBlockResource resource;
  resource.absent = classes.absent;
  resource.unknown_records = classes.unknown_records;
  for (std::size_t k = 0; k < class_cutoffs.size(); ++k) {
    resource.tonnage.push_back(static_cast<float>(classes.tonnage[k]));
    resource.metal.push_back(classes.tonnage[k] * classes.grade[k][0].value_or(0));
  }
  if (!class_cutoffs.empty() && classes.grade[0][1]) resource.cw = static_cast<float>(*classes.grade[0][1]);
  return resource;
}

ResLogBlock mining_block_log_block(const std::string& perimeter, const std::string& colour,
                                   const std::string& date, const std::vector<std::string>& grade_texts,
                                   const MiningBlockResource& resource) {
  ResLogBlock block;
  block.title = perimeter + " block " + colour;
  block.header = "File,Date,Cut-Off,Tonnage,Av grade(g/t),Metal Content,Moz,cw";
  for (std::size_t row = 0; row < resource.tonnage.size(); ++row) {
    const float tonnage = resource.tonnage[row];
    const double metal = resource.metal[row];
    const float grade = tonnage > 0 ? static_cast<float>(metal / tonnage) : 0.0f;
    const std::string label = row == 0 ? "0" : row <= grade_texts.size() ? grade_texts[row - 1] : "";
    // A row without tonnage has no width to show, nor has a block none of whose cells carries CW.
    block.rows.push_back(res_log_line({perimeter, date, label, whittle_number(tonnage), whittle_number(grade),
                                       res_log_number(metal), res_log_number(metal / 31.10348 / 1000000),
                                       tonnage > 0 && resource.cw ? whittle_number(*resource.cw) : ""}));
  }
  if (!resource.absent.empty()) block.notes.push_back(res_log_note(resource.absent.text()));
  return block;
}

std::string zero_cutoff_row(const ResLogBlock& block) {
  const std::string& row = block.rows.front();
  return block.title + row.substr(row.find(','));
}

namespace {

// "AUOK, AUSK or AUI": the grade fields the "Estimation Variables" panel offers for this table.
std::string grade_field_choice() {
  std::string choice;
  for (std::size_t i = 0; i < kMiningBlockGradeFields.size(); ++i)
    choice += (i == 0                                    ? ""
               : i + 1 == kMiningBlockGradeFields.size() ? " or "
                                                         : ", ") +
              kMiningBlockGradeFields[i];
  return choice;
}

// The grade the blocks are tabled by: one of the model's grade fields, chosen on the panel. Nothing,
// after saying so and naming the fields to choose from, when none is chosen, when more than one is (the
// table has one grade column), or when the one chosen is not a grade field the table reads. A person
// who closed the panel (which drops the choice) learns how to bring it back.
std::optional<std::string> chosen_grade(const std::vector<std::string>& variables, bool panel_closed) {
  const std::string lead = "The mining-block table grades its blocks by one grade field of the model";
  const std::string choose =
      " Choose one of the model's grade fields " + grade_field_choice() + " under \"Estimation Variables\".";
  std::string chosen;
  for (const std::string& v : variables) chosen += (chosen.empty() ? "" : ", ") + base::trim(v);
  std::string refusal;
  if (variables.empty())
    refusal = lead + ", and none is chosen." + choose +
              (panel_closed ? " Its window was closed: \"Calculate Resources for mining blocks\" under "
                              "\"Resource Reporting\" shows it again."
                            : "");
  else if (variables.size() > 1)
    refusal = lead + ", and " + std::to_string(variables.size()) + " are chosen (" + chosen + ")." + choose;
  else if (std::find(kMiningBlockGradeFields.begin(), kMiningBlockGradeFields.end(), chosen) ==
           kMiningBlockGradeFields.end())
    refusal = lead + ": " + chosen + " is not one it reads." + choose;
  if (refusal.empty()) return chosen;
  dialogs::msg_box(refusal, dialogs::vbExclamation);
  return std::nullopt;
}

}  // namespace

void m_cal_res_per_p031() {
  run_procedure({350, " ", "m_cal_res_per_p031.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    hide_background_window();
    // A failure puts the step's windows away and the main window back, as the end of a run does.
    p.on_failure([] {
      if (forms::instance<frm_cutoff>().loaded()) forms::instance<frm_cutoff>().unload();
      unload_background_window();
      show_main_window();
    });
    const auto note = std::make_shared<StopNote>(StopNote{"The mining-block resource table", "", ""});
    run_telling_stops(p, note, [&] {
      auto& panel = forms::instance<frm_sel_var>();
      const bool panel_closed = !panel.loaded();  // read before List2, whose reading would load it
      const std::optional<std::string> grade =
          chosen_grade(panel_closed ? std::vector<std::string>{} : list_items(panel.List2), panel_closed);
      if (!grade) {
        p.release_datamine();
        show_background_window();
        return;
      }
      if (!m_get_dm_filename_p051("Get mining block perimeter file")) return;
      const std::string perimeter = g_current_file;
      // The user's file stays as it is: its checked copy is the one the blocks are selected from.
      // An earlier run's checked copy is gone: the work files of earlier runs are removed as a run begins.
      dm.ParseCommand("checkit   &IN=" + perimeter + " &OUT=" + kCheckedPerimeters);
      wait();
      base::ch_dir(g_project_dir);
      if (!m_check_if_file_exist_f003(std::string(kCheckedPerimeters) + ".dm"))
        base::raise_error(base::err::kFileNotFound,
                          "the perimeter file " + perimeter + " could not be checked");
      if (!m_get_dm_filename_p051("Select Block Model to Evaluate")) return;
      const std::string model = g_current_file;
      g_current_file = perimeter;
      const std::vector<std::string> colours = block_colours(dm);

      const CutoffList cutoffs = read_cutoff_grades(kMaxMiningBlockGrades);
      if (cutoffs.count() < 1) dialogs::msg_box(kNoCutoffGrades, dialogs::vbCritical | dialogs::vbOKOnly);
      std::vector<std::string> grade_texts;
      for (const std::string& text : cutoffs.texts) grade_texts.push_back(base::trim(text));

      StepOutcome outcome("The mining-block table");
      bool any_tonnage = false;
      // The model's own cells are told apart by what the whole model holds of each, as the kriged-model
      // table tells them.
      const model_cells::ReefShares shares = model_reef_shares(model + ".dm");
      // A cell's parent, where the model keeps it, tells the parts that fill their cell between them.
      const bool with_ijk = model_holds(model, "IJK");
      // Every block is of the one model: a model whose reef cannot be told is tabled in none, and that is
      // known from the whole model before any block is written.
      const std::size_t unknown = unknown_reef_records(model + ".dm", "PROPG");
      if (unknown > 0) outcome.cause(unknown_reef_cause(model, unknown));
      // Otherwise the table's end is read from the log it appends to.
      else
        outcome.expect(StepOutput{kMiningBlockLog});
      std::size_t blocks = 0;
      for (const std::string& colour : unknown > 0 ? std::vector<std::string>() : colours) {
        note->model = perimeter + " block " + colour;
        dm.ParseCommand("selexy  &IN=" + model + " &PERIM=" + kCheckedPerimeters +
                        " &OUT=_tmb *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {COLOUR=" + colour + "}");
        wait();
        wait();
        base::ch_dir(g_project_dir);
        // The fields that steps before the table add to the model, named with their step when the
        // model lacks one.
        reading_fields(model, mining_block_fields(), [&] {
          read_back_output(dm,
                           std::string("output  &IN=_tmb *F1=XC *F2=YC *F3=ZC *F4=XINC *F5=YINC *F6=ZINC ") +
                               (with_ijk ? "*F7=IJK " : "") + "@CSV=1 @NODD=0 @ECHO=0 'header.CSV'",
                           "header.csv", g_time_delay, note->model);
          read_back_output(
              dm, "output  &IN=_tmb " + values_extract_fields() + " @CSV=1 @NODD=0 @ECHO=0 '_tmpres.csv'",
              "_tmpres.csv", g_time_delay, note->model);
        });
        base::InputStream header(base::resolve("header.csv"));
        base::InputStream values(base::resolve("_tmpres.csv"));
        const MiningBlockResource resource =
            table_mining_block(header, values, *grade, cutoffs.class_cutoffs(), shares);
        // Every block is of the one model: a model whose reef cannot be told is tabled in none.
        if (resource.unknown_records > 0) {
          outcome.cause(unknown_reef_cause(model, resource.unknown_records));
          break;
        }
        for (float tonnage : resource.tonnage) any_tonnage = any_tonnage || tonnage != 0;
        const ResLogBlock block =
            mining_block_log_block(perimeter, colour, base::date_mdy(base::now()), grade_texts, resource);
        append_res_log_block(kMiningBlockLog, block);
        // log_res_zero.csv: the header once a run, then each block's row at cut-off 0.
        if (blocks++ == 0) append_to(kMiningBlockZeroLog, block.header + "\r\n");
        append_to(kMiningBlockZeroLog, zero_cutoff_row(block) + "\r\n");
        if (!resource.absent.empty()) outcome.note(note->model + ": " + resource.absent.text());
      }
      note->model.clear();
      p.release_datamine();
      if (forms::instance<frm_cutoff>().loaded()) forms::instance<frm_cutoff>().unload();
      unload_background_window();
      // Blocks of 0 are tabled for a block the model has no cell in; a table where none has is told as
      // the outcome's cause. The outcome reads the log, which holds the blocks of earlier runs beside
      // this run's: only the tabling sees that no block held tonnage.
      if (!any_tonnage && outcome.faults().empty())
        outcome.cause(all_zero_table_cause(
            kMiningBlockLog, "No cell of " + model + " inside a block of " + perimeter +
                                 " holds reef tonnage (PROPG and SG above 0) with a value of " + *grade +
                                 "."));
      // The closing words name the tables written and what they table.
      outcome.tell((blocks == 1 ? "Complete: the table of 1 mining block"
                                : "Complete: the tables of " + std::to_string(blocks) + " mining blocks") +
                       " of " + perimeter + " (" + model + " graded by " + *grade + ") are appended to " +
                       kMiningBlockLog + ", their rows at cut-off 0 to " + kMiningBlockZeroLog + ".",
                   dialogs::vbInformation | dialogs::vbSystemModal);
    });
  });
}
