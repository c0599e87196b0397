#include "postprocessing/confidence_limits.h"

#include <algorithm>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/fixed_text.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/post_run.h"
#include "postprocessing/post_step_inputs.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"

namespace {

using base::join;

constexpr const char* kLog = "logconflim_log.txt";
constexpr const char* kBlocks = "_tkrigmod.csv";
constexpr int kLogChannel = 5;

void log_line(std::vector<base::PrintItem> items = {}) {
  base::print(kLogChannel, items);
}

// Which command selects the domain's blocks of the kriged model into _tmpblk; empty for a domain
// type the step cannot select by.
std::string domain_selection(const PostStepInputs& in, const std::string& reef, const std::string& dom) {
  const std::string model = in.prefix + reef + "_krig_" + in.ft;
  switch (g_domain_type) {
    case 1:
      return "selexy  &IN=" + model + " &PERIM=" + in.prefix + reef +
             "dom_per &OUT=_tmpblk *X=XC *Y=YC @OUTSIDE=0 @PRINT=0 {DOM=" + dom + "}";
    case 2:
      return "seltri  &IN=" + model + " &OUT=_tmpblk &WIRETR=" + reef + "dom_tr &WIREPT=" + reef +
             "dom_pt *X=XC *Y=YC *Z=ZC @SELECT=3 @TOLERANC=0.001 {COLOUR=" + dom + "}";
    default:
      return "";
  }
}

std::string blocks_output(const PostStepInputs& in) {
  const std::string estimate = in.simple_kriging ? in.par + "SK" : in.par + "OK";
  const std::string variance = (in.simple_kriging ? "S" : "O") + in.par;
  return "output  &IN=_tmpblk *F1=XC *F2=YC *F3=ZC *F4=" + estimate + " *F5=" + variance +
         " *F6=PROPGR @CSV=1 @NODD=1 @ECHO=0 '" + kBlocks + "'";
}

KrigedBlock read_block(const std::string& line, int line_number) {
  const auto items = base::read_items(line);
  if (items.size() < 6)
    base::raise_error(
        62, std::string(kBlocks) + " line " + std::to_string(line_number) + " holds fewer than 6 items");
  KrigedBlock b;
  double* fields[] = {&b.xc, &b.yc, &b.zc, &b.estimate, &b.variance, &b.propgr};
  for (std::size_t i = 0; i < 6; ++i) *fields[i] = base::numeric_prefix(items[i]);
  return b;
}

// The rows of the domain's blocks, with the notes of single blocks in the log. A block the kriging
// gave no estimate or no variance (the package's absent value) has no limit: it is left out and
// counted, never worked out from -1E+30. Answers how many were left out.
std::size_t write_rows(Procedure& p, const InformationEffect& ie, const std::string& output) {
  const int in = p.open_channel(kBlocks, base::OpenMode::Input);
  const int out = p.open_channel(output, base::OpenMode::Output);
  int line_number = 0;
  std::size_t unestimated = 0;
  while (!base::eof(in)) {
    const std::string line = base::line_input(in);
    ++line_number;
    if (base::trim(line).empty()) continue;
    const KrigedBlock block = read_block(line, line_number);
    if (platform::dm::is_absent(block.estimate) || platform::dm::is_absent(block.variance)) {
      ++unestimated;
      continue;
    }
    const ConfidenceBlock limit = confidence_block(block.estimate, block.variance, ie.average_grade,
                                                   ie.block_variance, ie.relative_flag);
    if (limit.raised)
      log_line({"zok< zokmin (", join, block.estimate, join, " < ", join, kMinimumEstimate, join, ")"});
    if (limit.negative_variance)
      log_line({"Error! negative kriging variance at", join, block.xc, join, ",", join, block.yc, join, ",",
                join, block.zc});
    base::print(out, {confidence_limit_row(block, ie, limit)});
  }
  p.close_channel(out);
  p.close_channel(in);
  return unestimated;
}

// One domain of a reef. The domain's limits file is expected by the run's outcome; a domain without
// its information effect, or skipped, is named there with the reason.
void process_domain(Procedure& p, StepOutcome& outcome, platform::DatamineObject& dm,
                    const PostStepInputs& in, const std::string& reef, const std::string& dom) {
  const std::string ie_file = information_effect_file(reef, dom, in.ft);
  const std::string output = reef + "d" + dom + "_mp1_" + in.ft + ".txt";
  outcome.expect(StepOutput{output});
  g_current_file = ie_file;
  log_line({"Input file :" + ie_file});
  log_line();
  if (!m_check_if_file_exist_f003(ie_file)) {
    outcome.cause("reef " + reef + " domain " + dom + ": " + missing_text({ie_file}));
    return;
  }
  p.set_context("reef " + reef + " domain " + dom + ": " + ie_file);
  const InformationEffect ie = read_information_effect(ie_file);
  const std::string selection = domain_selection(in, reef, dom);
  if (selection.empty()) {
    // The blocks of a stacked-perimeter domain cannot be selected: the domain is left out rather
    // than given another domain's blocks.
    dialogs::msg_box("option not set.????");
    log_line({"Domain " + dom + " of reef " + reef + " skipped: domain type 3 is not handled by this step"});
    log_line();
    outcome.cause("reef " + reef + " domain " + dom +
                  ": stacked domain perimeters (domain type 3) are not handled");
    return;
  }
  // The blocks are selected from the reef's kriged model: without it the domain is named with the model
  // and the step that makes it, rather than stopped by the package's refusal of the selection.
  if (const std::string kriged = in.prefix + reef + "_krig_" + in.ft + ".dm";
      !m_check_if_file_exist_f003(kriged)) {
    const std::string why = "reef " + reef + " domain " + dom + ": " + missing_text({kriged});
    log_line({why});
    log_line();
    outcome.cause(why);
    return;
  }
  p.set_context("reef " + reef + " domain " + dom + ": selection of the kriged blocks");
  dm.ParseCommand(selection);
  for (int i = 0; i < 3; ++i) m_SlowDown_f029(g_time_delay);
  const std::int32_t count = m_Get_NumOfsamp_f019("_tmpblk");
  log_line({"Number of blocks in file ", join, reef, join, "d", join, base::numeric_prefix(dom), join,
            "m :", join, static_cast<long>(count)});
  log_line();
  log_line();
  try {
    read_back_output(dm, blocks_output(in), kBlocks, g_time_delay, "reef " + reef + " domain " + dom);
  } catch (const base::RuntimeError& e) {
    if (e.number() != 53) throw;
    dialogs::msg_box(std::string(kBlocks) + " was not written for reef " + reef + " domain " + dom +
                         ": the domain is skipped.",
                     dialogs::vbExclamation);
    log_line({std::string(kBlocks) + " was not written: domain skipped"});
    log_line();
    outcome.cause("reef " + reef + " domain " + dom + ": the kriged blocks could not be read");
    return;
  }
  log_line({"Output file " + output});
  log_line();
  p.set_context("reef " + reef + " domain " + dom + ": blocks of " + kBlocks);
  if (const std::size_t unestimated = write_rows(p, ie, output)) {
    const std::string why = "reef " + reef + " domain " + dom + ": " + base::grouped_count(unestimated) +
                            " of the " + base::grouped_count(static_cast<std::size_t>(std::max(count, 0))) +
                            " blocks of " + in.prefix + reef + "_krig_" + in.ft + " carry no " +
                            (in.simple_kriging ? in.par + "SK or S" : in.par + "OK or O") + in.par +
                            " (no estimate): they have no limits and are left out of " + output;
    log_line({why});
    log_line();
    outcome.cause(why);
  }
}

void write_log_header(const std::string& ft) {
  const auto when = base::now();
  log_line({std::string(84, '_')});
  log_line({"Date : " + base::short_date(when) + "    Time : " + base::long_time(when)});
  log_line({std::string(84, '_')});
  log_line();
  log_line({"File type selected : " + ft});
}

// A run that did not finish says so in the log, with its reasons, before the footer: the log never
// shows such a run as a normal one.
void write_log_unfinished(const std::vector<std::string>& reasons) {
  if (reasons.empty()) return;
  log_line({"The run did not finish:"});
  for (const std::string& reason : reasons) log_line({"  " + reason});
}

void write_log_footer() {
  const auto when = base::now();
  log_line({"Date :" + base::short_date(when) + "   Time :" + base::long_time(when)});
  log_line({std::string(38, '-') + "end of current run" + std::string(27, '-')});
}

}  // namespace

std::string confidence_limit_row(const KrigedBlock& block, const InformationEffect& ie,
                                 const ConfidenceBlock& limit) {
  ItemRow row;
  row.number(block.xc).number(block.yc).number(block.zc);
  // A raised estimate is the single-precision minimum.
  if (limit.raised)
    row.number(kMinimumEstimate, base::Precision::Single);
  else
    row.number(limit.z);
  row.number(block.variance)
      .number(block.propgr)
      .number(ie.dispersion)
      .number(ie.average_grade, base::Precision::Single);
  row.text(base::fixed_text(limit.p, 6))
      .text(base::fixed_text(limit.e, 6))
      .text(ie.variable)
      .text(ie.krig_type);
  return row.number(ie.relative_flag).str();
}

void confidence_limits_step() {
  if (!m_main_p074_any_reef_selected()) {
    dialogs::msg_box("You have not selected any reefs");
    return;
  }
  const auto in = post_step_inputs();
  if (in.par.empty()) {
    dialogs::msg_box("Select the estimation variable first.", dialogs::vbExclamation);
    return;
  }
  auto& post = forms::instance<frm_post>();
  run_procedure({424, " ", "frm_post"}, [&](Procedure& p) {
    StepOutcome outcome("Post Processing > Log - Confidence Limits(90%) and Efficiency");
    p.set_context("the start of the run");
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    hide_panel_for_run(p, "confidence limits");
    base::ch_dir(g_project_dir);
    if (post.Check2.value() == forms::vbChecked && m_check_if_file_exist_f003(kLog)) base::kill(kLog);
    p.open_channel(kLog, base::OpenMode::Append, kLogChannel);
    // A run stopped by an error ends its log entry with the error, written once the log is closed.
    p.on_failure([] {
      const int channel = base::free_file();
      base::open_channel(channel, kLog, base::OpenMode::Append);
      base::print(channel, {"The run stopped: " + last_failure_reason()});
      base::close_channel(channel);
    });
    write_log_header(in.ft);
    for (const std::string& reef : ticked_reefs()) {
      const auto domains = reef_domain_codes(reef);
      log_line({std::string(28, '_')});
      log_line({"REEF :" + reef});
      log_line({std::string(28, '_')});
      log_line();
      for (const std::string& dom : domains) process_domain(p, outcome, dm, in, reef, dom);
      base::ch_dir(g_project_dir);
    }
    write_log_unfinished(outcome.faults());
    write_log_footer();
    p.close_channel(kLogChannel);
    p.release_datamine();
    // The panel comes back first, so that the outcome is told over it.
    show_background_window();
    outcome.tell("Complete", dialogs::vbInformation);
  });
}
