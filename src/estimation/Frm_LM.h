#pragma once
// "Local Mean": the minimum number of samples per local-mean block (Text10, read by the local-mean
// step) and the binding of the top cuts (Data1 on table Ktop_cut, read by the top-cut lookup).
#include "platform/forms.h"

class Frm_LM : public forms::Form {
 public:
  static constexpr const char* form_name = "Frm_LM";
  Frm_LM();

  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text10{*this, "Text10"};
  forms::Data Data1{*this, "Data1"};
  forms::CommandButton Command4{*this, "Command4"};

 public:
  // A routine of the form that no control calls: the step closed (the background window with this
  // form in it) and the main window shown, so that the user is not left without a window.
  void close_step();

 protected:
  void Form_Load() override;

 private:
  void Command4_Click();
};
