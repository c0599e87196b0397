#include "combination/m_combine_reefs_p020.h"

#include "combination/fold_session.h"
#include "combination/frm_combine.h"
#include "combination/reef_model_fold.h"
#include "shared/code_tables.h"
#include "shared/cutoff_list.h"
#include "shared/existence_tests.h"
#include "shared/final_model.h"
#include "shared/frm_reefs.h"
#include "shared/grade_control_dilution.h"
#include "shared/named_controls.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {

constexpr const char* kLogFile = "combined_model_log.txt";

enum class Dilution { Undiluted, Diluted, ReefCodes };

// frm_flag's "Un Dil" (grade_control_undiluted.h), else "Dil" or "Add Reef Codes", the group's third
// option, read without loading the form: its design choice is "Dil".
Dilution chain_dilution() {
  if (grade_control_undiluted()) return Dilution::Undiluted;
  forms::Form* flag = forms::find_form("frm_flag");
  if (!flag || !flag->loaded() || control_of<forms::OptionButton>(*flag, "Option7").value())
    return Dilution::Diluted;
  return Dilution::ReefCodes;
}

std::string prefix() {
  return g_rotated == kTrue ? "rt_" : "";
}

// The models of a form run, or of a chain run.
std::vector<std::string> form_models() {
  const auto& list = forms::instance<frm_combine>().List1;
  std::vector<std::string> models;
  for (int i = 0; i < list.list_count(); ++i) models.push_back(list.list(i));
  return models;
}

class ReefCombination {
 public:
  ReefCombination(Procedure& p, CombinationRun run) : s_(p, run, kLogFile), run_(run) {}

  // Sets g_step_done to -1 only when the combined model was written with records.
  void run() {
    g_step_done = kFalse;
    const auto chain = run_ == CombinationRun::Chain ? chain_models() : ChainModels{};
    if (!s_.accept(s_.form_run() ? form_models() : chain.models,
                   s_.form_run() ? forms::instance<frm_combine>().Text1.text() : chain.output))
      return;
    classes_ = read_cutoff_list().class_count();
    if (!s_.start(false)) return;
    bool finished = false;
    try {
      s_.log_models();
      first_model();
      for (int k = 2; k <= s_.model_count(); ++k) merge(k);
      if (!s_.form_run()) grade_field();
      finished = s_.write_output(s_.form_run() ? "_tmp1" : "_tmp5");
    } catch (const FoldStopped&) {
    }
    s_.finish();
    if (finished) g_step_done = kTrue;
  }

 private:
  // Model 1 as _tmp1, with AU_LDC.
  void first_model() {
    s_.bring_in(1, "_tmpp");
    with_ldc_grade("_tmpp", "_tmp1");
  }

  // A model that carries AU_LDC keeps it; one without gets AU_LDC = 0. Every model is treated so, the
  // first and each later one alike.
  void with_ldc_grade(const std::string& in, const std::string& out) {
    if (m_check_if_dmfieldexist_f001(in, "AU_LDC"))
      s_.make(out, "copy  &IN=" + in + " &OUT=" + out, false);
    else
      s_.make(out, "extra  &IN=" + in + " &OUT=" + out + " @ECHO=0 'AU_LDC=0' 'GO'", false);
  }

  // Model k folded into _tmp1.
  void merge(int k) {
    s_.bring_in(k, "_tmp2a");
    s_.log_model(k);
    with_ldc_grade("_tmp2a", "_tmp2");
    s_.wait();
    s_.make("_tmp1b", absent_to_zero("_tmp1", "_tmp1b", reef_model_fields(classes_)));
    s_.make("_tmp2b", absent_to_zero("_tmp2", "_tmp2b", reef_model_fields(classes_)));
    s_.send(rename_built_model("_tmp1b", classes_));
    s_.wait();
    s_.make("_tmp1bs", "sortx  &IN=_tmp1b &OUT=_tmp1bs *KEY1=IJK @BINS=5 @ORDER=1", false);
    s_.make("_tmp2bs", "sortx  &IN=_tmp2b &OUT=_tmp2bs *KEY1=IJK @BINS=5 @ORDER=1", false);
    s_.make("_tmpm", "addmod  &IN1=_tmp1bs &IN2=_tmp2bs &OUT=_tmpm @TOLERNCE=0.00001");
    s_.make("_tmpm1", absent_to_zero("_tmpm", "_tmpm1", reef_model_fields(classes_)));
    s_.make("_tmpm2", absent_to_zero("_tmpm1", "_tmpm2", renamed_model_fields(classes_)));
    s_.make("_tmpm1", weighted_grades("_tmpm2", "_tmpm1", classes_));
    s_.make("_tmpm2", summed_proportions("_tmpm1", "_tmpm2", classes_));
    s_.make("_tmp1", erased_built_fields("_tmpm2", "_tmp1", classes_));
  }

  // The chain's grade field, by frm_flag's options.
  void grade_field() {
    switch (chain_dilution()) {
      case Dilution::Undiluted:
        s_.make("_tmp5", "extra  &IN=_tmp1 &OUT=_tmp5 @ECHO=0 'NAU=GP1' '' 'GO'");
        break;
      case Dilution::Diluted:
        s_.make("_tmp5", "extra  &IN=_tmp1 &OUT=_tmp5 @ECHO=0 'DAU=GP1' 'GO'");
        break;
      case Dilution::ReefCodes:
        s_.make("_tmp5", proportion_weighted_grade("_tmp1", "_tmp5", classes_));
        break;
    }
  }

  FoldSession s_;
  CombinationRun run_;
  int classes_ = 0;
};

}  // namespace

ChainModels chain_models() {
  const Dilution dilution = chain_dilution();
  const bool final_models = dilution == Dilution::Undiluted || g_site_profile == 6;
  ChainModels chain;
  for (int box = 1; box <= kReefCount; ++box) {
    if (forms::instance<frm_reefs>().rcb[box].value() != forms::vbChecked) continue;
    const std::string reef = m_get_reef_f024(static_cast<std::int16_t>(box));
    g_current_reef = reef;
    // The final model the combination wrote, else the project's own; the first name when neither
    // exists, so that the check of the models names it. A model estimated in rotated space lies in
    // rotated coordinates, away from the composites and solids: the chain hands on the one the
    // rotating back brought to real coordinates (<reef>_urt), never the rotated one.
    if (final_models && g_rotated == kTrue)
      chain.models.push_back(reef + "_urt");
    else
      chain.models.push_back(
          final_models ? final_model_to_read(reef, prefix()).value_or(combined_final_model(reef, prefix()))
                       : reef + "_dil_mod");
  }
  if (g_site_profile == 6)
    chain.output = "gc_combined";
  else
    chain.output = dilution == Dilution::Undiluted ? "gc_combined_undil" : "gc_combined_dil";
  return chain;
}

void m_combine_reefs_p020(CombinationRun run) {
  run_procedure({259, " ", "m_combine_reefs_p020"}, [run](Procedure& p) { ReefCombination(p, run).run(); });
}

void register_reef_combination_steps() {
  shell::register_step_routine("m_combine_reefs_p020", [] { m_combine_reefs_p020(CombinationRun::Chain); });
}

namespace {
const bool registered = (register_reef_combination_steps(), true);
}  // namespace
