#include "reporting/mining_block_models.h"

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "reporting/frm_cutoff.h"
#include "reporting/whittle_log.h"
#include "shared/box_rules.h"
#include "shared/csv_fields.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

constexpr std::size_t kGeometryItems = 7;  // XC YC ZC IJK XINC YINC ZINC
constexpr std::size_t kValueItems = 19;
constexpr std::size_t kSg = 2, kCw = 4, kTp1 = 5, kGp1 = 12;

void unload_all(platform::DatamineObject& dm, int times) {
  for (int i = 0; i < times; ++i) dm.ParseCommand("unload-all-data");
}

void wait() {
  m_SlowDown_f029(g_time_delay);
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

}  // namespace

std::optional<std::string> ask_mining_block_name(const char* prompt, const char* preset) {
  return forms::ask({prompt, "", preset}, file_name_rule());
}

std::optional<int> ask_block_count(const char* prompt) {
  // A thousand blocks outnumber any mine's block plan.
  static const forms::BoxRule rule = forms::BoxRule::whole_from(0, 1000);
  const auto answer = forms::ask({prompt, "", "7"}, rule);
  if (!answer) return std::nullopt;
  return static_cast<int>(*base::parse_number(base::trim(*answer)));
}

std::string absent_classes_to_zero() {
  std::string answers;
  for (int k = 1; k <= 7; ++k) {
    const std::string f = "TP" + std::to_string(k);
    answers += "'IF (" + f + "==absent())' '" + f + "=0' 'END' ";
  }
  return answers;
}

void send_extract(platform::DatamineObject& dm, const std::string& command, const std::string& csv,
                  int unloads, const std::string& model) {
  remove_scratch_file(csv);
  dm.ParseCommand(command);
  unload_all(dm, unloads);
  wait();
  if (!m_check_if_file_exist_f003(csv))
    base::raise_error(base::err::kFileNotFound, model + ": no " + csv + " was written");
}

void copy_model_to_tmpw(platform::DatamineObject& dm, const std::string& model) {
  // An earlier model's _tmpw must never be tabled in place of this one.
  base::ch_dir(g_project_dir);
  remove_scratch_file("_tmpw.dm");
  dm.ParseCommand("extra  &IN=" + model + " &OUT=_tmpw @ECHO=0 " + absent_classes_to_zero() + "'' 'GO'");
  unload_all(dm, 2);
  wait();
  base::ch_dir(g_project_dir);
  if (!m_check_if_file_exist_f003("_tmpw.dm"))
    base::raise_error(base::err::kFileNotFound, "no model file " + model);
}

void extract_model_geometry(platform::DatamineObject& dm, const std::string& model, int unloads) {
  dm.ParseCommand("unload-all-data");
  wait();
  copy_model_to_tmpw(dm, model);
  send_extract(
      dm,
      "output  &IN=_tmpw *F1=XC *F2=YC *F3=ZC *F4=IJK *F5=XINC *F6=YINC *F7=ZINC @CSV=1 @NODD=0 @ECHO=0 "
      "'header.CSV'",
      "header.csv", unloads, model);
}

std::vector<std::string> mining_block_row_labels() {
  std::vector<std::string> labels{"0"};
  for (const std::string& text : read_cutoff_grades(6).texts) labels.push_back(base::trim(text));
  return labels;
}

ModelExtract read_model_extracts(const std::vector<std::size_t>& averaged, bool diluted,
                                 long& undiluted_cells) {
  ModelExtract extract;
  std::vector<double> sums(averaged.size(), 0.0);
  std::vector<long> counted(averaged.size(), 0);
  base::open_channel(1, "header.csv", base::OpenMode::Input);
  base::open_channel(2, "_tmpres.csv", base::OpenMode::Input);
  if (!base::eof(1)) base::line_input(1);
  std::vector<std::string> names(1);
  if (!base::eof(2)) m_getcsvfields_f026(base::line_input(2), names);
  const auto name = [&names](std::size_t item) {
    return item + 1 < names.size() ? base::trim(names[item + 1]) : "item " + std::to_string(item + 1);
  };
  while (!base::eof(1)) {
    const auto cell = line_values(base::line_input(1), kGeometryItems, "header.CSV");
    if (base::eof(2))
      base::raise_error(base::err::kInputPastEndOfFile, "_tmpres.csv holds fewer cells than header.CSV");
    const auto values = line_values(base::line_input(2), kValueItems, "_tmpres.csv");
    ClassValues tp{}, gp{};
    std::string ungraded;
    for (std::size_t k = 0; k < kMiningBlockClasses; ++k) {
      tp[k] = platform::dm::is_absent(values[kTp1 + k]) ? 0.0f : values[kTp1 + k];
      gp[k] = values[kGp1 + k];
      if (ungraded.empty() && tp[k] > 0 && platform::dm::is_absent(gp[k]))
        ungraded = "GP" + std::to_string(k + 1) + " (its TP" + std::to_string(k + 1) + " above 0)";
    }
    if (!cell_density(values[kSg], 0)) {
      extract.absent.left_out("SG");
      continue;
    }
    if (!ungraded.empty()) {
      extract.absent.left_out(ungraded);
      continue;
    }
    ++extract.cells;
    for (std::size_t a = 0; a < averaged.size(); ++a) {
      if (platform::dm::is_absent(values[averaged[a]])) {
        extract.absent.out_of_mean(name(averaged[a]));
        continue;
      }
      sums[a] += values[averaged[a]];
      ++counted[a];
    }
    if (diluted && !dilute_to_unit_width(values[kCw], tp, gp)) ++undiluted_cells;
    extract.table.add_cell(cell[4] * cell[5] * cell[6], values[kSg], tp, gp);
  }
  base::close_channel(1);
  base::close_channel(2);
  for (std::size_t a = 0; a < averaged.size(); ++a)
    extract.means.push_back(counted[a] > 0 ? static_cast<float>(sums[a] / static_cast<double>(counted[a]))
                                           : 0.0f);
  return extract;
}

void append_whittle_block(const std::string& text) {
  base::open_channel(6, kWhittleResourceLog, base::OpenMode::Append);
  base::print(6, {text, base::join});
  base::close_channel(6);
}

MiningBlockModelRun::MiningBlockModelRun(Procedure& p, std::string step) : outcome_(std::move(step)) {
  p.on_failure(restore_windows);
  hide_main_window();
  forms::instance<frm_cutoff>().hide();
  hide_background_window();
  forms::instance<frm_message>().show();
}

void MiningBlockModelRun::table(const std::string& model, int index, int count,
                                const std::function<void()>& table) {
  g_current_file = model;
  forms::instance<frm_message>().Label1.set_caption("Create Resource Table " + model + " (model " +
                                                    std::to_string(index) + " of " + std::to_string(count) +
                                                    ")");
  try {
    table();
    ++tabled_;
  } catch (const base::RuntimeError& error) {
    for (int channel : {1, 2, 6}) base::close_channel(channel);
    not_tabled_.push_back(model + " was not tabled: " + error.description());
  }
}

void MiningBlockModelRun::note_absent(const std::string& model, const AbsentCells& absent) {
  if (!absent.empty()) outcome_.note(model + ": " + absent.text());
}

void MiningBlockModelRun::finish(Procedure& p) {
  p.release_datamine();
  base::close_all();
  forms::instance<frm_message>().unload();
  for (const std::string& why : not_tabled_) outcome_.cause(why);
  if (tabled_ > 0)
    outcome_.expect(StepOutput{kWhittleResourceLog});
  else if (not_tabled_.empty())
    outcome_.cause("no block was asked for: the number of blocks is 0");
  std::string text = "Complete";
  if (undiluted_cells > 0)
    text += "\n" + std::to_string(undiluted_cells) + " cells without a channel width were left undiluted.";
  outcome_.tell(text, dialogs::vbOKOnly);
  restore_windows();
}

void MiningBlockModelRun::restore_windows() {
  if (forms::Form* message = forms::find_form(frm_message::form_name); message && message->loaded())
    message->unload();
  if (forms::instance<frm_cutoff>().loaded()) forms::instance<frm_cutoff>().unload();
  unload_background_window();
  show_main_window();
}
