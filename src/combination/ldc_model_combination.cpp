#include "combination/ldc_model_combination.h"

#include <string>
#include <vector>

#include "base/channels.h"
#include "base/clock.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "combination/log_gg_report.h"
#include "combination/stats_records.h"
#include "platform/dialogs.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/counting.h"
#include "shared/cutoff_list.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/frm_message.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/missing_input.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shared/step_windows.h"
#include "shell/frm_projcode.h"
#include "shell/project_area_codes.h"
#include "shell/step_registry.h"

namespace {

constexpr int kLog = 5;
constexpr const char* kLogFile = "log_gg_LDC.txt";
constexpr const char* kCombining = "Error in combining the grade and geological model";
// The LDC blocks carry seven classes: six cut-offs.
constexpr int kLdcCutoffs = 6;

// Why a reef is left out of the run.
struct ReefLeftOut {
  std::string reason;
};

// The refusal of the cut-off list ("" when it has six grades).
std::string cutoff_refusal() {
  try {
    const int count = read_cutoff_grades(99).count();
    if (count == kLdcCutoffs) return "";
    return "The LDC blocks hold seven classes (TP1 to TP7), which need six cut-offs; cur_cutoff.txt holds " +
           std::to_string(count) + ".";
  } catch (const base::RuntimeError& error) {
    return "The LDC combination needs the cut-off list: " + error.description();
  }
}

class LdcCombination {
 public:
  explicit LdcCombination(Procedure& p) : p_(p) {}

  void run() {
    // Every ending shows the main window.
    p_.on_failure([] { show_main_window(); });
    base::ch_dir(g_project_dir);
    if (const std::string refused = cutoff_refusal(); !refused.empty()) {
      dialogs::msg_box(refused, dialogs::vbExclamation);
      show_main_window();
      return;
    }
    // 1. The package.
    if (!m_checkdatamine1()) {
      show_main_window();
      return;
    }
    dm_ = &p_.create_datamine();
    send("unload-all-data");
    wait();
    p_.set_context("");
    // 2. The project area, for the log's header.
    auto& codes = forms::instance<frm_projcode>();
    codes.show(forms::Modality::Modal);
    m_Get_projcode_f022();
    const std::string area_name = m_get_projname_f023();
    if (codes.loaded()) codes.unload();
    auto& message = forms::instance<frm_message>();
    message.show();
    p_.hold_window(message);
    m_swot_f030("Status");
    // 3. The composite type.
    p_.set_context("Could not determine File type (all all1 etc).");
    type_ = m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index());
    if (type_.empty()) base::raise_error(base::err::kInvalidProcedureCall, "No composite type chosen");
    p_.set_context("");
    // 4. The log.
    auto& origins = forms::instance<FRM_PROP>();
    three_d_ = origins.Option4.value();
    base::ch_dir(g_project_dir);
    if (origins.Check2.value() == forms::vbChecked && base::file_exists(kLogFile)) base::kill(kLogFile);
    p_.open_channel(kLogFile, base::OpenMode::Append, kLog);
    log(pass_header(area_name, base::now()));
    // 5. The variable.
    auto& variables = forms::instance<frm_sel_var>().List2;
    if (variables.list_count() == 0) {
      p_.set_context("No estimation parameters selected");
      base::raise_error(base::err::kInvalidProcedureCall, "No estimation parameters selected");
    }
    variable_ = variables.list(0);

    for (std::int16_t box = 1; box <= kReefCount; ++box) {
      if (forms::instance<frm_reefs>().rcb[box].value() != forms::vbChecked) continue;
      const std::string reef = m_get_reef_f024(box);
      try {
        combine_reef(reef);
      } catch (const ReefLeftOut& left_out) {
        log("Reef " + reef + " not combined: " + left_out.reason + "\r\n");
        left_out_.push_back(reef + ": " + left_out.reason);
      }
    }
    finish();
  }

 private:
  void send(const std::string& command) { dm_->ParseCommand(command); }
  void wait(double share = 1) { m_SlowDown_f029(base::to_int32(g_time_delay * share)); }
  void delete_if_present(const std::string& name) {
    if (m_check_if_file_exist_f003(name + ".dm")) send("delete  &IN=" + name + " @CONFIRM=0");
  }
  void log(const std::string& text) { base::print(kLog, {text, base::join}); }
  void label(const std::string& text) { forms::instance<frm_message>().Label1.set_caption(text); }

  // The reef's domain numbers, each block file tested before anything is sent for the reef.
  std::vector<std::string> block_domains(const std::string& reef) {
    std::vector<std::string> listed;
    const std::int16_t count = m_get_NumOfDomains_f017(reef, listed);
    base::ch_dir(g_project_dir);
    if (count < 1) throw ReefLeftOut{"it has no domains"};
    std::vector<std::string> domains;
    for (std::int16_t j = 1; j <= count; ++j) {
      const std::string dom =
          std::to_string(base::to_int32(base::numeric_prefix(listed[static_cast<std::size_t>(j)])));
      const std::string file = "ldc_" + reef + "_d" + dom;
      if (!m_check_if_file_exist_f003(file + ".dm"))
        throw ReefLeftOut{"the LDC block file " + missing_text({file + ".dm"})};
      domains.push_back(dom);
    }
    return domains;
  }

  void combine_reef(const std::string& reef) {
    // 6. The reef and its domains.
    g_current_reef = reef;
    log(reef_banner(reef));
    const auto domains = block_domains(reef);
    const std::string output = "rr_" + reef + "mod_" + type_;

    // 7 to 9. Each domain's blocks on the grade prototype, merged in domain order into _tmpm2.
    p_.set_context(kCombining);
    label(reef + " Create Combine Model");
    for (const std::string& dom : domains) {
      delete_if_present("_tmp");
      send("ijkgen  &PROTO=sprogr &IN=ldc_" + reef + "_d" + dom + " &OUT=_tmp *X=XC *Y=YC *Z=ZC @PSMODEL=1");
      send("sortx  &IN=_tmp &OUT=_tmp" + dom + " *KEY1=IJK @BINS=5 @ORDER=1");
      wait();
    }
    send("copy  &IN=_tmp" + domains.front() + " &OUT=_tmpm2");
    wait();
    for (std::size_t d = 1; d < domains.size(); ++d) {
      send("addmod  &IN1=_tmpm2 &IN2=_tmp" + domains[d] + " &OUT=_tmpm1 @TOLERNCE=0.0001");
      send("sortx  &IN=_tmpm1 &OUT=_tmpm2 *KEY1=IJK @BINS=5 @ORDER=1");
      wait();
    }
    // 10 to 14. Onto the geological prototype and into the geological model.
    if (three_d_) {
      delete_if_present("_tmpm3");
      send("slimod  &PROTO=sprogeo &IN=_tmpm2 &OUT=_tmpm3");
      wait();
    } else {
      delete_if_present("_tmpm");
      send(
          "promod  &IN=_tmpm2 &OUT=_tmpm *KEY1=AUBLK @DENSITY=1.0 @OVERLAP=2 @OPTIMISE=2 @TOL=0.001 @PRINT=0 "
          "@ECHO=0");
      delete_if_present("_tmpm3");
      send("slimod  &PROTO=sprogeo &IN=_tmpm &OUT=_tmpm3");
      wait();
    }
    delete_if_present("_tmpm4");
    send("sortx  &IN=_tmpm3 &OUT=_tmpm4 *KEY1=IJK @BINS=5 @ORDER=1");
    delete_if_present("_tmpm5");
    send("addmod  &IN1=" + reef + "_pgeom &IN2=_tmpm4 &OUT=_tmpm5 @TOLERNCE=0.0001");
    delete_if_present("_tmpm6");
    send("copy  &IN=_tmpm5 &OUT=_tmpm6 {PROPG>0.000001} ");
    delete_if_present("_tmpm7");
    send("sortx  &IN=_tmpm6 &OUT=_tmpm7 *KEY1=IJK @BINS=5 @ORDER=1");
    wait();
    // 15 and 16. The combined model, the classes rescaled from the grade to the geological proportion.
    // An earlier model is kept aside while the run writes its own, and put back, said, when the run
    // makes none.
    outcome_.replace(StepOutput{output + ".dm"});
    if (m_check_if_file_exist_f003(output + ".dm")) send("delete  &IN=" + output + " @CONFIRM=0");
    send("extra  &IN=_tmpm7 &OUT=" + output +
         " @ECHO=0 'TP1=TP1/PROPGR*PROPG' 'TP2=TP2/PROPGR*PROPG' 'TP3=TP3/PROPGR*PROPG' "
         "'TP4=TP4/PROPGR*PROPG' "
         "'TP5=TP5/PROPGR*PROPG' 'TP6=TP6/PROPGR*PROPG' 'TP7=TP7/PROPGR*PROPG' 'GO'");
    wait();

    // 17 and 18. The statistics and the reef's table.
    base::ch_dir(g_project_dir);
    ReefStats stats;
    label(reef + " Get Stats for Grade Model before merge");
    delete_if_present("statsgb");
    send("stats  &IN=_tmpm2 &OUT=STATSGB ''");
    wait();
    send("unload-all-data");
    remove_scratch_file("statsgb.txt");
    send(stats_output_command("statsgb", "STATSGB.TXT", true));
    wait(10);
    stats.before_merge = read_stats_file("statsgb.txt", true);
    if (g_site_profile != 6) {
      delete_if_present("_tmpcom");
      send("extra  &IN=" + output + " &OUT=_tmpcom @ECHO=0 'VOL=XINC*YINC*ZINC*PROPG' '' 'GO'");
      wait();
      delete_if_present("statscom");
      send("stats  &IN=_tmpcom &OUT=statscom" + seventeen_blank_answers());
      wait();
      remove_scratch_file("statscom1.txt");
      send(stats_output_command("statscom", "statscom1.txt"));
      wait(10);
      stats.combined = read_stats_file("statscom1.txt", false);
    }
    label(reef + " Output Results");
    log(reef_table(stats, type_, variable_, cutoff_labels()));

    // 19. The display.
    if (forms::instance<FRM_PROP>().Check1.value() == forms::vbChecked) {
      for (const std::string& command :
           {std::string("unload-all-data"), std::string("get-wf-data &reef_tr &reef_pt"),
            std::string("wf-display-show"), "open-model-file &" + output + " '1.0' 'yes'",
            std::string("model-wf-display-show"), std::string("percentile-fill 'AU' '8.0'"),
            std::string("zoom-all-graphics"), std::string("wf-display-show"),
            std::string("model-wf-display-show")})
        send(command);
      wait();
      outcome_.tell_part("Reef " + reef, StepOutput{output + ".dm"},
                         dialogs::vbInformation | dialogs::vbSystemModal);
    }
  }

  // 20. The end of the run.
  void finish() {
    wait(0.1);
    p_.close_channel(kLog);
    if (forms::Form* message = forms::find_form(frm_message::form_name); message && message->loaded())
      message->unload();
    // The reefs left out are told with their reasons; otherwise the combined models written decide.
    if (g_batch_flag == 0) {
      tell_combination_end(outcome_, left_out_);
      unload_background_window();
    }
    show_main_window();
    p_.release_datamine();
  }

  Procedure& p_;
  platform::DatamineObject* dm_ = nullptr;
  std::string type_, variable_;
  bool three_d_ = true;
  std::vector<std::string> left_out_;
  StepOutcome outcome_{"The LDC model combination"};
};

}  // namespace

void m_op7_ldc_p083() {
  run_procedure({323, "Open Datamine program", "m_op7_ldc_p083"},
                [](Procedure& p) { LdcCombination(p).run(); });
}

namespace {
const bool registered = (shell::register_step_routine(kLdcCombination, [] { m_op7_ldc_p083(); }), true);
}  // namespace
