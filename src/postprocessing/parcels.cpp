#include "postprocessing/parcels.h"

#include <algorithm>
#include <cmath>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/post_run.h"
#include "postprocessing/post_step_inputs.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_not_available.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

using base::join;

constexpr const char* kLog = "log_parcel.txt";
constexpr int kLogChannel = 5;

void log_line(std::vector<base::PrintItem> items = {}) {
  base::print(kLogChannel, items);
}

void progress(float percent) {
  forms::instance<frm_message>().ProgressBar1.set_value(std::clamp(percent, 0.f, 100.f));
}

// One domain's SMU file into its parcels file. A line that cannot be read stops the domain, named in
// the log and to the user. A domain without its SMU file, or stopped, keeps the run from finishing:
// the outcome names it with what to run first.
void process_domain(Procedure& p, StepOutcome& outcome, const std::string& reef, const std::string& dom,
                    const std::string& ft, const std::vector<float>& cutoffs) {
  auto& message = forms::instance<frm_message>();
  progress(0);
  message.Label1.set_caption("Processing Domain " +
                             base::label_text(base::numeric_prefix(dom), base::Precision::Double));
  const std::string input = reef + "d" + dom + "_smu_gtc_" + ft + ".csv";
  const std::string output = "w" + reef + "d" + dom + "_" + ft + ".csv";
  if (!m_check_if_file_exist_f003(input) || base::file_len(input) == 0) {
    log_line({"Reef " + reef + " Domain ", join, base::numeric_prefix(dom), join,
              " has no data, check if correct!!"});
    log_line({std::string(49, '-')});
    outcome.cause("reef " + reef + " domain " + dom + ": " + missing_text({input}));
    return;
  }
  log_line({"Input file  :" + input});
  log_line({"Output file :" + output});
  p.set_context("reef " + reef + " domain " + dom + ": " + input);
  const int in = p.open_channel(input, base::OpenMode::Input);
  const int out = p.open_channel(output, base::OpenMode::Output);
  const double length = static_cast<double>(base::lof(in));
  int line_number = 0;
  while (!base::eof(in)) {
    const std::string line = base::line_input(in);
    ++line_number;
    progress(static_cast<float>(
        std::min(100.0, std::floor(static_cast<double>(base::loc(in)) * 128 / length * 100))));
    if (base::trim(line).empty()) continue;
    const auto block = read_smu_line(line, cutoffs.size());
    if (!block) {
      const std::string where = input + " line " + std::to_string(line_number);
      log_line({where + " does not hold " + std::to_string(14 + 2 * cutoffs.size()) + " values: reef " +
                reef + " domain " + dom + " stopped there"});
      dialogs::msg_box(where + " does not hold " + std::to_string(14 + 2 * cutoffs.size()) +
                           " values: the parcels of reef " + reef + " domain " + dom + " stopped there.",
                       dialogs::vbExclamation);
      outcome.cause(where + " cannot be read: reef " + reef + " domain " + dom + " stopped there");
      break;
    }
    const auto classes = parcel_classes(block->estimate, block->propgr, block->p, block->g, cutoffs);
    base::print(out, {parcel_row(*block, classes)});
  }
  p.close_channel(out);
  p.close_channel(in);
}

// Runs the import of the tonnage and grade proportions over the parcels files just written. It makes
// the proportion model of every ticked reef: each is then a result the run expects, so that a reef the
// import could not make keeps the parcels from being complete.
void import_proportions(StepOutcome& outcome, const PostStepInputs& in) {
  if (!shell::step_registered(kProportionImport)) {
    outcome.cause(std::string(kStepNotAvailable) + " (" + kProportionImport + ")");
    return;
  }
  shell::call_step(kProportionImport);
  for (const std::string& reef : ticked_reefs())
    outcome.expect(StepOutput{in.prefix + reef + "_tpgp_" + in.ft + ".dm"});
}

}  // namespace

std::optional<SmuLine> read_smu_line(const std::string& line, std::size_t cutoffs) {
  const auto items = base::read_item_views(line);
  if (items.size() != 14 + 2 * cutoffs) return std::nullopt;
  std::vector<double> values(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == 10 || i == 11) continue;
    const auto value = base::parse_number(items[i]);
    if (!value) return std::nullopt;
    values[i] = *value;
  }
  SmuLine b;
  b.x = values[0];
  b.y = values[1];
  b.z_coord = values[2];
  b.estimate = values[3];
  b.propgr = values[5];
  b.lowc = values[8];
  b.bef = values[9];
  b.variable = std::string(items[10]);
  b.krig_type = std::string(items[11]);
  for (std::size_t k = 0; k < cutoffs; ++k) {
    b.p.push_back(static_cast<float>(values[14 + 2 * k]));
    b.g.push_back(static_cast<float>(values[15 + 2 * k]));
  }
  return b;
}

std::string parcel_row(const SmuLine& block, const ParcelClasses& classes) {
  ItemRow row;
  row.number(block.x).number(block.y).number(block.z_coord).number(classes.t).number(classes.z);
  row.number(base::round_decimals(block.lowc, 2)).number(base::round_decimals(block.bef, 2));
  row.text(block.variable).text(block.krig_type);
  for (std::size_t k = 0; k < classes.tp.size(); ++k) row.number(classes.tp[k]).number(classes.gp[k]);
  return row.str();
}

void grade_tonnage_parcels() {
  if (!m_main_p074_any_reef_selected()) {
    dialogs::msg_box("You have not selected any reefs");
    return;
  }
  const auto in = post_step_inputs();
  auto& post = forms::instance<frm_post>();
  bool complete = false;
  StepOutcome outcome("Post Processing > Grade and Tonnage Parcels");
  run_procedure({424, " ", "frm_post"}, [&](Procedure& p) {
    base::ch_dir(g_project_dir);
    // The list is checked before anything is written: more classes than a block holds would
    // otherwise stop the run at the first block.
    std::vector<float> cutoffs;
    try {
      for (double c : read_cutoff_grades(kMaxParcelCutoffs).grades) cutoffs.push_back(static_cast<float>(c));
    } catch (const base::RuntimeError& e) {
      dialogs::msg_box("The cut-off list cannot be used for the parcels: " + e.description() + ".",
                       dialogs::vbExclamation);
      return;
    }
    if (!m_checkdatamine1()) {
      dialogs::msg_box("DataMine was not running, the process cannot be completed");
      return;
    }
    hide_panel_for_run(p, "parcels");
    auto& message = forms::instance<frm_message>();
    message.show();
    p.hold_window(message);
    message.Label1.set_caption("Read number of Cut-Offs");
    progress(0);
    if (post.Check2.value() == forms::vbChecked && m_check_if_file_exist_f003(kLog)) base::kill(kLog);
    p.open_channel(kLog, base::OpenMode::Append, kLogChannel);
    const auto when = base::now();
    log_line({std::string(84, '_')});
    log_line({"Date :" + base::short_date(when) + "   Time :" + base::long_time(when)});
    log_line({std::string(84, '_')});
    log_line();
    log_line({"File type used : " + in.ft});
    log_line();
    for (const std::string& reef : ticked_reefs()) {
      const auto domains = reef_domain_codes(reef);
      log_line({std::string(27, '_')});
      log_line({"Reef : " + reef});
      log_line({std::string(27, '_')});
      log_line();
      log_line({" Number of domains :", join, static_cast<long>(domains.size())});
      log_line();
      if (domains.empty()) {
        // The package runs (it was checked above): the reef has no domains of this domain type.
        tell_reef_skipped(reef);
        continue;
      }
      for (const std::string& code : domains) {
        const std::string dom = domain_file_number(code);
        outcome.expect(StepOutput{"w" + reef + "d" + dom + "_" + in.ft + ".csv"});
        process_domain(p, outcome, reef, dom, in.ft, cutoffs);
      }
    }
    const auto end = base::now();
    log_line({"Date :" + base::short_date(end) + "   Time :" + base::long_time(end)});
    log_line({"------------------------------------end of current run-----------------------------"});
    p.close_channel(kLogChannel);
    complete = true;
  });
  if (!complete) return;
  // Parcels files that are not all there are no input for the proportion model: it is not imported,
  // and the model of an earlier run stays as it was. The proportion model is built from the files
  // just written, while the message window still shows; the parcels are complete only with it.
  if (outcome.faults().empty()) import_proportions(outcome, in);
  // The progress window goes before the closing word: left up, it covers that box's OK.
  if (forms::Form* message = forms::find_form(frm_message::form_name); message && message->loaded())
    message->unload();
  outcome.tell("Complete", dialogs::vbOKOnly);
  show_background_window();
}
