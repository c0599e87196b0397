#include "combination/site_suite_boxes.h"

#include "platform/dialogs.h"
#include "shared/box_numbers.h"
#include "shell/step_registry.h"

forms::Form* site_suite_form() {
  forms::Form* form = shell::step_form("vantor");
  if (!form) shell::step_not_available();
  return form;
}

std::optional<LevelBand> level_band(forms::Form& suite, bool short_term,
                                    std::string_view what_did_not_happen) {
  const auto top = box_number(suite, short_term ? "Text13" : "Text7", what_did_not_happen);
  if (!top) return std::nullopt;
  const auto base = box_number(suite, short_term ? "Text12" : "Text5", what_did_not_happen);
  if (!base) return std::nullopt;
  return LevelBand{*top, *base};
}

std::optional<WholeLevels> whole_level_band(forms::Form& suite, std::string_view what_did_not_happen) {
  const auto top = whole_box_number(suite, "Text7", what_did_not_happen);
  if (!top) return std::nullopt;
  const auto base = whole_box_number(suite, "Text5", what_did_not_happen);
  if (!base) return std::nullopt;
  return WholeLevels{*top, *base};
}

bool usable_model_name(const std::string& name, const char* caption) {
  if (!name.empty() && name.find_first_of(" \t'\"") == std::string::npos) return true;
  dialogs::msg_box(std::string("\"") + caption +
                       "\" must hold a model name without blanks or quotes (it holds \"" + name + "\").",
                   dialogs::vbExclamation);
  return false;
}
