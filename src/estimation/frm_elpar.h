#pragma once
// "Elpar": moves the centre of a search ellipse (X, Y, Z centre, added to the centre the view works
// out) and stretches its axes (X, Y, Z axis, factors on the search distances) before the search-ellipse
// view draws it. "Apply" only hides the dialog, so the values typed stay for the next ellipse of the
// same view; the view unloads it at its end, and the next view starts from 0, 0, 0, 1, 1, 1.
#include "platform/forms.h"

class frm_elpar : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_elpar";
  frm_elpar();

  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label7{*this, "Label7"};
  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text3{*this, "Text3"};
  forms::Label Label8{*this, "Label8"};
  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text4{*this, "Text4"};
  forms::Label Label5{*this, "Label5"};
  forms::TextBox Text5{*this, "Text5"};
  forms::Label Label6{*this, "Label6"};
  forms::TextBox Text6{*this, "Text6"};
  forms::CommandButton Command1{*this, "Command1"};

 private:
  void Command1_Click();
};
