#pragma once
// "Calculate Resource": the older resource report form. It holds the perimeter choice (inside the
// resource boundary, inside a chosen perimeter, or inside a perimeter and outside it), the cut-off
// grades (seven defaults, added to or removed from the list) and whether the resource log starts anew.
// Its "Apply" runs m_frm_resrep_p, which gathers these choices and heads the resource log; no menu
// item, button or step shows the form.
#include "platform/forms.h"

class frm_resrep : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_resrep";
  frm_resrep();

  forms::Frame Frame1{*this, "Frame1"};              // the perimeter options
  forms::OptionButton Option1{*this, "Option1"};     // "Within Resource Boundary"
  forms::OptionButton Option2{*this, "Option2"};     // "Within Selected Perimeter"
  forms::OptionButton Option3{*this, "Option3"};     // "Within Perimeter and Outside"
  forms::TextBox Text1{*this, "Text1"};              // the grade to add
  forms::CommandButton Command2{*this, "Command2"};  // "Add Cut - off Grade"
  forms::CommandButton Command3{*this, "Command3"};  // "Remove Cut - off Grade"
  forms::ListBox List1{*this, "List1"};              // the cut-off grades
  forms::CheckBox Check1{*this, "Check1"};           // "Delete Current Log File"
  forms::CommandButton Command1{*this, "Command1"};  // "Apply"

 private:
  void Command2_Click();
  void Command3_Click();
};

// The run behind "Apply": hides the background and main windows, asks for the project area (the
// project-code form) and the composite type, gathers the ticked reefs and the cut-off grades, asks
// for the perimeter file the perimeter option needs, appends a dated heading with the project area's
// name to log_resource.txt (deleted first when "Delete Current Log File" is ticked) and says
// "Complete". It tables no resource. A cancelled question stops it with nothing written.
void m_frm_resrep_p();
