#pragma once
// "Form1", the tailings-dam extension: the target volume, the perimeter at the top of the dam, the
// bench height and the berm width that Apply (Command8) works with. The wireframe, prototype, gold
// and uranium boxes are kept for the user's notes; nothing reads them.
#include "platform/forms.h"

class frm_taili_ext : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_taili_ext";
  frm_taili_ext();

  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};  // target volume
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};              // perimeter
  forms::CommandButton Command2{*this, "Command2"};  // file dialog into Text2
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text3{*this, "Text3"};              // wireframe
  forms::CommandButton Command3{*this, "Command3"};  // file dialog into Text3
  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text4{*this, "Text4"};              // prototype
  forms::CommandButton Command4{*this, "Command4"};  // file dialog into Text4
  forms::Label Label5{*this, "Label5"};
  forms::TextBox Text5{*this, "Text5"};  // bench height
  forms::Label Label6{*this, "Label6"};
  forms::TextBox Text6{*this, "Text6"};  // berm width
  forms::Label Label7{*this, "Label7"};
  forms::TextBox Text7{*this, "Text7"};  // gold value
  forms::Label Label8{*this, "Label8"};
  forms::TextBox Text8{*this, "Text8"};              // uranium value
  forms::CommandButton Command7{*this, "Command7"};  // "Exit"
  forms::CommandButton Command8{*this, "Command8"};  // "Apply"
};
