#include "gradecontrol/profile2_chain_needs.h"

#include "blockmodels/start_model_block_model_method.h"
#include "gradecontrol/frm_flag.h"
#include "shared/code_tables.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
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

// The chosen steps that read the composites compall1 where the project does not hold them and
// "Create Composite File" is not ticked to make them.
std::vector<std::string> composites_readers(const frm_flag& form) {
  std::vector<std::string> readers;
  if (chosen(form.Check1) || m_check_if_file_exist_f003("compall1.dm")) return readers;
  for (const auto& [box, caption] :
       {std::pair{&form.Check2, "Statistical Analysis"}, std::pair{&form.Check6, "Update variogram Models"},
        std::pair{&form.Check8, "Create Krig Model"}})
    if (chosen(*box)) readers.push_back(quoted(caption));
  return readers;
}

// Whether the advice is to tick "Create Composite File", which reads bha.
bool composites_advised(const frm_flag& form) {
  return !composites_readers(form).empty();
}

// The site's files "Update BHA File" makes bha from, in the order the import reads them.
constexpr const char* kSiteFiles[] = {"collar file.csv", "assay file.csv", "survey file.csv",
                                      "stratigraphy file.csv"};

std::vector<std::string> site_files_missing() {
  std::vector<std::string> missing;
  for (const char* file : kSiteFiles)
    if (!m_check_if_file_exist_f003(file)) missing.push_back(file);
  return missing;
}

// How bha stands when the chain's steps after "Update BHA File" read it.
enum class Samples {
  held,        // the project's bha, as it is
  made_anew,   // made by "Update BHA File", ticked
  to_be_made,  // missing: "Update BHA File", not ticked, would make it from the site's files
  not_made,    // missing, and not all of the site's files are there to make it from
};

Samples samples_as_read(const frm_flag& form) {
  if (chosen(form.Check7)) return Samples::made_anew;
  if (m_check_if_file_exist_f003("bha.dm")) return Samples::held;
  return site_files_missing().empty() ? Samples::to_be_made : Samples::not_made;
}

// The flag, the reef codes, the composites and the start models by the block-model method read the
// samples bha, which "Update BHA File" makes from the site's files; a missing bha is told with every
// step that reads it, and a missing site file with the step that reads it.
void samples_needed(const frm_flag& form, std::vector<std::string>& shortfalls) {
  const Samples read = samples_as_read(form);
  if (read == Samples::made_anew) {
    if (const std::vector<std::string> missing = site_files_missing(); !missing.empty())
      shortfalls.push_back(
          "\"Update BHA File\" makes bha from the site's files, and the project does not "
          "hold " +
          listed(missing) + ": put them into the project, or untick \"Update BHA File\".");
    return;
  }
  if (read == Samples::held) return;
  std::vector<std::string> readers;
  for (const auto& [is_chosen, caption] :
       {std::pair{chosen(form.Check13), "Create Grade Envelope Flag for BHA"},
        std::pair{form.Option5.value(), "Add Reef Codes"},
        std::pair{chosen(form.Check1) || composites_advised(form), "Create Composite File"},
        std::pair{chosen(form.Check3) && form.Option2.value(), "Create Start Model"}})
    if (is_chosen) readers.push_back(quoted(caption));
  if (readers.empty()) return;
  const std::string told = listed(readers) + (readers.size() == 1 ? " reads" : " read") +
                           " the samples bha, which the project does not hold: ";
  if (read == Samples::to_be_made)
    shortfalls.push_back(told + "tick \"Update BHA File\", which makes it from the site's files " +
                         listed(std::vector<std::string>(std::begin(kSiteFiles), std::end(kSiteFiles))) +
                         ".");
  else
    shortfalls.push_back(told +
                         "Data Compilation makes it (\"Update BHA File\" makes it from the site's "
                         "files, and the project does not hold " +
                         listed(site_files_missing()) + ").");
}

// "Create Start Model" by "Use Block Model Method" estimates the samples' grade-envelope flag, which
// "Create Grade Envelope Flag for BHA" makes; "Update BHA File" makes bha anew from the site's files,
// without it.
void start_model_flag(const frm_flag& form, std::vector<std::string>& shortfalls) {
  if (!chosen(form.Check3) || !form.Option2.value() || chosen(form.Check13)) return;
  const Samples read = samples_as_read(form);
  if (read == Samples::held && samples_carry_flag()) return;
  const SamplesFlag flag = samples_flag();
  const char* held = read == Samples::made_anew ? " will not hold once \"Update BHA File\" has made it anew"
                     : read == Samples::to_be_made ? " will not hold once \"Update BHA File\" has made it"
                                                   : " does not hold";
  shortfalls.push_back(
      "\"Create Start Model\" by \"Use Block Model Method\" estimates the samples' "
      "grade-envelope flag " +
      flag.field + ", which " + flag.samples + held + ": tick " + quoted(flag.option) +
      ", which flags the samples before the start models are made, or choose \"Use "
      "Wireframes (REEF_TR/PT)\".");
}

// The statistics, the variograms and the kriging read the composites compall1, which "Create Composite
// File" makes from bha.
void composites(const frm_flag& form, std::vector<std::string>& shortfalls) {
  const std::vector<std::string> readers = composites_readers(form);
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

// "Update variogram Models" rescales the variogram models of the ticked reefs and "Create Krig Model"
// estimates with them: vpar<reef>_<variable>_all1 for every chosen variable, which no step of this window
// makes. The reefs that lack one are to be unticked, or modelled first in Variography.
void variogram_models(const frm_flag& form, std::vector<std::string>& shortfalls) {
  if (!chosen(form.Check6) && !chosen(form.Check8)) return;
  forms::Form* variables_form = shell::step_form(frm_sel_var::form_name);
  if (!variables_form || !variables_form->loaded()) return;
  const forms::ListBox& variables = forms::instance<frm_sel_var>().List2;
  std::vector<std::string> reefs, models;
  for (const std::string& reef : ticked_reefs()) {
    bool lacking = false;
    for (int v = 0; v < variables.list_count(); ++v) {
      const std::string model = "vpar" + reef + "_" + variables.list(v) + "_all1";
      if (m_check_if_file_exist_f003(model + ".dm")) continue;
      models.push_back(model);
      lacking = true;
    }
    if (lacking) reefs.push_back(reef);
  }
  if (reefs.empty()) return;
  std::vector<std::string> readers;
  if (chosen(form.Check6)) readers.push_back(quoted("Update variogram Models"));
  if (chosen(form.Check8)) readers.push_back(quoted("Create Krig Model"));
  shortfalls.push_back(listed(readers) + (readers.size() == 1 ? " reads" : " read") +
                       " the variogram models of the ticked reefs, and the project does not hold " +
                       listed(models) + ", which no step of this window makes: untick " + listed(reefs) +
                       " on \"Reefs\" (Variography makes " +
                       (reefs.size() == 1 ? "its model" : "their models") + " with \"Model Variograms\").");
}

}  // namespace

std::vector<std::string> profile2_chain_shortfalls(const frm_flag& form) {
  std::vector<std::string> shortfalls;
  samples_needed(form, shortfalls);
  start_model_flag(form, shortfalls);
  composites(form, shortfalls);
  variogram_models(form, shortfalls);
  diluted_models(form, shortfalls);
  return shortfalls;
}
