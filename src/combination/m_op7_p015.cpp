#include "combination/m_op7_p015.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_prop.h"
#include "combination/combination_names.h"
#include "combination/log_gg_report.h"
#include "combination/model_field_names.h"
#include "combination/stats_records.h"
#include "platform/dialogs.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/missing_input.h"
#include "shared/model_cells.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/frm_projcode.h"
#include "shell/project_area_codes.h"
#include "shell/step_registry.h"

namespace {

constexpr int kLog = 5;
constexpr const char* kLogFile = "log_gg.txt";
constexpr std::size_t kMaxVariables = 10;
constexpr int kGeologicalModels = 4;
constexpr const char* kCombining = "Error in combining the grade and geological model";
constexpr const char* kGeoStats = "Error in getting stats for geological model before merge";

// Ends the current reef (not the run): the reason goes to log_gg.txt and to the user.
struct ReefLeftOut {
  std::string reason;
};

// The geological models to process: the ticked boxes of "Number of Models to Process", with the
// sizes of models 2 to 4 as <xyz>.
struct GeologicalModels {
  std::array<bool, kGeologicalModels + 1> ticked{};
  std::array<std::string, kGeologicalModels + 1> size;
};

GeologicalModels geological_models() {
  GeologicalModels models;
  auto& numbers = forms::instance<frm_geo_num>();
  for (int k = 1; k <= kGeologicalModels; ++k) {
    const auto i = static_cast<std::size_t>(k);
    models.ticked[i] = numbers.Check1[k].value() == forms::vbChecked;
    if (k == 1) continue;
    for (int box = 3 * k - 2; box <= 3 * k; ++box) models.size[i] += base::trim(numbers.Text1[box].text());
  }
  return models;
}

void unload_model_numbers() {
  if (forms::Form* numbers = forms::find_form(frm_geo_num::form_name); numbers && numbers->loaded())
    numbers->unload();
}

std::int32_t delays(double share) {
  return base::to_int32(g_time_delay * share);
}

class Combination {
 public:
  Combination(Procedure& p, CombinationRun run) : p_(p), run_(run) {}

  void run() {
    g_step_done = kFalse;
    p_.on_failure([run = run_] {
      // Every ending shows a window: the main window after a form run, the chain's background window.
      if (run == CombinationRun::Form) {
        show_main_window();
      } else {
        show_background_window();
      }
    });
    const GeologicalModels models = geological_models();
    if (!any_geological_model_ticked()) {
      // Nothing would be combined: no "Complete", and the forms come back to tick a model.
      dialogs::msg_box(kNoGeologicalModelTicked, dialogs::vbExclamation);
      if (background_window()) {
        show_background_window();
      } else {
        show_main_window();
      }
      return;
    }
    if (!m_checkdatamine1()) return;
    dm_ = &p_.create_datamine();
    dm_->ParseCommand("unload-all-data");
    op_code_ = g_op_code;
    for (int k = 1; k <= kGeologicalModels; ++k)
      if (models.ticked[static_cast<std::size_t>(k)]) pass(k, models.size[static_cast<std::size_t>(k)]);
    finish();
  }

 private:
  bool form_run() const { return run_ == CombinationRun::Form; }
  bool chain_end() const { return run_ == CombinationRun::Chain || op_code_ == 62; }
  void send(const std::string& command) { dm_->ParseCommand(command); }
  // Deletes a Datamine scratch file when it is there, before a command writes it afresh.
  void delete_if_present(const std::string& name) {
    if (m_check_if_file_exist_f003(name + ".dm")) send("delete  &IN=" + name + " @CONFIRM=0");
  }
  void log(const std::string& text) { base::print(kLog, {text, base::join}); }
  void label(const std::string& text) { forms::instance<frm_message>().Label1.set_caption(text); }

  // Steps 4 to 13: one geological model over every ticked reef.
  void pass(int model, const std::string& model_size) {
    choice_ = CombinationChoice{};
    choice_.op_code = op_code_;
    choice_.site_profile = g_site_profile;
    choice_.rotated = g_rotated == kTrue;
    choice_.run = run_;
    choice_.model = model;
    choice_.model_size = model_size;
    area_name_.clear();
    if (asks_project_code(choice_)) {
      auto& codes = forms::instance<frm_projcode>();
      codes.show(forms::Modality::Modal);
      choice_.chosen_code = m_Get_projcode_f022();
      area_name_ = m_get_projname_f023();
    }
    if (forms::Form* codes = forms::find_form(frm_projcode::form_name); codes && codes->loaded())
      codes->unload();

    hide_background_window();
    auto& message = forms::instance<frm_message>();
    message.show();
    p_.hold_window(message);
    m_swot_f030("Status");

    p_.set_context("Could not determine File type (all all1 etc).");
    if (op_code_ != 62 && run_ == CombinationRun::Form)
      choice_.type_index = forms::instance<Frm_lm_ft>().type_index();
    if (combination_type(choice_).empty())
      base::raise_error(base::err::kInvalidProcedureCall, "No composite type chosen");
    p_.set_context("");

    p_.set_context("No cut-off file (cur_cutff.txt)");
    base::ch_dir(g_project_dir);
    read_cutoffs();

    auto& origins = forms::instance<FRM_PROP>();
    three_d_ = origins.Option4.value();
    if (origins.Check2.value() == 1 && base::file_exists(kLogFile)) base::kill(kLogFile);
    base::ch_dir(g_project_dir);
    p_.open_channel(kLogFile, base::OpenMode::Append, kLog);
    log(pass_header(area_name_, base::now()));

    variable_.clear();
    if (op_code_ == 7 || op_code_ == 31) read_variables();

    for (int box = 1; box <= kReefCount; ++box) {
      if (forms::instance<frm_reefs>().rcb[box].value() != 1) continue;
      const std::string reef = m_get_reef_f024(static_cast<std::int16_t>(box));
      g_current_reef = reef;
      try {
        combine_reef(reef);
      } catch (const ReefLeftOut& left_out) {
        log("Reef " + reef + " not combined: " + left_out.reason + "\r\n");
        left_out_.push_back(reef + ": " + left_out.reason);
        outcome_.cause(reef + ": " + left_out.reason);
        p_.set_context(kCombining);
      }
    }
    p_.close_channel(kLog);
  }

  void read_cutoffs() {
    try {
      cutoffs_ = read_cutoff_list();
    } catch (const base::RuntimeError& error) {
      if (form_run() && error.number() != base::err::kFileNotFound)
        dialogs::msg_box(error.description(), dialogs::vbExclamation);
      throw;
    }
  }

  void read_variables() {
    auto& list = forms::instance<frm_sel_var>().List2;
    variables_.clear();
    for (int i = 0; i < list.list_count(); ++i) variables_.push_back(list.list(i));
    if (variables_.size() > kMaxVariables) base::raise_error(9, "Subscript out of range");
    if (variables_.empty()) {
      // The run ends through the handler, with this context and no error description.
      p_.set_context("No estimation parameters selected");
      throw base::RuntimeError(0, "");
    }
    variable_ = variables_.front();
  }

  // A missing input leaves the reef out, named with the step that makes it.
  void require(const std::string& what, const std::string& name) {
    if (!m_check_if_file_exist_f003(name + ".dm"))
      throw ReefLeftOut{what + " " + missing_text({name + ".dm"})};
  }

  // Steps 14 to 29 for one reef.
  void combine_reef(const std::string& reef) {
    const CombinationNames n = combination_names(choice_, reef);
    log(reef_banner(reef));
    stats_ = ReefStats{};
    p_.set_context(kCombining);
    require("The geological model", n.geological_model);
    require("The geological prototype", n.prototype);
    require("The grade model", n.grade_model);

    if (g_site_profile != 6) pre_merge_stats(reef, n);

    m_SlowDown_f029(g_time_delay);
    label(reef + " Create Combine Model");
    p_.set_context(kCombining);
    std::string estimate;  // the last <par> of the kriged model
    if (writes_final_models(op_code_)) {
      estimate = prepare_kriged_model(reef, n);
    } else {
      delete_if_present("_tmpm2");
      send("copy  &IN=" + n.grade_model + " &OUT=_tmpm2 ");
    }

    if (three_d_) {
      delete_if_present("_tmpm3");
      send("slimod  &PROTO=" + n.prototype + " &IN=_tmpm2 &OUT=_tmpm3");
    } else {
      // Kriged models are keyed on their estimate, the others on the first selected variable.
      const std::string key = writes_final_models(op_code_) ? estimate : variable_;
      delete_if_present("_tmpm");
      send("promod  &IN=_tmpm2 &OUT=_tmpm *KEY1=" + key +
           " @DENSITY=1.0 @OVERLAP=2 @OPTIMISE=2 @TOL=0.0001 @PRINT=0 @ECHO=0");
      delete_if_present("_tmpm3");
      send("slimod  &PROTO=" + n.prototype + " &IN=_tmpm &OUT=_tmpm3");
    }
    delete_if_present("_tmpm4");
    send("sortx  &IN=_tmpm3 &OUT=_tmpm4 *KEY1=IJK @BINS=5 @ORDER=1");
    delete_if_present("_tmpm5a");
    m_SlowDown_f029(g_time_delay);
    send("addmod  &IN1=" + n.geological_model + " &IN2=_tmpm4 &OUT=_tmpm5a @TOLERNCE=0.01");
    m_SlowDown_f029(g_time_delay);
    delete_if_present("_tmpm6");
    send("copy  &IN=_tmpm5a &OUT=_tmpm6 {PROPG>0.000001} ");
    delete_if_present("_tmpm7");
    send("sortx  &IN=_tmpm6 &OUT=_tmpm7 *KEY1=IJK @BINS=5 @ORDER=1");

    // Every cell of the geological model that holds reef must end with a grade: a model that leaves part
    // of the reef without one is no result, and the earlier models are put back.
    const std::string grade = writes_final_models(op_code_) ? estimate : "TP1";
    outcome_.replace(StepOutput{n.output + ".dm", {grade}, "PROPG"});
    if (writes_final_models(op_code_)) {
      outcome_.replace(StepOutput{n.final_p + ".dm", {grade}, "PROPG"});
      outcome_.replace(StepOutput{n.final_s + ".dm", {grade}, "PROPG"});
    }
    if (m_check_if_file_exist_f003(n.output + ".dm")) send("delete  &IN=" + n.output + " @CONFIRM=0");
    if (writes_final_models(op_code_)) {
      send("copy  &IN=_tmpm7 &OUT=" + n.output);
    } else {
      std::string rescale = "extra  &IN=_tmpm7 &OUT=" + n.output + " @ECHO=0";
      for (int k = 1; k <= cutoffs_.class_count(); ++k) {
        const std::string tp = "TP" + std::to_string(k);
        rescale += " '" + tp + "=" + tp + "/PROPGR*PROPG'";
      }
      send(rescale + " 'GO'");
    }
    base::ch_dir(g_project_dir);
    if (ungraded_cells(n.output + ".dm", "PROPG", grade).ungraded > 0)
      outcome_.cause(reef + ": the grade model " + n.grade_model +
                     " does not cover the cells of the geological model " + n.geological_model +
                     " (they were made from different cells). " + remedy(n));
    // The grade rows of the report: the first selected variable, or the kriged model's estimate.
    post_merge_stats(reef, n, writes_final_models(op_code_) ? estimate : variable_);

    if (writes_final_models(op_code_)) {
      // The final model keeps the channel width CW: the dilution by skins scales each cell by
      // (CW + skin) / CW, and the final-model check reports CW (as TT once finalised).
      send("extra  &IN=" + n.output + " &OUT=" + n.final_p +
           " @ECHO=0 'ERASE(NUMSAMP,MINDIS,SVOL,VT,DIP,FILLVOL,VOIDVOL)' '' 'GO'");
      send("extra  &IN=" + n.final_p +
           " &OUT=_tmpm @ECHO=0 'ZCB=ZC-(ZINC/2)' 'ZINC=ZINC*PROPG' 'ZC=ZCB+(ZINC/2)' '' 'GO'");
      send("promod  &IN=_tmpm &OUT=" + n.final_s +
           " *KEY1=PROPG @DENSITY=1.0 @OVERLAP=2 @OPTIMISE=2 @TOL=0.001 @ACCURACY=0.001 @PRINT=0 @ECHO=0");
      // Several geological models write the same final models: say which one they come from.
      log("Final models " + n.final_p + " and " + n.final_s + " made from " + n.output +
          " (geological model " + n.geological_model + ")\r\n");
    }
  }

  // What to run again when the grade model does not cover the geological model.
  std::string remedy(const CombinationNames& n) const {
    if (!writes_final_models(op_code_))
      return "Make " + n.grade_model + " from the kriged model of the grade model " + n.prefix +
             g_current_reef + "_pgrm again, then this step.";
    return "Run Global/Local Means and Grade Estimation for composites " + n.type + " on the grade model " +
           n.prefix + g_current_reef +
           "_pgrm, or Geological Block Models, from the same start model, then this step.";
  }

  // Step 17: the kriged model with the reef code, its estimates in the variables' own fields and,
  // outside site profile 6, one grade class. Answers the last estimated variable.
  std::string prepare_kriged_model(const std::string& reef, const CombinationNames& n) {
    delete_if_present("_tmpm2");
    delete_if_present("_tmpm1");
    if (g_site_profile == 6) {
      send("extra  &IN=" + n.grade_model + " &OUT=_tmpm1 @ECHO=0 'REEF;A12=\"" + reef +
           "\"' 'MCODE=" + std::to_string(mining_code(reef)) +
           "' 'AUTOT=absent()' 'CUTOT=absent()' 'STOT=absent()' 'FETOT=absent()' '' 'GO'");
    } else {
      send("extra  &IN=" + n.grade_model + " &OUT=_tmpm1 @ECHO=0 'REEF;A8=\"" + reef +
           "\"' 'AU=absent()' '' 'GO'");
    }
    send("copynr  &IN=_tmpm1 &OUT=_tmpm2");
    remove_scratch_file("_tmp.csv");
    send("output  &IN=_tmpm2 @CSV=1 @NODD=0 @ECHO=0 {RECORDNO=1} '_TMP.CSV' ''");
    m_SlowDown_f029(delays(0.01));

    std::string estimate;
    for (const std::string& field : model_field_names(p_, "_tmp.csv")) {
      if (field.size() < 2 || field.compare(field.size() - 2, 2, "OK") != 0) continue;
      const std::string par = field.substr(0, field.size() - 2);
      send("extra  &IN=_tmpm2 &OUT=_tmpm1 @ECHO=0 '" + par + "=" + par + "OK' '' 'GO'");
      send("extra  &IN=_tmpm1 &out=_tmpm @ECHO=0 'ERASE (" + par + "OK," + par + "SK," + par + "I," + par +
           "EO," + par + "ES," + par + "RS," + par + "LG," + par + "LO," + par + "LS)' '' 'GO'");
      send("extra  &IN=_tmpm &out=_tmpm2 @ECHO=0 'ERASE (O" + par + ",S" + par + ")' '' 'GO'");
      estimate = par;
    }
    // A kriged model without an estimate has no grade to combine: its kriging did not finish.
    if (estimate.empty())
      throw ReefLeftOut{"the grade model " + n.grade_model +
                        " has no kriged estimate (a field ending in OK): run Grade Estimation for it first"};
    if (g_site_profile != 6) {
      send(
          "extra  &IN=_tmpm2 &OUT=_tmpm1 @ECHO=0 'TP1=PROPGR' 'TP2=0' 'TP3=0' 'TP4=0' 'TP5=0' 'TP6=0' "
          "'TP7=0' '' 'GO'");
      send("extra  &IN=_tmpm1 &OUT=_tmpm2 @ECHO=0 'GP1=" + estimate +
           "' 'GP2=0' 'GP3=0' 'GP4=0' 'GP5=0' 'GP6=0' 'GP7=0' '' 'GO'");
    }
    return estimate;
  }

  // The command is done when ParseCommand returns: a file it should have written and did not ends
  // the reef, with the step's context.
  void expect_file(const std::string& file) {
    if (!m_check_if_file_exist_f003(file)) throw ReefLeftOut{p_.id().context};
  }

  // Statistics of the geological model, the composites, the start model and the grade proportional
  // model, before the merge.
  void pre_merge_stats(const std::string& reef, const CombinationNames& n) {
    auto& message = forms::instance<frm_message>();
    message.ProgressBar1.set_value(0);
    label(reef + " Get Stats for Geological Model");
    p_.set_context(kGeoStats);
    p_.set_context(std::string(kGeoStats) + " extra command");
    delete_if_present("_tmpp25");
    send("extra  &IN=" + n.geological_model + " &OUT=_tmpp25 @ECHO=0 'VOL=XINC*YINC*ZINC*PROPG' '' 'GO'");
    expect_file("_tmpp25.dm");
    p_.set_context(std::string(kGeoStats) + ". Datamine Stats option (_tmp25.dm)");
    delete_if_present("statsggb");
    send("stats  &IN=_tmpp25 &OUT=STATSGGB" + seventeen_blank_answers());
    expect_file("statsggb.dm");
    p_.set_context(std::string(kGeoStats) + ". Datamine Output option (statsggb.dm)");
    remove_scratch_file("statsggb.txt");
    send(stats_output_command("statsggb", "STATSGGB.TXT"));
    expect_file("statsggb.txt");
    p_.set_context(std::string(kGeoStats) + ". statsggb.txt from datamine output has an error");
    stats_.geological = read_stats_file("statsggb.txt", false);

    label("Get Stats for Composite File");
    p_.set_context("Error in composite file");
    delete_if_present("tcompall");
    delete_if_present("statsdata");
    // The composites carry CMGT (the grade times the thickness of their thickness option, in cm for
    // some options, and none at all for interval composites), not length times grade: the metal
    // over the composite length is added to a scratch copy, so that the length-weighted mean below
    // is the same whichever way the composites were made.
    send("extra  &IN=" + n.prefix + "comp" + base::to_lower(n.type) +
         " &OUT=tcompall @ECHO=0 'MGT=LENGTH*AU' '' 'GO'");
    expect_file("tcompall.dm");
    send("stats  &IN=tcompall &OUT=statsdata '' {REEF='" + reef + "'}");
    m_SlowDown_f029(delays(0.1));
    remove_scratch_file("statsdata.txt");
    send(stats_output_command("statsdata", "STATSdata.TXT"));
    m_SlowDown_f029(g_time_delay);
    send("unload-all-data");
    stats_.composites = read_stats_file("statsdata.txt", false);
    stats_.au_mean = length_weighted_au(stats_.composites);

    label(reef + " Get Start Model stats");
    p_.set_context("Error in start model stats");
    m_SlowDown_f029(g_time_delay);
    if (base::file_exists("_tmpvol.dm")) base::kill("_tmpvol.dm");
    if (three_d_) {
      send("extra  &IN=" + n.prefix + reef + "stm &OUT=_tmpvol @ECHO=0 'VOL=XINC*YINC*ZINC' '' 'GO'");
    } else {
      send("extra  &IN=" + n.geological_model + " &OUT=_tmpvol @ECHO=0 'VOL=XINC*YINC*ZINC*PROPG' '' 'GO'");
    }
    delete_if_present("_tmps");
    send("stats  &IN=_tmpvol &OUT=_tmps *F1=VOL ''");
    m_SlowDown_f029(delays(10));
    remove_scratch_file("_tmps.txt");
    send("output  &IN=_tmps *F1=TOTAL @CSV=1 @NODD=0 @ECHO=0 '_tmps.txt'");
    m_SlowDown_f029(g_time_delay);
    stats_.start_volume = start_volume();

    label(reef + " Get Proportional Grade model stats");
    p_.set_context("Error in grade proportional model stats");
    delete_if_present("_tmpp50");
    send("extra  &IN=" + n.prefix + reef + "_pgrm_" + n.type +
         " &OUT=_tmpp50 @ECHO=0 'VOL=XINC*YINC*ZINC*PROPGR' '' 'GO'");
    delete_if_present("statsp50");
    send("stats  &IN=_tmpp50 &OUT=STATSp50" + seventeen_blank_answers());
    remove_scratch_file("statsp50.txt");
    send(stats_output_command("statsp50", "STATSP50.TXT"));
    m_SlowDown_f029(delays(10));
    stats_.grade_proportional = read_stats_file("statsp50.txt", false);
  }

  std::optional<double> start_volume() {
    const int channel = p_.open_channel("_tmps.txt", base::OpenMode::Input);
    base::line_input(channel);  // the column name
    const double volume = base::input_number(channel);
    p_.close_channel(channel);
    return volume <= -0.99999e30 ? std::nullopt : std::optional<double>(volume);
  }

  // Statistics of the grade model before the merge and of the combined model, then the reef's table
  // with the grade rows of `grade`.
  void post_merge_stats(const std::string& reef, const CombinationNames& n, const std::string& grade) {
    label(reef + " Get Stats for Grade Model before merge");
    p_.set_context(kCombining);
    delete_if_present("statsgb");
    send("stats  &IN=_tmpm2 &OUT=STATSGB ''");
    m_SlowDown_f029(g_time_delay);
    remove_scratch_file("statsgb.txt");
    send(stats_output_command("statsgb", "STATSGB.TXT", true));
    m_SlowDown_f029(delays(10));
    stats_.before_merge = read_stats_file("statsgb.txt", true);

    if (g_site_profile != 6) {
      delete_if_present("_tmpcom");
      send("extra  &IN=" + n.output + " &OUT=_tmpcom @ECHO=0 'VOL=XINC*YINC*ZINC*PROPG' '' 'GO'");
      delete_if_present("statscom");
      send("stats  &IN=_tmpcom &OUT=statscom" + seventeen_blank_answers());
      remove_scratch_file("statscom1.txt");
      send(stats_output_command("statscom", "statscom1.txt"));
      m_SlowDown_f029(delays(10));
      stats_.combined = read_stats_file("statscom1.txt", false);
    }
    label(reef + " Output Results");
    log(reef_table(stats_, n.type, grade, cutoff_labels()));
  }

  // Steps 30 to 32.
  void finish() {
    if (forms::Form* message = forms::find_form(frm_message::form_name); message && message->loaded())
      message->unload();
    p_.release_datamine();
    // The outcome is read from the combined models written: the reefs left out are told with their
    // reasons in the run's own list, anything else missing through the outcome check.
    bool finished = false;
    if (chain_end()) {
      finished = outcome_.tell("", 0);
      unload_model_numbers();
      show_background_window();
    } else {
      finished = tell_combination_end(outcome_, left_out_);
      unload_background_window();
      show_main_window();
    }
    if (finished) g_step_done = kTrue;
  }

  Procedure& p_;
  CombinationRun run_;
  platform::DatamineObject* dm_ = nullptr;
  std::int16_t op_code_ = 0;
  CombinationChoice choice_;
  std::string area_name_;
  CutoffList cutoffs_;
  bool three_d_ = true;
  std::vector<std::string> variables_;
  std::string variable_;  // the first selected variable (codes 7 and 31)
  ReefStats stats_;
  std::vector<std::string> left_out_;
  StepOutcome outcome_{"Add Geo and Grade Models"};
};

}  // namespace

void m_op7_p015(CombinationRun run) {
  run_procedure({324, "", "m_op7_p015"}, [run](Procedure& p) { Combination(p, run).run(); });
}

void register_combination_steps() {
  // Called by name from the origins form's "Apply" and from the grade-control chains: a chain run
  // (batch flag set) reads the models its own kriging wrote, with the chain's composite type.
  shell::register_step_routine(
      "m_op7_p015", [] { m_op7_p015(g_batch_flag == kTrue ? CombinationRun::Chain : CombinationRun::Form); });
}

namespace {
const bool registered = (register_combination_steps(), true);
}  // namespace
