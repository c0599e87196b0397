#include "variography/relative_scaling.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "variography/frm_variogram.h"
#include "variography/frm_vgramr.h"
#include "variography/model_record.h"
#include "variography/model_rescaling.h"
#include "variography/model_run_frame.h"
#include "variography/reef_pairs.h"
#include "variography/variogram_commands.h"
#include "variography/variogram_log.h"

namespace {

// The wait after the deletion of _tmpvp and after the output of the variance and mean.
constexpr std::int32_t kFixedWait = 100000;
constexpr const char* kWholeModel = "_tvparall.csv";

class RelativeScaling {
 public:
  RelativeScaling(Procedure& p, std::string& where)
      : p_(p), dm_(p.create_datamine()), where_(where), batch_(g_batch_flag == kTrue) {}

  void start();
  void reef(int index);
  void finish();

 private:
  void variable(const VariogramNames& names);
  void pair(const VariogramNames& names, int domain, int dip_domain);
  bool already_relative(const VariogramNames& names);
  void send(const std::string& command) { dm_.ParseCommand(command); }

  Procedure& p_;
  platform::DatamineObject& dm_;
  std::string& where_;
  const bool batch_;
  VariogramLog log_;
  std::string type_;
  std::string reef_;
  ReefPairs pairs_;
  int varmod_ = 0;
  std::vector<ModelRecord> latest_records_;
  std::set<long long> scaled_;
  // Read from the log the run appends to and the scaled records it writes.
  StepOutcome outcome_{"Relative Scaling"};
};

void RelativeScaling::start() {
  send("unload-all-data");
  m_SlowDown_f029(g_time_delay);
  begin_model_run(p_, batch_, log_, std::nullopt);
  outcome_.expect(StepOutput{"log_variogram.txt"});
  type_ = m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index());
}

void RelativeScaling::reef(int index) {
  reef_ = m_get_reef_f024(static_cast<std::int16_t>(index));
  g_current_reef = reef_;
  pairs_ = reef_pairs(reef_);
  log_.reef_header(reef_, static_cast<int>(pairs_.domains.size()));
  const auto& variables = forms::instance<frm_sel_var>().List2;
  for (int v = 0; v < variables.list_count(); ++v) variable({reef_, variables.list(v), type_});
}

// Whether some record of the model already carries RELATIVE 1. A model without the field is not.
bool RelativeScaling::already_relative(const VariogramNames& names) {
  base::ch_dir(g_project_dir);
  read_back_output(dm_, whole_model_output_command(names, kWholeModel), kWholeModel, g_time_delay,
                   "model " + names.model_file());
  const int file = p_.open_channel(kWholeModel, base::OpenMode::Input);
  const std::vector<std::string> fields = base::read_items(base::eof(file) ? "" : base::line_input(file));
  std::optional<std::size_t> relative;
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (base::iequals(fields[i], "RELATIVE")) relative = i;
  bool found = false;
  while (relative && !found && !base::eof(file)) {
    const std::vector<std::string> values = base::read_items(base::line_input(file));
    found = *relative < values.size() && base::numeric_prefix(values[*relative]) == 1;
  }
  p_.close_channel(file);
  return found;
}

void RelativeScaling::variable(const VariogramNames& names) {
  where_ = "reef " + reef_ + ", variable " + names.variable + " (backup of " + names.model_file() + ")";
  // Scaling a relative model again would divide by the squared mean once more, and its backup would
  // then hold a scaled model: the model and its backup are left as they are.
  if (already_relative(names)) {
    const std::string text = "The variogram model " + names.model_file() +
                             " is already relative; it is not scaled again and its backup " +
                             names.model_file() + "_orig is kept.";
    log_.line(text);
    if (!batch_) dialogs::msg_box(text, dialogs::vbInformation);
    return;
  }
  send(original_backup_command(names));
  m_SlowDown_f029(g_time_delay);
  log_.line("Copy current " + names.model_file() + " to " + names.prefix + "vapr" + names.key() + "_orig");
  log_.line();
  varmod_ = p_.open_channel(g_project_dir + "\\varmod.csv", base::OpenMode::Output);
  latest_records_.clear();
  scaled_.clear();
  for (const int domain : pairs_.domains)
    for (const int dip_domain : pairs_.dip_domains) {
      where_ = "reef " + reef_ + ", variable " + names.variable + ", domain " + std::to_string(domain) +
               ", dip domain " + std::to_string(dip_domain);
      pair(names, domain, dip_domain);
    }
  where_ = "reef " + reef_ + ", variable " + names.variable + " (rebuild of " + names.model_file() + ")";
  // Every record not scaled this run is carried over as it was, not relative.
  for (const ModelRecord& record : latest_records_)
    if (!scaled_.count(static_cast<long long>(record.vrefnum())))
      base::print(varmod_, {0, "," + varmod_line(record)});
  p_.close_channel(varmod_);
  if (!scaled_.empty()) {
    send(reimport_command(names, true));
    m_SlowDown_f029(g_time_delay);
    // The scaled records the model is read back from; a read-back the package refuses stops the run.
    outcome_.expect(StepOutput{"varmod.csv"});
  }
  where_.clear();
}

void RelativeScaling::pair(const VariogramNames& names, int domain, int dip_domain) {
  log_.pair_header(reef_, names.variable, domain, dip_domain);
  auto& progress = forms::instance<frm_message>();
  progress.Label1.set_caption("Reef - " + reef_ + " Domain " + base::label_text(domain) + " dipdom " +
                              base::label_text(dip_domain));
  progress.show();
  progress.refresh();

  base::ch_dir(g_project_dir);
  if (m_check_if_file_exist_f003("_tmpvp.dm")) send("delete  &IN=_tmpvp @CONFIRM=0");
  m_SlowDown_f029(kFixedWait);
  read_back_output(dm_, variance_and_mean_output_command(names, domain, dip_domain), "_tmp.csv", kFixedWait,
                   "variogram " + names.variogram_file(domain, dip_domain));
  send(variance_copy_command(names, domain, dip_domain));
  m_SlowDown_f029(g_time_delay);
  base::ch_dir(g_project_dir);
  const int extract = p_.open_channel("_tmp.csv", base::OpenMode::Input);
  const double variance = base::input_number_to_blank(extract);
  const double mean = base::input_number_to_blank(extract);
  p_.close_channel(extract);

  log_.old_model(names.model_file());
  read_back_output(dm_, model_output_command(names), "_tvpar.csv", g_time_delay,
                   "model " + names.model_file());
  latest_records_ = read_model_records(p_, "_tvpar.csv");

  const std::optional<long long> reference = pair_reference(domain, dip_domain);
  if (!reference || scaled_.count(*reference)) {
    log_.ambiguous_reference(names.model_file(), domain, dip_domain);
    return;
  }
  for (const ModelRecord& record : latest_records_) {
    if (record.vrefnum() != static_cast<double>(*reference)) continue;
    // A mean grade or an old sill of 0 gives no relative sill: the record is kept as it was.
    if (mean == 0 || record.sill() == 0) {
      log_.not_scaled(record, mean);
      continue;
    }
    const double relative_sill = record.sill() / (mean * mean);
    const Rescaling r = rescale(record, relative_sill);
    log_.rescaled(record, r, variance, relative_sill);
    base::print(varmod_, {1, "," + varmod_line(rescaled_record(record, r))});
    scaled_.insert(*reference);
  }
}

void RelativeScaling::finish() {
  log_.close(p_);
  p_.release_datamine();
  end_model_run(batch_, outcome_);
}

}  // namespace

void m_var_scale_rel_p097() {
  g_step_done = kFalse;
  std::string where;
  run_procedure({300, " ", "m_var_scale_rel_p097.bas"}, [&where](Procedure& p) {
    if (!m_checkdatamine1()) return;
    p.on_failure([&where, batch = g_batch_flag == kTrue] {
      if (!batch) report_stopped_run("relative scaling", where);
    });
    RelativeScaling run(p, where);
    run.start();
    auto& reefs = forms::instance<frm_reefs>();
    for (int i = 1; i <= kReefCount; ++i)
      if (reefs.rcb[i].value() != forms::vbUnchecked) run.reef(i);
    run.finish();
    g_step_done = kTrue;
  });
}
