#pragma once
// The grade-control chain forms as the start models read them, standing in for "frm_flag" (site
// profile 2) and "vantor" (site profile 6): the levels, search distances, tolerance, extension and the
// start-model method.
#include "platform/forms.h"
#include "shell/step_registry.h"

namespace testing_support {

// The panel of a grade-control chain form as the start models read it ("frm_flag" or "vantor").
class ChainPanel : public forms::Form {
 public:
  explicit ChainPanel(const char* name) : Form(name) {}
  forms::TextBox Text5{*this, "Text5"}, Text6{*this, "Text6"}, Text7{*this, "Text7"}, Text8{*this, "Text8"},
      Text9{*this, "Text9"}, Text10{*this, "Text10"}, Text18{*this, "Text18"}, Text19{*this, "Text19"},
      Text20{*this, "Text20"};
  forms::OptionButton Option1{*this, "Option1"}, Option2{*this, "Option2"};
};
struct FlagPanel : ChainPanel {
  static constexpr const char* form_name = "frm_flag";
  FlagPanel() : ChainPanel(form_name) {}
};
struct SuitePanel : ChainPanel {
  static constexpr const char* form_name = "vantor";
  SuitePanel() : ChainPanel(form_name) {}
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
