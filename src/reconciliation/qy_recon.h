#pragma once
// "Recon": the set-up of the open-pit block reconciliation. The user names up to four block models,
// the grade-control polygons, the mining footprint, the previous and current surveyed surfaces, the
// period and the surveyed volume; the main names are kept in recon_def.txt. "Apply" hands over to the
// block-model origins form, whose "Apply" runs the reconciliation; the run reads this form's boxes
// while it works, so the form stays loaded, hidden, after "Apply".
//
// Text1..Text6: start year, month, day and end year, month, day (two-digit year).
// Text7, Text13, Text14, Text15: block models 1 to 4; Text10 grade-control polygons; Text11 mined
// perimeter (not used by the run); Text12 mining footprint; Text8, Text9 previous and current surface
// (triangle files); Text20 surveyed volume (m3). The other boxes and options are kept for the
// reconciliation types that have no processing.
#include <array>
#include <string>

#include "platform/forms.h"
#include "platform/forms/calendar.h"

class qy_recon : public forms::Form {
 public:
  static constexpr const char* form_name = "qy_recon";
  qy_recon();

  forms::Label Label1{*this, "Label1"};  // "Reconciliation"
  forms::Label Label2{*this, "Label2"};  // "Reconciliation - Open Cast Operations"
  forms::TabControl SSTab1{*this, "SSTab1"};

  // "General Info"
  forms::Label Label3{*this, "Label3"};  // "Recon Type"
  forms::CheckBox Check1{*this, "Check1"};
  forms::CheckBox Check2{*this, "Check2"};
  forms::CheckBox Check3{*this, "Check3"};
  forms::CheckBox Check4{*this, "Check4"};
  forms::CheckBox Check5{*this, "Check5"};
  forms::Frame Frame1{*this, "Frame1"};  // "Period"
  forms::OptionButton Option1{*this, "Option1"};
  forms::OptionButton Option2{*this, "Option2"};
  forms::OptionButton Option3{*this, "Option3"};
  forms::OptionButton Option4{*this, "Option4"};
  forms::OptionButton Option7{*this, "Option7"};
  forms::Frame Frame2{*this, "Frame2"};  // which row of date boxes the calendar fills
  forms::OptionButton Option5{*this, "Option5"};
  forms::OptionButton Option6{*this, "Option6"};
  forms::Label Label4{*this, "Label4"};  // "Year"
  forms::Label Label5{*this, "Label5"};  // "Month"
  forms::Label Label6{*this, "Label6"};  // "Day"
  forms::TextBox Text1{*this, "Text1"};
  forms::TextBox Text2{*this, "Text2"};
  forms::TextBox Text3{*this, "Text3"};
  forms::TextBox Text4{*this, "Text4"};
  forms::TextBox Text5{*this, "Text5"};
  forms::TextBox Text6{*this, "Text6"};
  forms::Calendar Calendar1{*this, "Calendar1"};
  forms::Label Label7{*this, "Label7"};  // "Meaurement Type"
  forms::CheckBox Check6{*this, "Check6"};
  forms::CheckBox Check10{*this, "Check10"};
  forms::CheckBox Check8{*this, "Check8"};
  forms::CheckBox Check7{*this, "Check7"};
  forms::CheckBox Check9{*this, "Check9"};
  forms::Label Label8{*this, "Label8"};  // "Survey Volume (m3)"
  forms::TextBox Text20{*this, "Text20"};

  // "Recon Options": the frames, each name box with its label (lblBox, indexed by the box's number)
  // and its "..." button (Command8, indexed as kBrowseBoxes).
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
  forms::TextBox Text16{*this, "Text16"};
  forms::TextBox Text17{*this, "Text17"};
  forms::TextBox Text18{*this, "Text18"};
  forms::TextBox Text19{*this, "Text19"};
  forms::TextBox Text21{*this, "Text21"};
  forms::TextBox Text22{*this, "Text22"};
  forms::ControlArray<forms::CommandButton> Command8{*this, "Command8"};

  // "Truck Counts" and "Reports": placeholders that nothing fills.
  forms::DocumentContainer OLE1{*this, "OLE1"};
  forms::DocumentContainer OLE2{*this, "OLE2"};
  forms::PictureBox MSChart1{*this, "MSChart1"};

  forms::CommandButton Command1{*this, "Command1"};  // "Apply"
  forms::CommandButton Command2{*this, "Command2"};  // "Exit"

  // The box each "..." button fills, by the button's index 0..14.
  static constexpr std::array<int, 15> kBrowseBoxes = {8,  7, 13, 14, 15, 16, 17, 18,
                                                       19, 9, 12, 11, 10, 21, 22};
  // The name box of that number (7 to 22).
  forms::TextBox& name_box(int number);

 protected:
  void Form_Load() override;
  void Form_QueryUnload(std::int16_t& cancel, std::int16_t unload_mode) override;

 private:
  void Calendar1_Click();
  void Command8_Click(int index);
  void Command1_Click();
  void Command2_Click();
  // The seven items of recon_def.txt as the boxes hold them.
  std::array<std::string, 7> definition() const;
  bool save_definition();
};
