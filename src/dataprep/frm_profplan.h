#pragma once
// "Profplan": the regional dip, its direction and the vertical factor of "Profiles on Plan"; Apply
// runs m_frm_profplan_p. The form stays open for another run.
#include "platform/forms.h"

class frm_profplan : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_profplan";
  frm_profplan();

  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text4{*this, "Text4"};  // regional dip
  forms::Label Label5{*this, "Label5"};
  forms::TextBox Text5{*this, "Text5"};  // regional dip direction
  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};              // vertical factor
  forms::CommandButton Command1{*this, "Command1"};  // "Apply"
};
