// The site combination of the zones' final models: the proportional models folded two at a time with
// the site grades weighted by PROPG (an over-full cell scaled back to 1 and flagged), the sub-celled
// models added together. Every model is looked for before anything is sent; a missing one, or no
// ticked zone, is written to the log and nothing is combined.
#include <string>
#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "combination/fold_session.h"
#include "combination/m_combine_reefs_p020.h"
#include "combination/reef_model_fold.h"
#include "combination/site_gc_models.h"
#include "shared/code_tables.h"
#include "shared/frm_reefs.h"
#include "shared/grade_control_dilution.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {

constexpr const char* kLogFile = "combined_model_log.txt";
const std::string kClosingLine(44, '-');

bool short_term() {
  return g_op_code == 62;
}

// "AUTOT" -> "XAUTOT": the field of the model built so far after the rename.
std::vector<std::string> built(const std::vector<std::string>& fields) {
  std::vector<std::string> renamed;
  for (const std::string& f : fields) renamed.push_back("X" + f);
  return renamed;
}

std::string renamed_built_model() {
  std::string text = "dmedit  &IN=_tmp1b @ECHO=0 @PRINT=0 'C' 'PROPG' 'XPROPG'";
  for (const std::string& f : kSiteGrades) text += " 'C' '" + f + "' 'X" + f + "'";
  return text + " 'E'";
}

std::string weighted_site_grades() {
  std::string text = "extra  &IN=_tmpm2 &OUT=_tmpm1 @ECHO=0 'FLAG=0' 'TOTPROP=PROPG+XPROPG' ";
  for (const std::string& f : kSiteGrades)
    text += "'" + f + "=((" + f + "*PROPG)+(X" + f + "*XPROPG))/TOTPROP' ";
  return text + "'' 'GO'";
}

const std::string kSummedProportion =
    "extra  &IN=_tmpm1 &OUT=_tmpm2 @ECHO=0 'FLAG=0' 'PROPG=TOTPROP' 'IF (TOTPROP>1)' 'FLAG=1' "
    "'TFAC=1/TOTPROP' "
    "'PROPG=TOTPROP*TFAC' 'END' '' 'GO'";
const std::string kBuiltFieldsErased =
    "extra  &IN=_tmpm2 &OUT=_tmp1 @ECHO=0 'ERASE (XAUTOT,XCUTOT,XSTOT,XFETOT,XPROPG,TOTPROP)' '' 'GO'";

// The fold of the proportional models into _tmp1 and of the sub-celled models into _tmpm.
class SiteFold {
 public:
  SiteFold(Procedure& p, const SiteCombination& models)
      : s_(p, CombinationRun::Chain, kLogFile), m_(models) {}

  bool run() {
    if (!s_.accept(m_.models, m_.output) || !s_.start(false)) return false;
    s_.log_models();
    s_.bring_in(1, "_tmp1");
    s_.wait();
    s_.wait();
    for (int k = 2; k <= s_.model_count(); ++k) merge(k);
    // Finished only when the combined model was written with records.
    const bool written = s_.write_output("_tmp1");
    s_.close_log(kClosingLine);
    add_sub_celled_models();
    s_.finish();
    return written;
  }

 private:
  void merge(int k) {
    s_.bring_in(k, "_tmp2");
    s_.wait();
    s_.log_model(k);
    s_.make("_tmp1b", absent_to_zero("_tmp1", "_tmp1b", kSiteGrades));
    s_.make("_tmp2b", absent_to_zero("_tmp2", "_tmp2b", kSiteGrades));
    s_.send(renamed_built_model());
    s_.wait();
    s_.make("_tmpm", "addmod  &IN1=_tmp1b &IN2=_tmp2b &OUT=_tmpm @TOLERNCE=0.00001");
    auto with_proportion = kSiteGrades;
    with_proportion.insert(with_proportion.begin(), "PROPG");
    s_.make("_tmpm1", absent_to_zero("_tmpm", "_tmpm1", with_proportion));
    s_.make("_tmpm2", absent_to_zero("_tmpm1", "_tmpm2", built(with_proportion)));
    s_.make("_tmpm1", weighted_site_grades());
    s_.make("_tmpm2", kSummedProportion);
    s_.make("_tmp1", kBuiltFieldsErased);
  }

  // The sub-celled models are added as they are, unweighted.
  void add_sub_celled_models() {
    s_.make("_tmpm", "copy  &IN=" + m_.sub_celled.front() + " &OUT=_tmpm");
    for (std::size_t k = 1; k < m_.sub_celled.size(); ++k) {
      s_.make("_tmpm1", "addmod  &IN1=_tmpm &IN2=" + m_.sub_celled[k] + " &OUT=_tmpm1 @TOLERNCE=0.00001",
              false);
      s_.make("_tmpm", "copy  &IN=_tmpm1 &OUT=_tmpm");
    }
    s_.make(m_.sub_celled_output, "copy  &IN=_tmpm &OUT=" + m_.sub_celled_output);
  }

  FoldSession s_;
  const SiteCombination& m_;
};

// The zone models that are not in the project directory.
std::vector<std::string> missing_models(const SiteCombination& c) {
  std::vector<std::string> missing;
  for (const auto* list : {&c.models, &c.sub_celled})
    for (const std::string& model : *list)
      if (!base::file_exists(model + ".dm")) missing.push_back(model + ".dm");
  return missing;
}

// A run that cannot start says why in the log, and nothing is written.
void log_refusal(Procedure& p, const std::string& line) {
  const int channel = p.open_channel(kLogFile, base::OpenMode::Append);
  base::print(channel, {line});
  p.close_channel(channel);
}

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

const bool registered =
    (shell::register_step_routine("m_combine_gc_reefs_p018", m_combine_gc_reefs_p018), true);

}  // namespace

SiteCombination site_combination() {
  const std::string prefix = short_term() ? "st_" : "";
  const bool undiluted = grade_control_undiluted();
  SiteCombination c;
  for (int box = 1; box <= kReefCount; ++box) {
    if (forms::instance<frm_reefs>().rcb[box].value() != forms::vbChecked) continue;
    g_current_reef = m_get_reef_f024(static_cast<std::int16_t>(box));
    const std::string model = undiluted             ? g_current_reef + "_finmod"
                              : g_site_profile == 6 ? prefix + g_current_reef + "_finmod_p"
                                                    : g_current_reef + "_dil_mod";
    c.models.push_back(model);
    c.sub_celled.push_back(model.substr(0, model.size() - 1) + "s");
  }
  if (g_site_profile == 6) {
    c.output = (short_term() ? "st_" : "gc_") + std::string("combined_p");
  } else {
    c.output = undiluted ? "gc_combined_undil" : "gc_combined_dil";
  }
  c.sub_celled_output = short_term() ? "st_combined_s" : "gc_combined_s";
  return c;
}

// Every run is the chains' run: nothing else starts the step, so the Combine form's list is not
// offered here.
void m_combine_gc_reefs_p018() {
  run_procedure({257, " ", "m_combine_gc_reefs_p018"}, [](Procedure& p) {
    g_step_done = kFalse;
    const SiteCombination models = site_combination();
    base::ch_dir(g_project_dir);
    if (models.models.empty()) {
      log_refusal(p, "No zone is ticked: nothing was combined.");
      return;
    }
    if (const auto missing = missing_models(models); !missing.empty()) {
      log_refusal(p, "Missing zone models: " + listed(missing) + ". Nothing was combined.");
      return;
    }
    if (SiteFold(p, models).run()) g_step_done = kTrue;
  });
}
