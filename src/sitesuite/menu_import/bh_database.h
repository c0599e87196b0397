#pragma once
// "Vantor Database Options": the window onto the site's blast-hole database. Four tabs show COLLAR,
// ASSAY, GEOLOGY and SURVEY in grids where rows are added, edited and deleted; "Export/Report" writes
// the open tab's table to CSV; "Desurvey Drill hole file(BHA)" imports and desurveys the site data into
// bhabl and gives its samples their first reef codes. The import reads this form's option boxes and
// data controls (the hidden Data1..Data4 over the drill-hole tables among them) and reports on its
// label and progress bar.
#include "platform/forms.h"

class bh_database : public forms::Form {
 public:
  static constexpr const char* form_name = "bh_database";
  bh_database();

  forms::Frame Frame1{*this, "Frame1"};
  forms::TabControl SSTab1{*this, "SSTab1"};
  // Tab i (1 Collar, 2 Assay, 3 Geology, 4 Survey): grid, its data control, "Add New" and "Delete".
  forms::ControlArray<forms::DBGrid> DBGrid{*this, "DBGrid"};
  forms::ControlArray<forms::Data> Data{*this, "Data"};
  forms::CommandButton Command9{*this, "Command9"};
  forms::CommandButton Command2{*this, "Command2"};
  forms::CommandButton Command10{*this, "Command10"};
  forms::CommandButton Command6{*this, "Command6"};
  forms::CommandButton Command11{*this, "Command11"};
  forms::CommandButton Command7{*this, "Command7"};
  forms::CommandButton Command12{*this, "Command12"};
  forms::CommandButton Command8{*this, "Command8"};
  // The drill-hole tables, which no grid shows.
  forms::Data Data1{*this, "Data1"};  // "DH Collar"
  forms::Data Data2{*this, "Data2"};  // "DH Assay"
  forms::Data Data3{*this, "Data3"};  // "DH Litho"
  forms::Data Data4{*this, "Data4"};  // "DH Survey"

  forms::Frame Frame2{*this, "Frame2"};
  forms::CommandButton Command5{*this, "Command5"};    // "Desurvey Drill hole file(BHA)"
  forms::CommandButton Command19{*this, "Command19"};  // "Export/Report"
  forms::Frame Frame3{*this, "Frame3"};
  forms::CheckBox Check1{*this, "Check1"};  // "Blastholes (BH)"
  forms::CheckBox Check2{*this, "Check2"};  // "DD (DDH)"
  forms::CheckBox Check3{*this, "Check3"};  // "RC (RCD)"
  forms::Frame Frame4{*this, "Frame4"};
  forms::Label Label1{*this, "Label1"};
  forms::ProgressBar ProgressBar1{*this, "ProgressBar1"};
  forms::CommandButton Command4{*this, "Command4"};  // "Exit"

 private:
  void Form_Load() override;
  void design_tabs();
  void add_new(int tab);
  void delete_current(int tab);
  void export_open_tab();
  void desurvey();
};

// The export file of each tab, from 1.
const char* site_export_file(int tab);
