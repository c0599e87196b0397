#pragma once
// "Add Model File for a Specific Reef": the block-model files of one reef from different resource
// areas, the name of the final model to make of them and its options. "Apply" runs the final-model
// step, which reads the list, the boxes and the estimation variable of frm_sel_var.
#include <string>
#include <vector>

#include "platform/forms.h"

class frm_whittle : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_whittle";
  frm_whittle();

  forms::Label Label1{*this, "Label1"};              // the title
  forms::Label Label3{*this, "Label3"};              // "This option is for a specific reef", in blue
  forms::ListBox List1{*this, "List1"};              // the model files, full paths, in the order added
  forms::CommandButton Command1{*this, "Command1"};  // "Add Model File"
  forms::CommandButton Command3{*this, "Command3"};  // "Delete Model File"
  forms::Label Label2{*this, "Label2"};              // "Output  Filename"
  forms::TextBox Text1{*this, "Text1"};              // the final model's name
  forms::CheckBox Check1{*this, "Check1"};           // "Delete Log File"
  forms::OptionButton Option1{*this, "Option1"};     // "Resource (TP and GP)"
  forms::OptionButton Option2{*this, "Option2"};     // "Grade Control (AUBLK PROP)"
  forms::CheckBox Check2{*this, "Check2"};           // "Finalise"
  forms::CommandButton Command2{*this, "Command2"};  // "Apply"
  forms::CommandButton Command4{*this, "Command4"};  // "Exit"
  forms::CommandButton Command5{*this, "Command5"};  // "Help"
  forms::StatusBar StatusBar1{*this, "StatusBar1"};

 protected:
  void Form_Load() override;

 private:
  // The names (without ".dm") of the listed models that lie in the project directory, where the
  // output is written.
  std::vector<std::string> project_models() const;
  void Command1_Click();
  void Command3_Click();
  void Check2_Click();
  void Command2_Click();
  void Command4_Click();
  void Command5_Click();
};
