#include "gradecontrol/profile2_chain_needs.h"

#include "blockmodels/start_model_block_model_method.h"
#include "gradecontrol/frm_flag.h"
#include "shared/code_tables.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/named_controls.h"
#include "shell/step_registry.h"

namespace {

bool chosen(const forms::CheckBox& box) {
  return box.value() == forms::vbChecked;
}

std::string quoted(const std::string& caption) {
  return "\"" + caption + "\"";
}

// "\"A\"", "\"A\" and \"B\"", "\"A\", \"B\" and \"C\"".
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return text;
}

// "Create Start Model" by "Use Block Model Method" estimates the samples' grade-envelope flag, which
// "Create Grade Envelope Flag for BHA" makes; "Update BHA File" makes bha anew from the site's files,
// without it.
void start_model_flag(const frm_flag& form, std::vector<std::string>& shortfalls) {
  if (!chosen(form.Check3) || !form.Option2.value() || chosen(form.Check13)) return;
  const bool made_anew = chosen(form.Check7);
  if (!made_anew && samples_carry_flag()) return;
  const SamplesFlag flag = samples_flag();
  shortfalls.push_back(
      "\"Create Start Model\" by \"Use Block Model Method\" estimates the samples' "
      "grade-envelope flag " +
      flag.field + ", which " + flag.samples +
      (made_anew ? " will not hold once \"Update BHA File\" has made it anew" : " does not hold") +
      ": tick " + quoted(flag.option) +
      ", which flags the samples before the start models are made, or choose \"Use "
      "Wireframes (REEF_TR/PT)\".");
}

// The statistics, the variograms and the kriging read the composites compall1, which "Create Composite
// File" makes from bha.
void composites(const frm_flag& form, std::vector<std::string>& shortfalls) {
  if (chosen(form.Check1) || m_check_if_file_exist_f003("compall1.dm")) return;
  std::vector<std::string> readers;
  for (const auto& [box, caption] :
       {std::pair{&form.Check2, "Statistical Analysis"}, std::pair{&form.Check6, "Update variogram Models"},
        std::pair{&form.Check8, "Create Krig Model"}})
    if (chosen(*box)) readers.push_back(quoted(caption));
  if (readers.empty()) return;
  shortfalls.push_back(listed(readers) + (readers.size() == 1 ? " reads" : " read") +
                       " the composites compall1, which the project does not hold: tick \"Create Composite "
                       "File\", which makes them from bha.");
}

std::vector<std::string> ticked_reefs() {
  std::vector<std::string> reefs;
  if (forms::Form* form = shell::step_form(frm_reefs::form_name); !form || !form->loaded()) return reefs;
  for (int box = 1; box <= kReefCount; ++box)
    if (forms::instance<frm_reefs>().rcb[box].value() == forms::vbChecked)
      reefs.push_back(m_get_reef_f024(static_cast<std::int16_t>(box)));
  return reefs;
}

// "Dilute" needs its method on "Dilution Options" (the form's design chooses none).
bool dilution_method_chosen() {
  forms::Form* options = shell::step_form("frm_dilution");
  if (!options || !options->loaded()) return false;
  return control_of<forms::OptionButton>(*options, "Option1").value() ||
         control_of<forms::OptionButton>(*options, "Option2").value();
}

// "Combine Reef Models" combines the reefs' final models with "Un Dil", their diluted models
// (<reef>_dil_mod, which "Dilute" makes) otherwise.
void diluted_models(const frm_flag& form, std::vector<std::string>& shortfalls) {
  if (chosen(form.Check14)) {
    if (!dilution_method_chosen())
      shortfalls.push_back(
          "\"Dilute\" has no method: choose \"Top and Bottom Skin (m)\" or \"Percentage to all blocks\" on "
          "\"Dilution Options\".");
    return;
  }
  if (!chosen(form.Check11) || form.Option6.value()) return;
  std::vector<std::string> missing;
  for (const std::string& reef : ticked_reefs())
    if (!m_check_if_file_exist_f003(reef + "_dil_mod.dm")) missing.push_back(reef + "_dil_mod");
  if (missing.empty()) return;
  std::string models;
  for (const std::string& model : missing) models += (models.empty() ? "" : ", ") + model;
  shortfalls.push_back(
      "\"Combine Reef Models\" combines the reefs' diluted models (" + models +
      ") where \"Un Dil\" is not chosen, and the project does not hold them: tick \"Dilute\", "
      "which dilutes the final models first, or choose \"Un Dil\" to combine the final models "
      "undiluted.");
}

}  // namespace

std::vector<std::string> profile2_chain_shortfalls(const frm_flag& form) {
  std::vector<std::string> shortfalls;
  start_model_flag(form, shortfalls);
  composites(form, shortfalls);
  diluted_models(form, shortfalls);
  return shortfalls;
}
