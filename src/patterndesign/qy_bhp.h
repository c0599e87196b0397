#pragma once
// The form "Project Perimeter": turns strings drawn around blasts on the bench in the design window
// into numbered planned or fired perimeters of the bench, deletes planned ones, labels them, loads
// further string files and saves the bench's perimeters into blast_per.
//
// The bench view (qy_pd) shows it with the bench text in its level box and the bench's perimeters in
// the bench file _tmpo2. _tmpo2 is the bench as the form keeps it: "Update Selected perimeter" and
// "Delete Perimeter" change it (and the window), and "Save Perimeters" stores it with the other
// benches of blast_per.
#include "platform/forms.h"
#include "platform/forms/up_down.h"

class qy_bhp : public forms::Form {
 public:
  static constexpr const char* form_name = "qy_bhp";
  static constexpr const char* kCaption = "Project Perimeter";
  qy_bhp();

  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label1{*this, "Label1"};
  forms::Label Label5{*this, "Label5"};  // the bench level
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};  // the project number of the next perimeter
  forms::UpDown UpDown1{*this, "UpDown1"};
  forms::Label Label3{*this, "Label3"};
  forms::Label Label4{*this, "Label4"};  // its perimeter ID
  forms::Label Label6{*this, "Label6"};
  forms::TextBox Text1{*this, "Text1"};  // its status: 1 planned, 2 actual
  forms::UpDown UpDown2{*this, "UpDown2"};
  forms::CommandButton Command2{*this, "Command2"};
  forms::CommandButton Command7{*this, "Command7"};
  forms::CommandButton Command4{*this, "Command4"};
  forms::CommandButton Command5{*this, "Command5"};
  forms::CommandButton Command1{*this, "Command1"};
  forms::CommandButton Command6{*this, "Command6"};
  forms::CommandButton Command3{*this, "Command3"};

 protected:
  void Form_Load() override;

 private:
  void Text2_Change();
  void Command2_Click();  // Update Selected perimeter
  void Command7_Click();  // Get Perimeters
  void Command4_Click();  // Delete Perimeter
  void Command5_Click();  // Show project No
  void Command1_Click();  // Save Perimeters
  void Command6_Click();  // Exit
};
