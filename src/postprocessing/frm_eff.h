#pragma once
// "Eff": a form of the block-size study that nothing shows: a minimum accepted kriged value, a block
// variance, 35 reef boxes, the area buttons and "Apply". Only "Tolma" acts: it unticks every reef
// box. The other buttons have no action.
#include "platform/forms.h"

class frm_eff : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_eff";
  static constexpr int kReefBoxes = 35;
  frm_eff();

  forms::Label Label1{*this, "Label1"};  // "Minimum Accepted kriged value"
  forms::TextBox Text1{*this, "Text1"};
  forms::Label Label2{*this, "Label2"};  // "Block variance"
  forms::TextBox Text2{*this, "Text2"};
  forms::Label Label4{*this, "Label4"};  // "Label4"
  forms::TextBox Text3{*this, "Text3"};
  forms::Frame Frame1{*this, "Frame1"};  // "Reefs"
  forms::ControlArray<forms::CheckBox> rcb{*this, "rcb"};
  forms::Frame Frame2{*this, "Frame2"};
  forms::Label Label3{*this, "Label3"};                // "Select Area"
  forms::CommandButton Command1{*this, "Command1"};    // "Select All"
  forms::CommandButton Command2{*this, "Command2"};    // "Ruvessa Ridge"
  forms::CommandButton Command3{*this, "Command3"};    // "Un-Select All"
  forms::CommandButton Command11{*this, "Command11"};  // "Tolma"
  forms::CommandButton Command12{*this, "Command12"};  // "Yssel"
  forms::CommandButton Command13{*this, "Command13"};  // "Wendaro"
  forms::CheckBox Check1{*this, "Check1"};             // "Show Results in Datamine Display Window"
  forms::CommandButton Command4{*this, "Command4"};    // "Apply"

 protected:
  void Form_Load() override;
};
