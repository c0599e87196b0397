#include "variography/variogram_run.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/asked_answer.h"
#include "platform/forms/keyed_rows.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_outputs.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"
#include "variography/frm_variogram.h"
#include "variography/frm_vgramr.h"
#include "variography/model_rescaling.h"
#include "variography/model_run_frame.h"
#include "variography/reef_pairs.h"
#include "variography/variogram_commands.h"
#include "variography/variogram_log.h"

namespace {

struct RunSettings {
  bool chain = false;
  std::string prefix;  // domain perimeter and composites of domain type 1 only
  std::string type;
  bool update = false;
  bool display = false;
};

// The trend-analysis box of the grade-control form switches the update on too. That form's load has
// side effects (it takes the project location from the installation again), so it is read only when it
// is loaded; otherwise its design value, unticked, counts. A loaded form is hidden.
bool grade_control_update_ticked() {
  forms::Form* gc = shell::step_form("frm_gc");
  if (!gc || !gc->loaded()) return false;
  const auto* box = dynamic_cast<const forms::CheckBox*>(gc->control("Check5"));
  const bool ticked = box && box->value() != forms::vbUnchecked;
  gc->hide();
  return ticked;
}

std::string composite_type(bool chain) {
  if (chain) return g_site_profile == 6 ? "bl1" : "all1";
  return m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index());
}

// A parameter row's value: Null is an error of the run.
std::string field_text(const forms::DataSource& rows, int row, int column) {
  auto value = rows.value(row, column);
  if (!value) base::raise_error(94, "Invalid use of Null");
  return *value;
}
double field_number(const forms::DataSource& rows, int row, int column) {
  return base::numeric_prefix(field_text(rows, row, column));
}

// The unrotated frame's names of the files `names` gives.
VariogramNames unrotated(const VariogramNames& names) {
  return {names.reef, names.variable, names.type, ""};
}

// True when the model of `names` is one of the rotated frame that its first update starts from the
// unrotated frame's model (see VariogramRun::start_rotated_model()).
bool starts_from_unrotated(const VariogramNames& names) {
  return !names.prefix.empty() && !m_check_if_file_exist_f003(names.model_file() + ".dm") &&
         m_check_if_file_exist_f003(unrotated(names).model_file() + ".dm");
}

// What makes a model of the rotated frame that the update lacks: the fitting in rotated space, or the
// unrotated model that its first update starts from.
std::string rotated_model_maker(const VariogramNames& names) {
  std::string sentence = made_by_sentence(names.model_file() + ".dm");
  sentence.pop_back();  // its full stop
  return sentence + ", or makes the unrotated " + unrotated(names).model_file() +
         " that the first update in rotated space starts it from.";
}

// The update rescales the model of each ticked reef and chosen variable on these composites: composites
// with no model yet (a composite type not fitted before) are fitted first, and the person is told so
// before the run starts, the step's forms still open for "Model Variograms".
bool models_to_update_present(const std::string& type) {
  std::vector<NeededFile> models;
  auto& reefs = forms::instance<frm_reefs>();
  const auto& variables = forms::instance<frm_sel_var>().List2;
  base::ch_dir(g_project_dir);
  for (int i = 1; i <= kReefCount; ++i) {
    if (reefs.rcb[i].value() == forms::vbUnchecked) continue;
    const std::string reef = m_get_reef_f024(static_cast<std::int16_t>(i));
    for (int v = 0; v < variables.list_count(); ++v)
      if (const VariogramNames names{reef, variables.list(v), type}; !starts_from_unrotated(names))
        models.push_back(
            {names.model_file() + ".dm", names.prefix.empty() ? "" : rotated_model_maker(names)});
  }
  return needed_files_present("Variography", models);
}

// Fewer samples than this give no variogram.
constexpr std::int32_t kMinimumSamples = 6;
// The wait after the variance output, whatever the configured delay.
constexpr std::int32_t kFixedOutputWait = 100000;

class VariogramRun {
 public:
  // `where` follows the pair in progress, for the user when the run stops.
  VariogramRun(Procedure& procedure, RunSettings settings, std::string& where)
      : p_(procedure), s_(std::move(settings)), dm_(procedure.create_datamine()), where_(where) {}

  void start();
  void reef(int index);
  bool finish();
  void set_update(bool update) {
    s_.update = update;
    hide_background_window();
  }

 private:
  void variable(const std::string& par);
  void pair(const VariogramNames& names, int domain, int dip_domain);
  bool process_pair(const std::string& par, int domain, int dip_domain);
  std::optional<VariogramParameters> parameter_row(const std::string& par, int domain, int dip_domain);
  void start_rotated_model(const VariogramNames& names);
  void update(const VariogramNames& names, int domain, int dip_domain);
  void fit(const VariogramNames& names, int domain, int dip_domain);
  void reimport(const VariogramNames& names);
  void send(const std::string& command) { dm_.ParseCommand(command); }
  void wait() { m_SlowDown_f029(g_time_delay); }

  Procedure& p_;
  RunSettings s_;
  platform::DatamineObject& dm_;
  VariogramLog log_;
  std::string reef_;
  ReefPairs pairs_;
  // Per variable: the channel of varmod.csv, the old model records and those rescaled this variable.
  int varmod_ = 0;
  std::optional<std::vector<ModelRecord>> old_records_;
  std::set<long long> rescaled_;
  std::string& where_;
  // Read from the experimental variograms written: a run that made none did not finish.
  StepOutcome outcome_{"Variography"};
};

void VariogramRun::start() {
  send("unload-all-data");
  begin_model_run(p_, s_.chain, log_, s_.type);
}

void VariogramRun::reef(int index) {
  reef_ = m_get_reef_f024(static_cast<std::int16_t>(index));
  g_current_reef = reef_;
  pairs_ = reef_pairs(reef_);
  log_.reef_header(reef_, static_cast<int>(pairs_.domains.size()));
  const auto& variables = forms::instance<frm_sel_var>().List2;
  for (int v = 0; v < variables.list_count(); ++v) variable(variables.list(v));
}

void VariogramRun::variable(const std::string& par) {
  const VariogramNames names{reef_, par, s_.type};
  const bool updating = s_.update || s_.chain;
  where_ = "reef " + reef_ + ", variable " + par + " (backup of " + names.model_file() + ")";
  if (updating) {
    start_rotated_model(names);
    send(backup_command(names));
    wait();
    log_.backup(names);
    outcome_.copied(names.model_file() + ".dm", backup_name(names) + ".dm");
  }
  varmod_ = p_.open_channel(g_project_dir + "\\varmod.csv", base::OpenMode::Output);
  old_records_.reset();
  rescaled_.clear();
  for (const int domain : pairs_.domains) {
    for (const int dip_domain : pairs_.dip_domains) {
      where_ = "reef " + reef_ + ", variable " + par + ", domain " + std::to_string(domain) +
               ", dip domain " + std::to_string(dip_domain);
      pair(names, domain, dip_domain);
    }
  }

  where_ = "reef " + reef_ + ", variable " + par + " (re-import of " + names.model_file() + ")";
  p_.close_channel(varmod_);
  reimport(names);
  where_.clear();
}

void VariogramRun::pair(const VariogramNames& names, int domain, int dip_domain) {
  if (!s_.chain) {
    // N or Cancel passes the pair over, and the closing words name it; any other answer is asked again.
    const auto answer =
        forms::ask_yes_no({"Process Reef: " + reef_ + " Domain: " + base::label_text(domain) + " dipdom " +
                               base::label_text(dip_domain) + " Parameter:" + names.variable,
                           {},
                           "Y"});
    if (!answer.value_or(false)) {
      outcome_.answered_no("reef " + reef_ + ", " + names.variable + ", domain " + std::to_string(domain) +
                           ", dip domain " + std::to_string(dip_domain));
      return;
    }
  }
  if (!process_pair(names.variable, domain, dip_domain)) return;
  outcome_.expect(StepOutput{names.variogram_file(domain, dip_domain) + ".dm"});
  if (s_.update || s_.chain) update(names, domain, dip_domain);
  if (!s_.chain && forms::instance<frm_vgramr>().Option4.value()) fit(names, domain, dip_domain);
}

// Selects the pair's composites and computes its experimental variogram; false when the pair ends
// before (too few samples, no parameter row).
bool VariogramRun::process_pair(const std::string& par, int domain, int dip_domain) {
  log_.pair_header(reef_, par, domain, dip_domain);
  auto& progress = forms::instance<frm_message>();
  progress.Label1.set_caption("Reef - " + reef_ + " Domain " + base::label_text(domain) + " dipdom " +
                              base::label_text(dip_domain) + " parameter - " + par);
  progress.show();
  progress.refresh();

  base::ch_dir(g_project_dir);
  if (m_check_if_file_exist_f003("_tmpvp.dm")) send("delete  &IN=_tmpvp @CONFIRM=0");
  if (m_check_if_file_exist_f003("_tmpvp1.dm")) send("delete  &IN=_tmpvp1 @CONFIRM=0");
  for (const auto& command : domain_selection_commands(g_domain_type, s_.prefix, reef_, s_.type, domain))
    send(command);
  if (g_domain_type == 2 || g_domain_type == 3) wait();
  send(dip_domain_selection_command(reef_, dip_domain_file(reef_), dip_domain));
  wait();

  const std::int32_t samples = m_Get_NumOfsamp_f019("_tmpvp");
  log_.samples(s_.type, reef_, samples);
  // Fewer than six samples are too few for a variogram.
  if (samples < kMinimumSamples) {
    const std::string text = "Not enough samples for domain " + base::label_text(domain) + " dip domain " +
                             base::label_text(dip_domain);
    if (!s_.chain) dialogs::msg_box(text);
    log_.line(text);
    // The kriging has no variogram for a pair passed over: the run does not finish.
    outcome_.cause("not enough samples for a variogram (" + std::to_string(kMinimumSamples) +
                   " at least) of reef " + reef_ + ", " + par + ", domain " + std::to_string(domain) +
                   ", dip domain " + std::to_string(dip_domain) + ": " + std::to_string(samples) +
                   " composites in " + s_.prefix + "comp" + s_.type);
    return false;
  }

  log_.line("Get Variogram Parameters for the VGRAM process from OXV.mdb");
  const auto parameters = parameter_row(par, domain, dip_domain);
  if (!parameters) {
    log_.no_parameters(reef_, domain, dip_domain);
    return false;
  }
  if (s_.display) {
    platform::name_working_file("_tmpvp", "Samples of the variogram");
    for (const auto& command : display_commands(reef_)) send(command);
  }
  const VariogramNames names{reef_, par, s_.type};
  send(vgram_command(names, domain, dip_domain, *parameters));
  wait();
  log_.vgram(names.variogram_file(domain, dip_domain));
  return true;
}

// Every row of the grid's table is read; each matching row is logged and the last one is used.
std::optional<VariogramParameters> VariogramRun::parameter_row(const std::string& par, int domain,
                                                               int dip_domain) {
  forms::DataSource* rows = forms::instance<frm_variogram>().Data1.recordset();
  if (!rows) base::raise_error(91, "Object variable or With block variable not set");
  if (rows->row_count() == 0) base::raise_error(3021, "No current record.");
  std::optional<VariogramParameters> found;
  for (int r = 0; r < rows->row_count(); ++r) {
    const auto reef = rows->value(r, 0);
    const auto variable = rows->value(r, 3);
    const auto row_domain = rows->value(r, 1);
    const auto row_dip = rows->value(r, 2);
    // As the grid that edits the table compares keys (keyed_rows.h).
    if (!reef || !forms::same_key(*reef, reef_) || !variable || !forms::same_key(*variable, par) ||
        !row_domain || !row_dip)
      continue;
    if (base::numeric_prefix(*row_domain) != domain || base::numeric_prefix(*row_dip) != dip_domain) continue;
    VariogramParameters v;
    v.lag = field_number(*rows, r, 4);
    v.lags = field_number(*rows, r, 5);
    v.azimuth = field_number(*rows, r, 6);
    v.horizontal_tolerance = field_number(*rows, r, 7);
    v.dip = field_number(*rows, r, 8);
    v.vertical_tolerance = field_number(*rows, r, 9);
    v.horizontal_angles = field_number(*rows, r, 10);
    v.horizontal_increment = field_number(*rows, r, 11);
    v.vertical_angles = field_number(*rows, r, 12);
    v.vertical_increment = field_number(*rows, r, 13);
    for (int i = 0; i < 3; ++i) {
      v.angle[static_cast<std::size_t>(i)] = field_number(*rows, r, 14 + 2 * i);
      v.axis[static_cast<std::size_t>(i)] = field_number(*rows, r, 15 + 2 * i);
    }
    v.top_cut = field_number(*rows, r, 20);
    log_.parameter_row(*reef, field_number(*rows, r, 1), *variable, v);
    found = v;
  }
  return found;
}

// The first update of a model in rotated space starts from the unrotated frame's model of the same
// reef, variable and composite type: its nugget and structures are rescaled to the rotated variograms
// as any update rescales a model, and the kriging turns the model by the search angles of Spar in
// either frame. The unrotated model is left as it is; the person learns where the new one came from.
void VariogramRun::start_rotated_model(const VariogramNames& names) {
  base::ch_dir(g_project_dir);
  if (!starts_from_unrotated(names)) return;
  const std::string from = unrotated(names).model_file();
  send("copy  &IN=" + from + " &OUT=" + names.model_file());
  wait();
  const std::string text = names.model_file() + " (rotated space) was started from the unrotated model " +
                           from + ", which is left as it was";
  log_.line(text);
  outcome_.note(text + ".");
}

// The model records of this pair rescaled to the variance of its new experimental variogram.
void VariogramRun::update(const VariogramNames& names, int domain, int dip_domain) {
  const std::string variogram = names.variogram_file(domain, dip_domain);
  base::ch_dir(g_project_dir);
  read_back_output(dm_, variance_output_command(names, domain, dip_domain), "_tmp.csv", kFixedOutputWait,
                   "variogram " + variogram);
  send(variance_copy_command(names, domain, dip_domain));
  wait();
  base::ch_dir(g_project_dir);
  const int variance_file = p_.open_channel("_tmp.csv", base::OpenMode::Input);
  // The extract stands in columns: the variance ends at a blank.
  const double variance = base::input_number_to_blank(variance_file);
  p_.close_channel(variance_file);

  log_.old_model(names.model_file());
  read_back_output(dm_, model_output_command(names), "_tvpar.csv", g_time_delay,
                   "model " + names.model_file());
  const std::vector<ModelRecord> records = read_model_records(p_, "_tvpar.csv");
  // The latest extract is what the re-import carries over.
  old_records_ = records;

  // The pair's own record: the domain number followed by the dip-domain number. A dip domain of 10 or
  // more would share its number with another pair (1 and 11 with 11 and 1), so it is not rescaled.
  const std::optional<long long> reference = pair_reference(domain, dip_domain);
  if (!reference || rescaled_.count(*reference)) {
    log_.ambiguous_reference(names.model_file(), domain, dip_domain);
    return;
  }
  for (const ModelRecord& record : records) {
    if (record.vrefnum() != static_cast<double>(*reference)) continue;
    const Rescaling r = rescale(record, variance);
    log_.rescaled(record, r, variance);
    base::print(varmod_, {varmod_line(rescaled_record(record, r))});
    rescaled_.insert(*reference);
  }
}

// The fitting is the geologist's work in the package: whatever fails there, the run goes on with the
// next pair. A fitting the package could not start, or a window closed without saving, is said so,
// to the user and in the log, rather than logged as a model created, and the pair is named in the
// closing words as not finished.
void VariogramRun::fit(const VariogramNames& names, int domain, int dip_domain) {
  forms::instance<frm_message>().hide();
  const std::string variogram = names.variogram_file(domain, dip_domain);
  try {
    send(varfit_command(names, domain, dip_domain));
  } catch (const base::RuntimeError& error) {
    const std::string text =
        "The variogram model of " + variogram + " could not be fitted: " + error.description();
    ignoring_errors([&] { dialogs::msg_box(text, dialogs::vbExclamation); });
    ignoring_errors([&] { log_.line(text); });
    // The person chose the pair: the kriging has no model of it, and the run does not pass for finished.
    outcome_.cause("reef " + reef_ + ", " + names.variable + ", domain " + std::to_string(domain) +
                   ", dip domain " + std::to_string(dip_domain) +
                   " did not finish: its variogram model was not written (" + error.description() + ")");
    return;
  }
  wait();
  ignoring_errors([&] {
    dialogs::msg_box(
        "Model " + reef_ + " domain " + base::label_text(domain) + " Parameter" + names.variable +
            ". Write model to file as domain number (VREFNUM=domain number). Close this box after "
            "variogram modelling",
        dialogs::vbInformation);
  });
  ignoring_errors([&] { log_.line("Created variogram model file :" + variogram); });
}

// The model file made anew from varmod.csv: the rescaled records, and every other record of the old
// model carried over unchanged, so that nothing this run did not rescale is lost.
void VariogramRun::reimport(const VariogramNames& names) {
  if (rescaled_.empty()) {
    if (!s_.chain) log_.nothing_rescaled(names);
    return;
  }
  const int file = p_.open_channel(g_project_dir + "\\varmod.csv", base::OpenMode::Append);
  for (const ModelRecord& record : *old_records_)
    if (!rescaled_.count(static_cast<long long>(record.vrefnum()))) base::print(file, {varmod_line(record)});
  p_.close_channel(file);
  send(reimport_command(names));
  wait();
  outcome_.rewrote(names.model_file() + ".dm", "rescaled to the new experimental variograms");
}

bool VariogramRun::finish() {
  log_.close(p_);
  p_.release_datamine();
  return end_model_run(s_.chain, outcome_);
}

}  // namespace

void m_variogram_model_p021() {
  g_step_done = kFalse;
  std::string where;
  run_procedure({301, " ", "m_variogram_model_p021.bas"}, [&where](Procedure& p) {
    if (!m_checkdatamine1()) return;
    RunSettings settings;
    settings.chain = g_batch_flag == kTrue || g_op_code == 62;
    settings.prefix = g_rotated != kFalse ? "rt_" : "";
    auto& options = forms::instance<frm_vgramr>();
    settings.display = options.Check1.value() != forms::vbUnchecked;
    settings.type = composite_type(settings.chain);
    p.on_failure([&where, chain = settings.chain] {
      // The step's own windows go; outside a chain the user learns where the run stopped and gets the
      // main window back, while a chain learns it from g_step_done and keeps its windows.
      forms::instance<frm_variogram>().unload();
      forms::instance<frm_vgramr>().unload();
      if (!chain) report_stopped_run("variogram run", where);
    });
    // The update switch: "Update Variograms", or the grade-control form's trend-analysis box.
    const bool update = options.Option5.value() || grade_control_update_ticked();
    if ((update || settings.chain) && !models_to_update_present(settings.type)) return;
    VariogramRun run(p, settings, where);
    run.start();
    run.set_update(update);
    auto& reefs = forms::instance<frm_reefs>();
    for (int i = 1; i <= kReefCount; ++i)
      if (reefs.rcb[i].value() != forms::vbUnchecked) run.reef(i);
    // The kriging needs a variogram of every pair: a pair passed over for want of samples leaves the
    // step unfinished, told with the pairs (and, in a chain, given for the chain's summary).
    if (run.finish()) g_step_done = kTrue;
  });
}
