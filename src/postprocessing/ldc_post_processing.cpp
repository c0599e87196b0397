#include "postprocessing/ldc_post_processing.h"

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/post_run.h"
#include "postprocessing/post_step_inputs.h"
#include "shared/counting.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

constexpr const char* kClasses = "_tmpdom.csv";
constexpr const char* kCentres = "_tmpdom2.csv";
constexpr const char* kReport = "naublk.csv";

std::vector<std::string> lines_of(Procedure& p, const std::string& file) {
  std::vector<std::string> lines;
  const int channel = p.open_channel(file, base::OpenMode::Input);
  while (!base::eof(channel)) {
    std::string line = base::line_input(channel);
    if (!base::trim(line).empty()) lines.push_back(std::move(line));
  }
  p.close_channel(channel);
  return lines;
}

// The first LM block whose pooled proportion differs from its blocks' totals, and how many do.
struct Mismatches {
  int count = 0;
  std::string first;
};

struct LdcRun {
  Procedure& p;
  platform::DatamineObject& dm;
  PostStepInputs in;
  std::int16_t lm_x, lm_y, lm_z;
  int report;
  StepOutcome& outcome;
  long lm_block = 0;
  Mismatches mismatches;

  // The proportion model of the parcels, which the LDC blocks are read from.
  std::string parcels_model(const std::string& reef) const { return in.prefix + reef + "_tpgp_" + in.ft; }

  std::string selection(const std::string& reef, const std::string& dom) const {
    const std::string model = parcels_model(reef);
    if (g_domain_type == 2)
      return "seltri  &IN=" + model + " &OUT=_tmpdom &WIRETR=" + reef + "dom_tr &WIREPT=" + reef +
             "dom_pt *X=XC *Y=YC *Z=ZC @SELECT=3 @TOLERANC=0.001 {COLOUR=" + dom + "}";
    return "selexy  &IN=" + model + " &PERIM=" + in.prefix + reef +
           "dom_per &OUT=_tmpdom *X=XC *Y=YC @OUTSIDE=0  @PRINT=0 {DOM= " + dom + "}";
  }

  void domain(const std::string& reef, const std::string& dom, std::size_t domain_count) {
    p.set_context("reef " + reef + " domain " + dom + ": selection of the proportion model");
    if (m_check_if_file_exist_f003("_tmpdom.dm")) dm.ParseCommand("delete  &IN=_tmpdom @CONFIRM=0");
    dm.ParseCommand(selection(reef, dom));
    m_SlowDown_f029(g_time_delay);
    const std::int32_t count = m_Get_NumOfsamp_f019("_tmpdom");
    base::ch_dir(g_project_dir);
    const std::string output = "ldc_" + reef + "_d" + dom + ".csv";
    // A domain without blocks has no LDC result: its file of an earlier run stays as it was.
    if (count <= 0) {
      outcome.cause("reef " + reef + " domain " + dom + ": " + parcels_model(reef) +
                    " holds no block of the domain");
      return;
    }
    outcome.expect(StepOutput{output});
    dm.ParseCommand("extra  &IN=_tmpdom &OUT=_tmp1 @ECHO=0 'XIND= (INT((XC-XMORIG)/" +
                    base::label_text(lm_x) + "))+1' 'YIND= (INT((YC-YMORIG)/" + base::label_text(lm_y) +
                    "))+1'    'ZIND= (INT((ZC-ZMORIG)/" + base::label_text(lm_z) +
                    "))+1'                                        '' '' '' '' 'GO'");
    dm.ParseCommand(
        "sortx  &IN=_tmp1 &OUT=_tmp1s *KEY1=XIND *KEY2=YIND *KEY3=ZIND *KEY4=AU @BINS=5 @ORDER=1");
    // Stale extracts are never read as this domain's.
    remove_scratch_file(kClasses);
    remove_scratch_file(kCentres);
    dm.ParseCommand(
        "output  &IN=_tmp1s *F1=XIND *F2=YIND *F3=ZIND *F4=PROPGR *F5=AU *F6=TP1 *F7=GP1 *F8=TP2 *F9=GP2 "
        "*F10=TP3 "
        "*F11=GP3 *F12=TP4 *F13=GP4 *F14=TP5 *F15=GP5 *F16=TP6 *F17=GP6 *F18=TP7 *F19=GP7  @CSV=1 @NODD=1 "
        "@ECHO=0  "
        "'_tmpdom.csv'");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("output  &IN=_tmp1s *F1=XC *F2=YC *F3=ZC @CSV=1 @NODD=1 @ECHO=0  '_tmpdom2.csv'");
    m_SlowDown_f029(base::to_int32(10.0 * g_time_delay));
    const int out = p.open_channel(output, base::OpenMode::Output);
    p.set_context("reef " + reef + " domain " + dom + ": " + kClasses + " and " + kCentres);
    const auto classes = lines_of(p, kClasses);
    const auto centres = lines_of(p, kCentres);
    if (classes.size() != centres.size())
      base::raise_error(62, std::string(kClasses) + " and " + kCentres + " do not list the same blocks");
    std::vector<LdcBlock> blocks;
    for (std::size_t i = 0; i < classes.size(); ++i) {
      auto block = read_ldc_block(classes[i], centres[i]);
      if (!block)
        base::raise_error(13, std::string(kClasses) + " line " + std::to_string(i + 1) + " cannot be read");
      blocks.push_back(std::move(*block));
    }
    std::size_t start = 0;
    while (start < blocks.size()) {
      std::size_t end = start + 1;
      while (end < blocks.size() && blocks[end].index == blocks[start].index) ++end;
      lm_block_rows(out, reef, dom, domain_count,
                    std::vector<LdcBlock>(blocks.begin() + static_cast<long>(start),
                                          blocks.begin() + static_cast<long>(end)),
                    end, static_cast<std::size_t>(count));
      start = end;
    }
    p.close_channel(out);
  }

  void lm_block_rows(int out, const std::string& reef, const std::string& dom, std::size_t domain_count,
                     const std::vector<LdcBlock>& blocks, std::size_t read, std::size_t count) {
    ++lm_block;
    auto& message = forms::instance<frm_message>();
    message.Label1.set_caption("Reef " + reef + " Dom  " + dom + "\\ " + std::to_string(domain_count) +
                               " blk= " + std::to_string(read) + "/" + std::to_string(count));
    std::vector<SmuClasses> classes;
    for (const auto& b : blocks) classes.push_back(b.classes);
    const PooledClasses pooled = pool_lm_block(classes);
    const LdcAllocation allocation = allocate_ldc(pooled, classes);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      base::print(report, {naublk_row(blocks[i], allocation.au_ldc[i], pooled, reef, dom, lm_block)});
      base::print(out, {ldc_row(blocks[i], allocation.au_ldc[i])});
    }
    if (totals_differ(pooled.total, allocation.taken) && mismatches.count++ == 0)
      mismatches.first = "LM block " + std::to_string(lm_block) + " (reef " + reef + " domain " + dom + ")";
  }
};

// Why the run cannot start ("" when it can): the LDC model's fields are fixed to AU and seven classes,
// and stacked-perimeter domains cannot be selected.
std::string refusal(const PostStepInputs& in, int cutoffs) {
  if (in.par.empty()) return "Select the estimation variable AU first.";
  if (in.par != "AU") return "The LDC model is built from AU only; " + in.par + " cannot be used.";
  if (cutoffs != kLdcClasses - 1)
    return "The LDC model needs six cut-offs (seven classes); cur_cutoff.txt holds " +
           std::to_string(cutoffs) + ".";
  if (g_domain_type == 3)
    return "The LDC model cannot select the blocks of stacked-perimeter domains (domain type 3).";
  return "";
}

}  // namespace

std::optional<LdcBlock> read_ldc_block(const std::string& classes_line, const std::string& centre_line) {
  const auto items = base::read_items(classes_line);
  const auto centre = base::read_items(centre_line);
  if (items.size() != 5 + 2 * kLdcClasses || centre.size() != 3) return std::nullopt;
  std::vector<double> values;
  for (const auto& item : items) {
    const auto v = base::parse_number(item);
    if (!v) return std::nullopt;
    values.push_back(*v);
  }
  std::vector<double> xyz;
  for (const auto& item : centre) {
    const auto v = base::parse_number(item);
    if (!v) return std::nullopt;
    xyz.push_back(*v);
  }
  LdcBlock block;
  block.index = base::trim(items[0]) + "," + base::trim(items[1]) + "," + base::trim(items[2]);
  block.propgr = values[3];
  block.classes.au = values[4];
  for (int k = 0; k < kLdcClasses; ++k) {
    block.classes.tp.push_back(values[5 + 2 * k]);
    block.classes.gp.push_back(values[6 + 2 * k]);
  }
  block.xc = xyz[0];
  block.yc = xyz[1];
  block.zc = xyz[2];
  return block;
}

std::string ldc_row(const LdcBlock& block, double au_ldc) {
  ItemRow row;
  row.number(block.xc)
      .number(block.yc)
      .number(block.zc)
      .number(block.propgr)
      .number(block.classes.au)
      .number(au_ldc);
  for (int k = 0; k < kLdcClasses; ++k) row.number(block.classes.tp[k]).number(block.classes.gp[k]);
  return row.str();
}

std::string naublk_row(const LdcBlock& block, double au_ldc, const PooledClasses& pooled,
                       const std::string& reef, const std::string& dom, long lm_block) {
  ItemRow row;
  row.number(0).number(0).number(0).text(reef).number(base::numeric_prefix(dom)).text("");
  row.number(static_cast<double>(lm_block)).number(0);
  row.number(block.xc).number(block.yc).number(block.zc).number(block.classes.au).number(au_ldc);
  row.number(pooled.total).number(pooled.grade).number(block.propgr);
  for (int k = 0; k < kLdcClasses; ++k) row.number(pooled.a[k]).number(0);
  for (int k = 0; k < kLdcClasses; ++k) row.number(block.classes.tp[k]).number(block.classes.gp[k]);
  return row.str();
}

std::int16_t lm_block_size(const std::string& text) {
  return base::to_int16(base::numeric_prefix(text));
}

void m_frm_post_p() {
  auto& post = forms::instance<frm_post>();
  const auto in = post_step_inputs();
  bool complete = false;
  // The outcome is read from the LDC files of the domains and, after the import, the LDC models.
  StepOutcome outcome("Post Processing > LDC Block Model");
  std::vector<std::string> reefs_run;
  run_procedure({338, "Open Datamine first", "m_frm_post_p"}, [&](Procedure& p) {
    base::ch_dir(g_project_dir);
    int cutoffs = -1;
    try {
      cutoffs = read_cutoff_grades(kLdcClasses - 1).count();
    } catch (const base::RuntimeError&) {
    }
    const std::string refused = refusal(in, cutoffs);
    if (!refused.empty()) {
      dialogs::msg_box(refused, dialogs::vbExclamation);
      return;
    }
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    hide_panel_for_run(p, "LDC block model");
    dm.ParseCommand("unload-all-data");
    m_SlowDown_f029(g_time_delay);
    auto& message = forms::instance<frm_message>();
    message.show();
    p.hold_window(message);
    const int report = p.open_channel(kReport, base::OpenMode::Append);
    LdcRun run{p,
               dm,
               in,
               lm_block_size(post.Text19.text()),
               lm_block_size(post.Text20.text()),
               lm_block_size(post.Text21.text()),
               report,
               outcome,
               0,
               {}};
    for (const std::string& reef : ticked_reefs()) {
      auto domains = reef_domain_codes(reef);
      if (domains.empty()) {
        tell_reef_skipped(reef);
        continue;
      }
      if (!m_check_if_file_exist_f003(run.parcels_model(reef) + ".dm")) {
        outcome.cause("reef " + reef + ": " + missing_text({run.parcels_model(reef) + ".dm"}));
        continue;
      }
      reefs_run.push_back(reef);
      if (post.Check6.value() == forms::vbChecked) domains.resize(1);
      for (const std::string& dom : domains) run.domain(reef, domain_file_number(dom), domains.size());
    }
    p.close_channel(report);
    message.unload();
    p.release_datamine();
    if (run.mismatches.count > 0)
      dialogs::msg_box(
          "Tot prop incorrect: in " + std::to_string(run.mismatches.count) +
              " LM block(s) the pooled proportion differs from the blocks' totals; the first is " +
              run.mismatches.first + ".",
          dialogs::vbExclamation);
    complete = true;
  });
  if (!complete) return;
  // LDC files that are not all there are no input for the import: the LDC models of an earlier run
  // stay as they were.
  if (outcome.faults().empty() && shell::step_registered(kLdcImport)) {
    shell::call_step(kLdcImport);
    for (const std::string& reef : reefs_run)
      outcome.expect(StepOutput{in.prefix + reef + "_ldc_" + in.ft + ".dm"});
  }
  outcome.tell("Complete", dialogs::vbInformation);
  show_background_window();
}
