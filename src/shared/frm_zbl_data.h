#pragma once
// "Data Compilation": a file picker that stays open beside a step form while the user collects the
// Datamine files the step works on. List1 holds the chosen files (one full path per item), List2 the
// reef code of each: item k of List2 always belongs to item k of List1. Each file is listed once. A
// file takes the code shown in Combo1 when it joins List1; choosing a code from Combo1's list gives it
// to the files selected in List1; the files ">" took are selected for the code chosen next.
// It closes with the background window.
#include <string>

#include "platform/forms.h"

class frm_zbl_data : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_zbl_data";
  frm_zbl_data();

  forms::Label Label1{*this, "Label1"};
  forms::DirListBox Dir1{*this, "Dir1"};
  forms::DriveListBox Drive1{*this, "Drive1"};
  forms::FileListBox File1{*this, "File1"};
  forms::CommandButton Command5{*this, "Command5"};
  forms::CommandButton Command7{*this, "Command7"};
  forms::CommandButton Command3{*this, "Command3"};
  forms::ListBox List1{*this, "List1"};
  forms::CommandButton Command4{*this, "Command4"};
  forms::ListBox List2{*this, "List2"};
  forms::ComboBox Combo1{*this, "Combo1"};

 protected:
  void Form_Load() override;

 private:
  void select_all_files(bool selected);
  void Command3_Click();
  int position_of(const std::string& path) const;

  bool awaiting_code_ = false;  // List1's selection is the files ">" took last
  void Command4_Click();
  void Combo1_Click();
};
