#pragma once
// "Resource Options": the default SG, the cut-off field, whether a kriged model is cut by
// the project perimeter or by the part of a start model inside it (inside or outside), and whether a
// grade-tonnage table goes into an Excel chart. Both resource tables read these boxes while they
// run. "Apply" runs the grade-tonnage table of proportion models for operation code 1 and the
// resource table of kriged models otherwise; "Exit" closes the step. The default SG last used in the
// project (default_sg.txt) is offered again; only the grade-tonnage table writes a workbook, so the
// box "GTC in  Excell" is offered for it alone.
#include "platform/forms.h"

class frm_blk_est : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_blk_est";
  frm_blk_est();

  forms::Label Label1{*this, "Label1"};              // "Default SG"
  forms::TextBox Text1{*this, "Text1"};              // "2.71"
  forms::Label Label2{*this, "Label2"};              // "Cut-Off parameter"
  forms::TextBox Text2{*this, "Text2"};              // "AU"
  forms::Frame Frame1{*this, "Frame1"};              // the perimeter options
  forms::OptionButton Option1{*this, "Option1"};     // "project perimeter"
  forms::OptionButton Option2{*this, "Option2"};     // "Within wireframe (use start block model)"
  forms::CheckBox Check1{*this, "Check1"};           // "Inside perimeter"
  forms::CheckBox Check2{*this, "Check2"};           // "Outside perimeter" (read by nothing)
  forms::CheckBox Check3{*this, "Check3"};           // "GTC in  Excell"
  forms::CommandButton Command1{*this, "Command1"};  // "Apply"
  forms::CommandButton Command2{*this, "Command2"};  // "Exit"

 private:
  void Form_Load() override;
  void Command1_Click();
  void Command2_Click();
};
