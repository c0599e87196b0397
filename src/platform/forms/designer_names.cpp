#include "platform/forms/designer_names.h"

#include <regex>

namespace forms {

bool designer_default_name(const std::string& text) {
  static const std::regex kDefault(
      "(Form|Text|Label|Command|Check|Combo|List|Frame|Option|Picture|Image|Tab|SSTab|Data|DBGrid|Drive|Dir|"
      "File|"
      "Menu|mnu|UpDown|Calendar|Timer|HScroll|VScroll|ProgressBar|StatusBar) ?[0-9]+|Title|Caption");
  return std::regex_match(text, kDefault);
}

}  // namespace forms
