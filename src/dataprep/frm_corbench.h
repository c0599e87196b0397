#pragma once
// "Corbench": the bench levels of "Correct Z for Benches"; Apply runs m_frm_corbench_p. A plain
// window without an Exit button, closed with its own close box.
#include "platform/forms.h"

class frm_corbench : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_corbench";
  frm_corbench();

  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};  // base level
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};  // increment
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text3{*this, "Text3"};              // number of increments
  forms::CommandButton Command1{*this, "Command1"};  // "Apply"
};
