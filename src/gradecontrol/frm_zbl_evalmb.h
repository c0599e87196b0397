#pragma once
// "Mining Block Evalaution": the ZBL evaluation of a month's mining blocks of one reef. The planned
// perimeters P_<reef>_<month>_<year> and the actually mined perimeters A_<reef>_<month>_<year> are
// tabled against the grade block model (mining_block_evaluation.h), or, under the caption "PLOTS",
// turned into result files for the installation's plots. A top-level window kept above the others;
// "Exit" unloads it and shows the main window.
#include "platform/forms.h"

class frm_zbl_evalmb : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_zbl_evalmb";
  static constexpr const char* caption_text = "Mining Block Evalaution";
  frm_zbl_evalmb();

  forms::Label Label1{*this, "Label1"};              // "Select Reef"
  forms::ComboBox Combo1{*this, "Combo1"};           // reef code
  forms::Label Label2{*this, "Label2"};              // "Select Month"
  forms::ComboBox Combo2{*this, "Combo2"};           // month word
  forms::Label Label3{*this, "Label3"};              // "Year"
  forms::TextBox Text1{*this, "Text1"};              // year text
  forms::TextBox Text2{*this, "Text2"};              // grade block model
  forms::CommandButton Command1{*this, "Command1"};  // "Browse..."
  forms::CheckBox Check1{*this, "Check1"};           // "Planned perimeters"
  forms::CheckBox Check2{*this, "Check2"};           // "Actual mined perimeters"
  forms::CommandButton Command3{*this, "Command3"};  // "Apply"
  forms::CommandButton Command2{*this, "Command2"};  // "Exit"

 protected:
  void Form_Load() override;

 private:
  void Command1_Click();
  void Command2_Click();
};
