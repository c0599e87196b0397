#pragma once
// The grade-control chain forms as the start models read them, standing in for "frm_flag" (site
// profile 2) and "vantor" (site profile 6): the levels, search distances, tolerance, extension and the
// start-model method, with the rules and captions the real forms declare for those boxes.
#include <string>

#include "platform/forms.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shell/step_registry.h"

namespace testing_support {

// The panel of a grade-control chain form as the start models read it ("frm_flag" or "vantor").
class ChainPanel : public forms::Form {
 public:
  forms::TextBox Text5{*this, "Text5"}, Text6{*this, "Text6"}, Text7{*this, "Text7"}, Text8{*this, "Text8"},
      Text9{*this, "Text9"}, Text10{*this, "Text10"}, Text18{*this, "Text18"}, Text19{*this, "Text19"},
      Text20{*this, "Text20"};
  forms::OptionButton Option1{*this, "Option1"}, Option2{*this, "Option2"};

 protected:
  // `search` and `extension` go before the captions of the direction boxes, as on the real form.
  ChainPanel(const char* name, const char* caption, const std::string& search, const std::string& extension)
      : Form(name) {
    set_caption(caption);
    forms::accepts(Text5, elevation_rule(), "Base Level (m)");
    forms::accepts(Text7, elevation_rule(), "Top Level (m)");
    forms::accepts(Text6, fraction_rule(), "Tollerance (Ore Blocks)");
    forms::accepts(Text8, distance_rule(), search + "X Direction");
    forms::accepts(Text9, distance_rule(), search + "Y Direction");
    forms::accepts(Text10, distance_rule(), search + "Z Direction");
    forms::accepts(Text18, distance_rule(), extension + "X Direction");
    forms::accepts(Text19, distance_rule(), extension + "Y Direction");
    forms::accepts(Text20, distance_rule(), extension + "Z Direction");
  }
};
struct FlagPanel : ChainPanel {
  static constexpr const char* form_name = "frm_flag";
  FlagPanel() : ChainPanel(form_name, "Grade Control Options", "", "") {}
};
struct SuitePanel : ChainPanel {
  static constexpr const char* form_name = "vantor";
  SuitePanel()
      : ChainPanel(form_name, "Vantor Main Menu System", "Search Parameters - ", "Start Model Extension - ") {
  }
};

// frm_flag registered, its boxes at their design values but the chain's levels, loaded with "Use
// Block Model Method" chosen.
inline FlagPanel& load_flag_panel(const char* base_level, const char* top_level) {
  shell::register_step_form<FlagPanel>();
  auto& flag = forms::instance<FlagPanel>();
  for (auto [box, text] : {std::pair{&flag.Text5, base_level},
                           {&flag.Text7, top_level},
                           {&flag.Text6, "0.25"},
                           {&flag.Text8, "6"},
                           {&flag.Text9, "9"},
                           {&flag.Text10, "3"}})
    box->set_text(text);
  flag.Option2.set_value(true);
  flag.load();
  return flag;
}

}  // namespace testing_support
