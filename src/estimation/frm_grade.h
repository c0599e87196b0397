#pragma once
// "Grade Estimation": a panel of three buttons that lead to the kriging options and to the
// local-mean options, or back to the main window. Its other routines are bound to no control.
#include "platform/forms.h"

class frm_grade : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_grade";
  frm_grade();

  forms::Frame Frame1{*this, "Frame1"};  // the frame drawn around the buttons
  forms::CommandButton Command5{*this, "Command5"};
  forms::CommandButton Command3{*this, "Command3"};
  forms::Label label3{*this, "label3"};
  forms::CommandButton Command1{*this, "Command1"};
  forms::Line Line1{*this, "Line1"};
  forms::Line Line2{*this, "Line2"};
  forms::Line Line3{*this, "Line3"};

 public:
  // Routines of the panel that no control calls.
  // The block-model origins form, modally, with operation code 2 (grade start models).
  void show_block_model_origins();
  // The panel hidden and the variogram parameter form shown modally.
  void show_variogram_parameters();
  // The installation's ffunc.mac copied into the project and run in the package's design window,
  // which is cleared first ("Open Datamine" when the package does not take the first command).
  void run_ffunc_macro();

 private:
  void Command5_Click();
  void Command3_Click();
  void Command1_Click();
};
