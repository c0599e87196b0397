#pragma once
// "Info_per": the small dialog the information-effect perimeters step shows for each domain while the
// user digitises its perimeter in the package. "Save Info Perimeter" accepts the tags in the boxes
// (g_prompts_off becomes -1) and hides the dialog; "Next" (or the close box) unloads it and leaves
// the flag as it was. It stands at the top left corner, above every other window.
#include <string>
#include <vector>

#include "platform/forms.h"

class frm_infoper : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_infoper";
  frm_infoper();

  forms::Label Label4{*this, "Label4"};              // "Reef <reef> Domain <dom>"
  forms::Label Label1{*this, "Label1"};              // "Domain"
  forms::TextBox Text1{*this, "Text1"};              // the domain code, not editable
  forms::Label Label2{*this, "Label2"};              // "Ref Number"
  forms::TextBox Text2{*this, "Text2"};              // the search-parameter reference number
  forms::Label Label3{*this, "Label3"};              // "Use Reef"
  forms::TextBox Text3{*this, "Text3"};              // the reef whose composites are used
  forms::CommandButton Command1{*this, "Command1"};  // "Save Info Perimeter"
  forms::CommandButton Command2{*this, "Command2"};  // "Next"

  // The reef codes "Use Reef" accepts: the project's codes, read when the dialog loads.
  std::vector<std::string> known_reefs;

 protected:
  void Form_Load() override;

 private:
  void Command1_Click();
};
