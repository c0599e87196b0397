#pragma once
// The blast-pattern design form "Design Blast Holes": the grade-control engineer designs the holes
// of one blast on one bench in the design window and stores them as planned holes in the site
// database. Its tabs follow the order of work: the bench and its perimeters ("General"), the initial
// grid ("GRID"), editing the points ("Grid Tools"), the holes from the points ("Create Blast Holes"),
// their numbering ("Blast Hole Sequence"), hole tools and angles, and the order of work ("Help").
//
// The form keeps no state between button presses: each handler reads the boxes when it runs and
// hands its results on through files of the project directory and what the design window shows.
#include "platform/forms.h"
#include "platform/forms/up_down.h"

class qy_pbh : public forms::Form {
 public:
  static constexpr const char* form_name = "qy_pbh";
  static constexpr const char* kCaption = "Design Blast Holes";
  // Command16's back colour: no start hole set, a start hole picked.
  static constexpr forms::Color kNoStart = 0x00C0FFC0;
  static constexpr forms::Color kStartSet = 0x00C0C0FF;
  qy_pbh();

  forms::TabControl SSTab1{*this, "SSTab1"};
  // General
  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};
  forms::UpDown UpDown1{*this, "UpDown1"};
  forms::Label Label5{*this, "Label5"};
  forms::Frame Frame5{*this, "Frame5"};
  forms::OptionButton Option2{*this, "Option2"};
  forms::OptionButton Option9{*this, "Option9"};
  forms::CheckBox Check1{*this, "Check1"};
  forms::CheckBox Check2{*this, "Check2"};
  forms::CommandButton Command6{*this, "Command6"};
  forms::CommandButton Command21{*this, "Command21"};
  // GRID
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text3{*this, "Text3"};
  forms::Label Label11{*this, "Label11"};
  forms::TextBox Text9{*this, "Text9"};
  forms::UpDown UpDown5{*this, "UpDown5"};
  forms::Label Label6{*this, "Label6"};
  forms::Frame Frame3{*this, "Frame3"};
  forms::OptionButton Option3{*this, "Option3"};
  forms::OptionButton Option4{*this, "Option4"};
  forms::Frame Frame6{*this, "Frame6"};
  forms::OptionButton Option5{*this, "Option5"};
  forms::OptionButton Option6{*this, "Option6"};
  forms::CommandButton Command2{*this, "Command2"};
  forms::PictureBox Picture7{*this, "Picture7"};  // the square grid
  forms::Label Label7{*this, "Label7"};
  forms::Label Label8{*this, "Label8"};
  forms::PictureBox Picture6{*this, "Picture6"};  // the triangular grid
  forms::Label Label12{*this, "Label12"};
  // Grid Tools
  forms::CommandButton Command9{*this, "Command9"};
  forms::TextBox Text4{*this, "Text4"};
  forms::UpDown UpDown2{*this, "UpDown2"};
  forms::CommandButton Command10{*this, "Command10"};
  forms::TextBox Text5{*this, "Text5"};
  forms::UpDown UpDown3{*this, "UpDown3"};
  forms::CommandButton Command11{*this, "Command11"};
  forms::TextBox Text6{*this, "Text6"};
  forms::UpDown UpDown4{*this, "UpDown4"};
  forms::CommandButton Command12{*this, "Command12"};
  forms::CommandButton Command13{*this, "Command13"};
  forms::CommandButton Command14{*this, "Command14"};
  forms::CommandButton Command4{*this, "Command4"};
  forms::CommandButton Command7{*this, "Command7"};
  forms::CommandButton Command8{*this, "Command8"};
  forms::Label Label15{*this, "Label15"};
  forms::TextBox Text11{*this, "Text11"};
  forms::UpDown UpDown7{*this, "UpDown7"};  // beside Text11, tied to no box
  forms::TextBox Text12{*this, "Text12"};
  forms::UpDown UpDown8{*this, "UpDown8"};  // beside Text12, tied to no box
  forms::Label Label13{*this, "Label13"};
  forms::CommandButton Command22{*this, "Command22"};
  forms::CommandButton Command23{*this, "Command23"};
  forms::CommandButton Command24{*this, "Command24"};
  // Create Blast Holes
  forms::Label Label10{*this, "Label10"};
  forms::TextBox Text8{*this, "Text8"};
  forms::Label Label9{*this, "Label9"};
  forms::TextBox Text7{*this, "Text7"};
  forms::Frame Frame2{*this, "Frame2"};
  forms::OptionButton Option1{*this, "Option1"};
  forms::OptionButton Option7{*this, "Option7"};
  forms::OptionButton Option8{*this, "Option8"};
  forms::CommandButton Command15{*this, "Command15"};
  forms::CommandButton Command28{*this, "Command28"};
  forms::CommandButton Command29{*this, "Command29"};
  // How long the holes are, option by option: the first option where the topography lies above and
  // below the bench top, then the second and the third.
  forms::PictureBox Picture1{*this, "Picture1"};
  forms::PictureBox Picture2{*this, "Picture2"};
  forms::PictureBox Picture3{*this, "Picture3"};
  forms::PictureBox Picture4{*this, "Picture4"};
  // Blast Hole Sequence
  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text10{*this, "Text10"};
  forms::UpDown UpDown6{*this, "UpDown6"};
  forms::PictureBox Picture5{*this, "Picture5"};  // the numbering from a start hole
  forms::CommandButton Command26{*this, "Command26"};
  forms::CommandButton Command27{*this, "Command27"};
  forms::CommandButton Command16{*this, "Command16"};
  forms::CommandButton Command20{*this, "Command20"};
  forms::CommandButton Command17{*this, "Command17"};
  forms::Label Label19{*this, "Label19"};
  forms::TextBox Text16{*this, "Text16"};
  forms::Label Label20{*this, "Label20"};
  forms::TextBox Text17{*this, "Text17"};
  forms::Label Label18{*this, "Label18"};
  forms::TextBox Text15{*this, "Text15"};
  // Blast Hole Tools
  forms::CommandButton Command18{*this, "Command18"};
  forms::CommandButton Command19{*this, "Command19"};
  forms::Frame Frame4{*this, "Frame4"};
  forms::Label Label17{*this, "Label17"};
  forms::TextBox Text14{*this, "Text14"};
  forms::Label Label16{*this, "Label16"};
  forms::TextBox Text13{*this, "Text13"};
  forms::Label Label14{*this, "Label14"};
  forms::CommandButton Command25{*this, "Command25"};
  // Help
  forms::TextBox RichTextBox1{*this, "RichTextBox1"};
  // Below the tabs
  forms::CommandButton Command1{*this, "Command1"};
  forms::CommandButton Command3{*this, "Command3"};
  forms::CommandButton Command5{*this, "Command5"};
  forms::Data Data1{*this, "Data1"};
  forms::DBGrid DBGrid1{*this, "DBGrid1"};
  forms::Data Data2{*this, "Data2"};
  forms::DBGrid DBGrid2{*this, "DBGrid2"};

  // A turned preview of the holes is showing ("Show rotated grid"); the holes as designed are then
  // kept in _tmporig, which "Show original grid" brings back.
  bool rotated_preview = false;

 protected:
  void Form_Load() override;

 private:
  void declare_box_rules();
  void SSTab1_GotFocus();
  void Command1_Click();   // Exit
  void Command2_Click();   // GRID "Apply"
  void Command3_Click();   // "Apply" below the tabs: the single-pass design
  void Command9_Click();   // "Rotate Grid"
  void Command15_Click();  // "Create Between" "Apply"
  void Command16_Click();  // "Set start position"
  void Command17_Click();  // numbering "Apply"
  void Command18_Click();  // "Clear BHID"
  void Command19_Click();  // "Assign BHID"
  void Command20_Click();  // "Cancel start position"
  void Command26_Click();  // "Show rotated grid"
  void Command27_Click();  // "Show original grid"
};
