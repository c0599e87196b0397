#pragma once
// "Porosity Options": the porosity table of a pit beside the porosity step, in a grid over Data1. A pit
// button binds its table of the project database (Ruvessa, Yssel and Branmoor the Ruvessa table,
// Tolma and Callowen the Tolma table, Wendaro the Wendaro table); the porosity step reads the rows of
// whatever is bound.
#include <string>

#include "platform/forms.h"

class frm_por : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_por";
  frm_por();

  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label1{*this, "Label1"};
  forms::DBGrid DBGrid1{*this, "DBGrid1"};
  forms::Data Data1{*this, "Data1"};
  forms::Frame Frame2{*this, "Frame2"};              // "Select Project Area"
  forms::CommandButton Command1{*this, "Command1"};  // "Ruvessa"
  forms::CommandButton Command2{*this, "Command2"};  // "Tolma"
  forms::CommandButton Command3{*this, "Command3"};  // "Wendaro"
  forms::CommandButton Command4{*this, "Command4"};  // "Yssel"
  forms::CommandButton Command5{*this, "Command5"};  // "Callowen"
  forms::CommandButton Command6{*this, "Command6"};  // "Branmoor"
  forms::StatusBar StatusBar1{*this, "StatusBar1"};

  // Binds the porosity table of a pit (a button's caption, or the project area) with its label;
  // false for a pit that has none.
  bool bind_pit(const std::string& pit);

 protected:
  void Form_Load() override;
};
