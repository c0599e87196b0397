#pragma once
// "Combine": the model files and the output name for the combinations started from the main window -
// reef models into one (operation code 1), LDC reef models (2) or two models of different block sizes
// (300). "Apply" runs the one the operation code names, then closes the form; an output name refused
// (one of the listed models, not a plain name) or a model of another step not to be replaced keeps it.
#include <string>
#include <vector>

#include "platform/forms.h"

class frm_combine : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_combine";
  frm_combine();

  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label1{*this, "Label1"};              // the title
  forms::Label Label3{*this, "Label3"};              // the subtitle, in blue
  forms::ListBox List1{*this, "List1"};              // the model files, full paths, in the order added
  forms::CommandButton Command3{*this, "Command3"};  // "Delete Model File"
  forms::CommandButton Command1{*this, "Command1"};  // "Add Model File"
  forms::Label Label5{*this, "Label5"};              // "Add only 2 models"
  forms::Label Label2{*this, "Label2"};              // "Output  Filename"
  forms::TextBox Text1{*this, "Text1"};              // the output model's name
  forms::Label Label4{*this, "Label4"};              // "Model1 wil l be replaced by model 2"
  forms::CheckBox Check1{*this, "Check1"};           // "Delete Log File"
  forms::CommandButton Command4{*this, "Command4"};  // "Exit "
  forms::CommandButton Command2{*this, "Command2"};  // "Apply"

 protected:
  void Form_Load() override;

 private:
  void Command1_Click();
  void Command3_Click();
  void Command2_Click();
  void Command4_Click();
  std::vector<std::string> listed_models() const;
};
