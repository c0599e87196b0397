#include "blockmodels/chain_form_values.h"

#include "shared/named_controls.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {

// The design values of the chain forms' controls read here.
constexpr const char* kSuiteBaseLevel = "3800";                          // vantor.Text5
constexpr const char* kSuiteTopLevel = "3970";                           // vantor.Text7
constexpr const char* kShortTermBaseLevel = "3800";                      // vantor.Text12
constexpr const char* kShortTermTopLevel = "3970";                       // vantor.Text13
constexpr const char* kFlagBaseLevel = "939";                            // frm_flag.Text5
constexpr const char* kFlagTopLevel = "966";                             // frm_flag.Text7
constexpr std::array<const char*, 3> kSuiteSearch{"15", "15", "15"};     // vantor.Text8 to Text10
constexpr std::array<const char*, 3> kFlagSearch{"6", "9", "3"};         // frm_flag.Text8 to Text10
constexpr std::array<const char*, 3> kSuiteExtension{"30", "30", "25"};  // vantor.Text18 to Text20
constexpr const char* kTolerance = "0.25";                               // Text6 of both forms
// Both forms have "Use Block Model Method" (Option2) chosen at design.

forms::Form* loaded_form(const char* name) {
  forms::Form* form = shell::step_form(name);
  return form && form->loaded() ? form : nullptr;
}

const char* chain_form_name() {
  return g_site_profile == 6 ? "vantor" : "frm_flag";
}

std::string text_or_design(const char* form_name, const char* box, const char* design) {
  forms::Form* form = loaded_form(form_name);
  return form ? control_of<forms::TextBox>(*form, box).text() : design;
}

}  // namespace

std::string chain_method_mark() {
  forms::Form* form = loaded_form(chain_form_name());
  const bool block_model_method = form ? control_of<forms::OptionButton>(*form, "Option2").value() : true;
  return block_model_method ? "Y" : "n";
}

std::string chain_base_level() {
  return g_site_profile == 6 ? text_or_design("vantor", "Text5", kSuiteBaseLevel)
                             : text_or_design("frm_flag", "Text5", kFlagBaseLevel);
}

std::string chain_top_level() {
  return g_site_profile == 6 ? text_or_design("vantor", "Text7", kSuiteTopLevel)
                             : text_or_design("frm_flag", "Text7", kFlagTopLevel);
}

std::string short_term_base_level() {
  return text_or_design("vantor", "Text12", kShortTermBaseLevel);
}

std::string short_term_top_level() {
  return text_or_design("vantor", "Text13", kShortTermTopLevel);
}

std::array<std::string, 3> chain_search_distances() {
  const auto& design = g_site_profile == 6 ? kSuiteSearch : kFlagSearch;
  return {text_or_design(chain_form_name(), "Text8", design[0]),
          text_or_design(chain_form_name(), "Text9", design[1]),
          text_or_design(chain_form_name(), "Text10", design[2])};
}

std::string chain_tolerance() {
  return text_or_design(chain_form_name(), "Text6", kTolerance);
}

std::array<std::string, 3> suite_extension_distances() {
  return {text_or_design("vantor", "Text18", kSuiteExtension[0]),
          text_or_design("vantor", "Text19", kSuiteExtension[1]),
          text_or_design("vantor", "Text20", kSuiteExtension[2])};
}

std::vector<forms::Control*> chain_boxes_read(bool extension) {
  forms::Form* form = loaded_form(chain_form_name());
  if (!form) return {};
  std::vector<const char*> names{"Text8", "Text9", "Text10", "Text7", "Text5", "Text6"};
  if (extension) names.insert(names.end(), {"Text18", "Text19", "Text20"});
  std::vector<forms::Control*> boxes;
  for (const char* name : names) boxes.push_back(&control_of<forms::TextBox>(*form, name));
  return boxes;
}
