#pragma once
// "Top and Bottom Contact File": the fault-block DTM files, the sample types and the reefs whose top
// and bottom contacts m_f_topbot_p writes per fault block. Shown modally over the main window.
#include "platform/forms.h"

class f_topbot : public forms::Form {
 public:
  static constexpr const char* form_name = "f_topbot";
  f_topbot();

  forms::CheckBox Check1{*this, "Check1"};                 // "DD Boreholes"
  forms::CheckBox Check2{*this, "Check2"};                 // "RC Boreholes"
  forms::ListBox List1{*this, "List1"};                    // fault-block DTM files, full paths
  forms::CommandButton Command5{*this, "Command5"};        // "Add File"
  forms::CommandButton Command6{*this, "Command6"};        // "Delete Selected File"
  forms::Frame Frame1{*this, "Frame1"};                    // "Reefs"
  forms::ControlArray<forms::CheckBox> rcb{*this, "rcb"};  // 1 to 35
  forms::Frame Frame2{*this, "Frame2"};                    // "Select Area"
  forms::CommandButton Command3{*this, "Command3"};        // "Select All"
  forms::CommandButton Command10{*this, "Command10"};      // "Un-Select All"
  forms::CommandButton Command8{*this, "Command8"};        // "Ruvessa Ridge"
  forms::CommandButton Command11{*this, "Command11"};      // "Tolma"
  forms::CommandButton Command12{*this, "Command12"};      // "Yssel"
  forms::CommandButton Command13{*this, "Command13"};      // "Wendaro"
  forms::CommandButton Command4{*this, "Command4"};        // "Apply"
  forms::CommandButton Command2{*this, "Command2"};        // "Ext "
  forms::Label Label3{*this, "Label3"};

  // The number of reef boxes.
  static constexpr int kReefBoxes = 35;

 private:
  void tick_all(bool ticked);
  void preset(std::initializer_list<int> boxes);
  void Command5_Click();
  void Command6_Click();
};
