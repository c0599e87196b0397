#pragma once
// The background window "Select Options": the parent of the step forms and the selection forms. While
// a step is set up and run it fills the screen behind them; showing any of its child windows shows it
// too, and unloading it unloads them all. Its "Exit" abandons the step and returns to the main window;
// "Reports" > "NSR Log" shows log_nsr.txt of the project. Closing it by its close box is its "Exit":
// the main window comes back.
#include "platform/forms.h"

class MDIForm1 : public forms::Form {
 public:
  static constexpr const char* form_name = "MDIForm1";
  MDIForm1();

  forms::Menu mnuexit{*this, "mnuexit"};
  forms::Menu mnurp{*this, "mnurp"};
  forms::Menu mnunsrlog{*this, "mnunsrlog"};

 protected:
  void Form_QueryUnload(std::int16_t& cancel, std::int16_t unload_mode) override;
  void Form_Unload(std::int16_t& cancel) override;

 private:
  void mnuexit_Click();
  void mnunsrlog_Click();

  bool closed_by_user_ = false;
};
