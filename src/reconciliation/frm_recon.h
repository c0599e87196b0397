#pragma once
// "Recon": the monthly reconciliation of a combined model. The user names the combined model, the
// first and last month of the period and the steps to run; "Apply" builds each month's mined model
// from the surveyed surfaces and the mined perimeter, puts the combined model's tonnes and grades on
// it, and tables the month in recon_stats.CSV (monthly_reconciliation.h). The form stays open for
// the next period; "Exit" unloads it.
#include "platform/forms.h"

class frm_recon : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_recon";
  frm_recon();

  forms::Label Label1{*this, "Label1"};              // "Combined Model"
  forms::TextBox Text1{*this, "Text1"};              // the combined model
  forms::CommandButton Command3{*this, "Command3"};  // "Browse…"
  forms::ComboBox Combo1{*this, "Combo1"};           // first month
  forms::ComboBox Combo2{*this, "Combo2"};           // year of the first month
  forms::ComboBox Combo3{*this, "Combo3"};           // last month
  forms::ComboBox Combo4{*this, "Combo4"};           // year of the last month
  forms::Frame Frame1{*this, "Frame1"};
  forms::CheckBox Check1{*this, "Check1"};           // "Create Seam model (month_stmod)"
  forms::CheckBox Check2{*this, "Check2"};           // "Create new Combmodel"
  forms::CheckBox Check3{*this, "Check3"};           // "Regmod stmod data"
  forms::CheckBox Check4{*this, "Check4"};           // "Final Monthly model"
  forms::CheckBox Check5{*this, "Check5"};           // "Calculate monthly stats"
  forms::CommandButton Command2{*this, "Command2"};  // "Apply"
  forms::CommandButton Command1{*this, "Command1"};  // "Exit"
  forms::Label Label2{*this, "Label2"};

 protected:
  void Form_Load() override;

 private:
  void Command3_Click();
};
