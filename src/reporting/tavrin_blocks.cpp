#include "reporting/tavrin_blocks.h"

#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "reporting/frm_cutoff.h"
#include "reporting/mining_block_classes.h"
#include "reporting/whittle_log.h"
#include "shared/csv_fields.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

constexpr const char* kMetals[] = {"_pge", "_cu", "_ni"};
constexpr const char* kModelSuffixes[] = {"mod_dd", "mod_ddc", "mod_dd1"};

void wait() {
  m_SlowDown_f029(g_time_delay);
}

// The answer of an input box; nothing when the user cancelled.
std::optional<std::string> ask(const char* prompt, const char* title, const char* preset) {
  return dialogs::input_box(prompt, title, preset);
}

// A whole number of blocks from an answer (rounded, halves to even); nothing when it is not a number.
std::optional<int> block_count(const std::string& answer) {
  const auto value = base::parse_number(answer);
  if (!value) {
    dialogs::msg_box("The number of mining blocks \"" + answer + "\" is not a number.",
                     dialogs::vbExclamation);
    return std::nullopt;
  }
  return base::to_int16(*value);
}

// A name that goes into command texts: no blank, quote, brace, comma or command mark.
bool usable_name(const std::string& name, const char* what) {
  if (!name.empty() && name.find_first_of(" \t'\"{},&@*") == std::string::npos) return true;
  dialogs::msg_box(std::string("The ") + what + " \"" + name +
                       "\" cannot be used: it must not be empty or hold blanks, "
                       "quotes, braces, commas or the marks & @ *.",
                   dialogs::vbExclamation);
  return false;
}

std::string model_name(int block, const std::string& reef, int metal) {
  return "mb" + std::to_string(block) + "_" + reef + kMetals[metal];
}

void unload_all(platform::DatamineObject& dm, int times) {
  for (int i = 0; i < times; ++i) dm.ParseCommand("unload-all-data");
}

// Sends an output command whose CSV was removed before, the unloads that follow it and the wait; the
// CSV must be there afterwards.
void extract(platform::DatamineObject& dm, const std::string& command, const std::string& csv, int unloads,
             const std::string& model) {
  remove_scratch_file(csv);
  dm.ParseCommand(command);
  unload_all(dm, unloads);
  wait();
  if (!m_check_if_file_exist_f003(csv))
    base::raise_error(base::err::kFileNotFound, model + ": no " + csv + " was written");
}

std::vector<float> line_values(const std::string& line, std::size_t count, const std::string& file) {
  std::vector<std::string> items(1);
  m_getcsvfields_f026(line, items);
  if (items.size() < count + 1)
    base::raise_error(base::err::kInputPastEndOfFile,
                      file + " holds a cell of fewer than " + std::to_string(count) + " values");
  std::vector<float> values;
  for (std::size_t k = 1; k <= count; ++k)
    values.push_back(static_cast<float>(base::numeric_prefix(items[k])));
  return values;
}

struct TableRun {
  bool diluted = false;
  long undiluted_cells = 0;
};

// Reads the two extracts of a model cell by cell into its table.
MiningBlockTable table_of_extracts(TableRun& run) {
  MiningBlockTable table;
  base::open_channel(1, "header.csv", base::OpenMode::Input);
  base::open_channel(2, "_tmpres.csv", base::OpenMode::Input);
  if (!base::eof(1)) base::line_input(1);
  if (!base::eof(2)) base::line_input(2);
  while (!base::eof(1)) {
    const auto cell = line_values(base::line_input(1), 7, "header.CSV");
    if (base::eof(2))
      base::raise_error(base::err::kInputPastEndOfFile, "_tmpres.csv holds fewer cells than header.CSV");
    const auto values = line_values(base::line_input(2), 19, "_tmpres.csv");
    ClassValues tp{}, gp{};
    for (std::size_t k = 0; k < kMiningBlockClasses; ++k) {
      tp[k] = values[5 + k];
      gp[k] = values[12 + k];
    }
    if (run.diluted && values[4] < 1 && !dilute_to_unit_width(values[4], tp, gp)) ++run.undiluted_cells;
    table.add_cell(cell[4] * cell[5] * cell[6], values[2], tp, gp);
  }
  base::close_channel(1);
  base::close_channel(2);
  return table;
}

std::string absent_to_zero() {
  std::string answers;
  for (const char* prefix : {"TP", "GP"})
    for (int k = 1; k <= 7; ++k) {
      const std::string f = prefix + std::to_string(k);
      answers += "'IF (" + f + "==absent())' '" + f + "=0' 'END' ";
    }
  return answers;
}

void table_model(platform::DatamineObject& dm, const std::string& model, TableRun& run) {
  unload_all(dm, 1);
  wait();
  base::ch_dir(g_project_dir);
  // The model's cells, its absent class values set to 0; an earlier model's _tmpw is never tabled.
  remove_scratch_file("_tmpw.dm");
  dm.ParseCommand("extra  &IN=" + model + " &OUT=_tmpw @ECHO=0 " + absent_to_zero() + "'' 'GO'");
  unload_all(dm, 2);
  wait();
  base::ch_dir(g_project_dir);
  if (!m_check_if_file_exist_f003("_tmpw.dm"))
    base::raise_error(base::err::kFileNotFound, "no model file " + model);
  extract(dm,
          "output  &IN=_tmpw *F1=XC *F2=YC *F3=ZC *F4=IJK *F5=XINC *F6=YINC *F7=ZINC @CSV=1 @NODD=0 @ECHO=0 "
          "'header.CSV'",
          "header.csv", 2, model);
  extract(
      dm,
      "output  &IN=_tmpw *F1=PCODE *F2=DISSOL *F3=SG *F4=WSG *F5=CW *F6=TP1 *F7=TP2 *F8=TP3 *F9=TP4 *F10=TP5 "
      "*F11=TP6 *F12=TP7 *F13=GP1 *F14=GP2 *F15=GP3 *F16=GP4 *F17=GP5 *F18=GP6 *F19=GP7 @CSV=1 @NODD=0 "
      "@ECHO=0 "
      "'_tmpres.csv'",
      "_tmpres.csv", 4, model);
  const MiningBlockTable table = table_of_extracts(run);
  std::vector<std::string> labels{"0"};
  for (const std::string& text : read_cutoff_grades(6).texts) labels.push_back(base::trim(text));
  base::open_channel(6, kWhittleResourceLog, base::OpenMode::Append);
  base::print(6, {mining_block_table_text(model, base::date_mdy(base::now()), labels, table), base::join});
  base::close_channel(6);
}

void end_of_tables() {
  if (forms::Form* message = forms::find_form(frm_message::form_name); message && message->loaded())
    message->unload();
  if (forms::instance<frm_cutoff>().loaded()) forms::instance<frm_cutoff>().unload();
  unload_background_window();
  show_main_window();
}

}  // namespace

void m_tavrin_p076() {
  run_procedure({243, " ", "m_tavrin_p076.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    const auto count_answer = ask("Number of mining blocks", "", "7");
    if (!count_answer) return;
    const auto blocks = block_count(*count_answer);
    if (!blocks) return;
    const auto reef = ask("Reef", "", "B");
    if (!reef || !usable_name(*reef, "reef code")) return;
    g_current_reef = *reef;
    const auto perimeter = ask("Mining block perimeter file", "", "b_block");
    if (!perimeter || !usable_name(*perimeter, "perimeter file")) return;
    for (int i = 1; i <= *blocks; ++i) {
      for (int metal = 0; metal < 3; ++metal)
        dm.ParseCommand("selexy  &IN=rr1_" + *reef + kModelSuffixes[metal] + " &PERIM=" + *perimeter +
                        " &OUT=" + model_name(i, *reef, metal) +
                        " *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {COLOUR=" + std::to_string(i) + "}");
      wait();
    }
    p.release_datamine();
    dialogs::msg_box("Complete", dialogs::vbInformation);
  });
}

void m_tavrinres_p077() {
  run_procedure({296, " ", "m_tavrinres_p077.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    p.on_failure(end_of_tables);
    hide_main_window();
    forms::instance<frm_cutoff>().hide();
    hide_background_window();
    auto& message = forms::instance<frm_message>();
    message.show();
    const auto diluted = ask("diluted Y  ", "", "N");
    const auto count_answer = diluted ? ask("Number of blocks", "", "7") : std::nullopt;
    const auto blocks = count_answer ? block_count(*count_answer) : std::nullopt;
    const auto reef = blocks ? ask("Reef", "", "B") : std::nullopt;
    if (!reef || !usable_name(*reef, "reef code")) return end_of_tables();
    g_current_reef = *reef;
    TableRun run;
    run.diluted = *diluted == "Y";
    std::vector<std::string> failed;
    const int models = *blocks * 3;
    for (int i = 1; i <= *blocks; ++i)
      for (int metal = 0; metal < 3; ++metal) {
        const std::string model = model_name(i, *reef, metal);
        g_current_file = model;
        message.Label1.set_caption("Create Resource Table " + model + " (model " +
                                   std::to_string((i - 1) * 3 + metal + 1) + " of " + std::to_string(models) +
                                   ")");
        try {
          table_model(dm, model, run);
        } catch (const base::RuntimeError& error) {
          base::close_channel(1);
          base::close_channel(2);
          base::close_channel(6);
          failed.push_back(model + " (" + error.description() + ")");
        }
      }
    p.release_datamine();
    base::close_all();
    message.unload();
    std::string text = "Complete";
    if (!failed.empty()) {
      text += "\nNot tabled:";
      for (const std::string& model : failed) text += "\n" + model;
    }
    if (run.undiluted_cells > 0)
      text +=
          "\n" + std::to_string(run.undiluted_cells) + " cells without a channel width were left undiluted.";
    dialogs::msg_box(text);
    end_of_tables();
  });
}
