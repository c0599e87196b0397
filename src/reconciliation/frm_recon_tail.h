#pragma once
// "Reconciliation Tailings": the set-up of the tailings reconciliation. The user names up to four
// block models (only the first box is open to typing; the others come from the settings file), the
// mined perimeter, the mining footprint and the previous, current and base surveyed surfaces; the ten
// names are kept in recon_tailings_def.txt. "Apply" hands over to the block-model origins form, whose
// "Apply" runs m_recon_tailings_p088; the run reads this form's boxes, so the form stays loaded,
// hidden.
#include <array>

#include "platform/forms.h"
#include "platform/forms/calendar.h"

class frm_recon_tail : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_recon_tail";
  frm_recon_tail();

  forms::Label Label1{*this, "Label1"};  // "Reconciliation - Tailings Dams Operations"
  forms::PictureBox Picture1{*this, "Picture1"};
  forms::TabControl SSTab1{*this, "SSTab1"};

  // "Recon Options"
  forms::CheckBox Check1{*this, "Check1"};
  forms::CheckBox Check2{*this, "Check2"};
  forms::CheckBox Check5{*this, "Check5"};
  forms::Frame Frame1{*this, "Frame1"};  // "Period"
  forms::OptionButton Option1{*this, "Option1"};
  forms::OptionButton Option2{*this, "Option2"};
  forms::OptionButton Option3{*this, "Option3"};
  forms::OptionButton Option4{*this, "Option4"};
  forms::OptionButton Option7{*this, "Option7"};
  forms::Frame Frame2{*this, "Frame2"};
  forms::OptionButton Option5{*this, "Option5"};
  forms::OptionButton Option6{*this, "Option6"};
  forms::ControlArray<forms::Label> lblDate{*this, "lblDate"};  // "Year", "Month", "Day"
  forms::TextBox Text1{*this, "Text1"};
  forms::TextBox Text2{*this, "Text2"};  // its number is the report number of the run
  forms::TextBox Text3{*this, "Text3"};
  forms::TextBox Text4{*this, "Text4"};
  forms::TextBox Text5{*this, "Text5"};
  forms::TextBox Text6{*this, "Text6"};
  forms::Label Label3{*this, "Label3"};  // "Meaurement Type"
  forms::CheckBox Check8{*this, "Check8"};
  forms::CheckBox Check9{*this, "Check9"};
  forms::CheckBox Check3{*this, "Check3"};
  forms::Label Label4{*this, "Label4"};  // "Bench"
  forms::TextBox Text23{*this, "Text23"};
  forms::Label Label5{*this, "Label5"};  // "Hieght"
  forms::TextBox Text24{*this, "Text24"};
  forms::Label Label6{*this, "Label6"};  // "Survey Volume from Survey(m3)"
  forms::TextBox Text20{*this, "Text20"};
  forms::Calendar Calendar1{*this, "Calendar1"};

  // "Files": frames of name boxes, each with its label (lblBox, by box number) and "..." button.
  forms::Frame Frame3{*this, "Frame3"};  // "Block Models"
  forms::Frame Frame4{*this, "Frame4"};  // "Grade Control Polygons"
  forms::Frame Frame5{*this, "Frame5"};  // "Surveyed DTM"
  forms::Frame Frame6{*this, "Frame6"};  // "Other Polygons"
  forms::Frame Frame7{*this, "Frame7"};  // "Wireframe Solid"
  forms::Frame Frame8{*this, "Frame8"};  // "Truck Counts"
  forms::ControlArray<forms::Label> lblBox{*this, "lblBox"};
  forms::TextBox Text7{*this, "Text7"};
  forms::TextBox Text13{*this, "Text13"};
  forms::TextBox Text14{*this, "Text14"};
  forms::TextBox Text15{*this, "Text15"};
  forms::TextBox Text10{*this, "Text10"};
  forms::TextBox Text11{*this, "Text11"};
  forms::TextBox Text12{*this, "Text12"};
  forms::TextBox Text8{*this, "Text8"};
  forms::TextBox Text9{*this, "Text9"};
  forms::TextBox Text25{*this, "Text25"};
  forms::TextBox Text16{*this, "Text16"};
  forms::TextBox Text17{*this, "Text17"};
  forms::TextBox Text18{*this, "Text18"};
  forms::TextBox Text19{*this, "Text19"};
  forms::TextBox Text21{*this, "Text21"};
  forms::TextBox Text22{*this, "Text22"};
  forms::ControlArray<forms::CommandButton> Command8{*this, "Command8"};
  forms::CommandButton Command1{*this, "Command1"};  // "Save"

  forms::PictureBox MSChart1{*this, "MSChart1"};  // "Reports": nothing fills it

  forms::CommandButton Command3{*this, "Command3"};  // "Exit"
  forms::CommandButton Command2{*this, "Command2"};  // "Apply"

  // The box each "..." button fills, by the button's index 0..15.
  static constexpr std::array<int, 16> kBrowseBoxes = {8,  7, 13, 14, 15, 16, 17, 18,
                                                       19, 9, 12, 11, 10, 21, 22, 25};
  // The boxes of recon_tailings_def.txt, in line order.
  static constexpr std::array<int, 10> kDefinitionBoxes = {7, 13, 14, 15, 10, 11, 12, 8, 9, 25};

 protected:
  void Form_Load() override;

 private:
  void Command1_Click();
  void Command2_Click();
  bool save_definition();
};
