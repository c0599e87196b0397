#include "postprocessing/change_of_support.h"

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
#include "shared/frm_reefs.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"

namespace {

using base::join;

constexpr const char* kLog = "smu_gtc_log.txt";
constexpr int kLogChannel = 5;
constexpr const char* kDatamineNotRunning = "DataMine was not running, the process cannot be completed";

void log_line(std::vector<base::PrintItem> items = {}) {
  base::print(kLogChannel, items);
}

void log_missing_limits(const std::string& reef, const std::string& dom) {
  log_line();
  log_line({std::string(43, '-')});
  log_line({"Critical error - check!!"});
  log_line({"No data for reef " + reef + " domain ", join, base::numeric_prefix(dom)});
  log_line({std::string(43, '-')});
  log_line();
}

// One domain: its limits file line by line into the SMU file. A line that cannot be read stops the
// domain (named in the log and to the user); the run goes on with the next domain. A domain without its
// limits, or stopped, keeps the run from finishing: the outcome names it with what to run first. The
// SMU file is written only once every line was read: a stopped domain leaves no partial table under
// the result's name (an earlier run's file stays as it was).
void process_domain(Procedure& p, StepOutcome& outcome, const std::string& reef, const std::string& dom,
                    const std::string& ft, const std::vector<double>& cutoffs) {
  const std::string limits = reef + "d" + dom + "_mp1_" + ft + ".txt";
  if (!m_check_if_file_exist_f003(limits)) {
    log_missing_limits(reef, dom);
    outcome.cause("reef " + reef + " domain " + dom + ": " + missing_text({limits}));
    return;
  }
  p.set_context("reef " + reef + " domain " + dom + ": " + limits);
  const int in = p.open_channel(limits, base::OpenMode::Input);
  std::vector<std::string> rows;
  int line_number = 0;
  while (!base::eof(in)) {
    const std::string line = base::line_input(in);
    ++line_number;
    if (base::trim(line).empty()) continue;
    const auto block = read_limit_line(line);
    if (!block) {
      const std::string where = limits + " line " + std::to_string(line_number);
      log_line({where + " does not hold 13 items: reef " + reef + " domain " + dom + " stopped there"});
      dialogs::msg_box(where + " does not hold 13 items: the change of support of reef " + reef + " domain " +
                           dom + " stopped there.",
                       dialogs::vbExclamation);
      outcome.cause(where + " does not hold 13 items: reef " + reef + " domain " + dom + " stopped there");
      p.close_channel(in);
      return;
    }
    const auto smu = smu_above_cutoffs(block->z, block->vk, block->vd, block->m, block->flag, cutoffs);
    if (smu.negative_vk)
      log_line({"Negative kriging variance counted as 0 at", join, block->xc, join, ",", join, block->yc,
                join, ",", join, block->zc});
    rows.push_back(smu_gtc_row(*block, smu));
  }
  p.close_channel(in);
  const int out = p.open_channel(reef + "d" + dom + "_smu_gtc_" + ft + ".csv", base::OpenMode::Output);
  for (const std::string& row : rows) base::print(out, {row});
  p.close_channel(out);
}

}  // namespace

std::optional<LimitLine> read_limit_line(const std::string& line) {
  const auto items = base::read_item_views(line);
  if (items.size() < 13) return std::nullopt;
  LimitLine b;
  double* numbers[] = {&b.xc, &b.yc, &b.zc, &b.z, &b.vk, &b.propgr, &b.vd, &b.m, &b.p, &b.e};
  for (std::size_t i = 0; i < 10; ++i) {
    const auto value = base::parse_number(items[i]);
    if (!value) return std::nullopt;
    *numbers[i] = *value;
  }
  const auto flag = base::parse_number(items[12]);
  if (!flag) return std::nullopt;
  b.variable = std::string(items[10]);
  b.krig_type = std::string(items[11]);
  b.flag = *flag;
  return b;
}

std::string smu_gtc_row(const LimitLine& block, const SmuGradeTonnage& smu) {
  ItemRow row;
  for (double v :
       {block.xc, block.yc, block.zc, block.z, smu.vk, block.propgr, smu.vd, block.m, block.p, block.e})
    row.number(v);
  row.text(block.variable).text(block.krig_type).number(block.vk).number(block.vd);
  for (std::size_t i = 0; i < smu.p.size(); ++i) row.number(smu.p[i]).number(smu.g[i]);
  // Every one of the first 14 values is followed by a comma, also when no pair follows.
  return smu.p.empty() ? row.str() + "," : row.str();
}

void m_change_of_support_p065() {
  const auto in = post_step_inputs();
  auto& post = forms::instance<frm_post>();
  run_procedure({231, " ", "m_change_of_support_p065"}, [&](Procedure& p) {
    StepOutcome outcome("Post Processing > Indirect Log Normal Change of Support");
    base::ch_dir(g_project_dir);
    // The list is checked before anything is written: more cut-offs than the step computes with
    // would otherwise stop it in the middle of a domain.
    std::vector<double> cutoffs;
    try {
      cutoffs = read_cutoff_grades(kMaxSmuCutoffs).grades;
    } catch (const base::RuntimeError& e) {
      dialogs::msg_box("The cut-off list cannot be used for the change of support: " + e.description() + ".",
                       dialogs::vbExclamation);
      return;
    }
    if (!m_checkdatamine1()) {
      dialogs::msg_box(kDatamineNotRunning);
      return;
    }
    hide_panel_for_run(p, "change of support");
    if (post.Check2.value() == forms::vbChecked && m_check_if_file_exist_f003(kLog)) base::kill(kLog);
    p.open_channel(kLog, base::OpenMode::Append, kLogChannel);
    const auto when = base::now();
    log_line({std::string(81, '_')});
    log_line({"Date :" + base::short_date(when) + "  Time :" + base::long_time(when)});
    log_line();
    for (const std::string& reef : ticked_reefs()) {
      log_line({std::string(21, '_')});
      log_line({"Reef " + reef});
      log_line({std::string(21, '_')});
      const auto domains = reef_domain_codes(reef);
      if (domains.empty()) {
        // The package runs (it was checked above): the reef has no domains of this domain type.
        log_line({"No domains found for reef " + reef + ": skipped"});
        tell_reef_skipped(reef);
        continue;
      }
      std::vector<std::string> numbers;
      for (const std::string& dom : domains) numbers.push_back(domain_file_number(dom));
      outcome.expect({.reefs = {reef}, .domains = numbers, .type = in.ft});
      for (const std::string& dom : numbers) process_domain(p, outcome, reef, dom, in.ft, cutoffs);
    }
    const auto end = base::now();
    log_line({"Date :" + base::short_date(end) + "   Time " + base::long_time(end)});
    log_line({"---------------------------------end of current run------------------------------"});
    p.close_channel(kLogChannel);
    show_background_window();
    outcome.tell("Complete", dialogs::vbInformation);
  });
}
