#pragma once
// "Rotate Data for 3D/2D Estimation": the parameters of the rotation into the frame in which steep or
// folded reefs are estimated (Text1..Text12, see rotation_settings.h), the groups of files to
// transform, the direction, and the block models to bring back. The settings are kept in
// set_rotate.txt by "save settings" and read back at every load. "Apply" checks the input and runs
// the rotation (m_rotate_data_p047), which reads these controls while it runs; the grade-control
// chain reads them without "Apply". "Apply" and "Exit" are disabled at design: the callers that show
// the form for a run enable them.
#include <array>

#include "platform/forms.h"

class Frm_rotate : public forms::Form {
 public:
  static constexpr const char* form_name = "Frm_rotate";
  Frm_rotate();

  forms::Frame Frame1{*this, "Frame1"};  // the settings
  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};  // "X Original"
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};  // "Y Original"
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text3{*this, "Text3"};  // "Z Original"
  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text4{*this, "Text4"};  // "New X"
  forms::Label Label5{*this, "Label5"};
  forms::TextBox Text5{*this, "Text5"};  // "New Y"
  forms::Label Label6{*this, "Label6"};
  forms::TextBox Text6{*this, "Text6"};  // "New Z"
  forms::Label Label7{*this, "Label7"};
  forms::TextBox Text7{*this, "Text7"};  // "Angle 1"
  forms::Label Label8{*this, "Label8"};
  forms::TextBox Text8{*this, "Text8"};  // "Angle 2"
  forms::Label Label9{*this, "Label9"};
  forms::TextBox Text9{*this, "Text9"};  // "Angle 3"
  forms::Label Label10{*this, "Label10"};
  forms::TextBox Text10{*this, "Text10"};  // "Rotation Axis 1"
  forms::Label Label11{*this, "Label11"};
  forms::TextBox Text11{*this, "Text11"};  // "Rotation Axis 2"
  forms::Label Label12{*this, "Label12"};
  forms::TextBox Text12{*this, "Text12"};  // "Rotation Axis 3"

  forms::Frame Frame2{*this, "Frame2"};           // the groups of files
  forms::CheckBox Check1{*this, "Check1"};        // "Wireframes": reef_tr / reef_pt
  forms::CheckBox Check2{*this, "Check2"};        // "Composite Data": comp<type> of Frm_lm_ft
  forms::CheckBox Check3{*this, "Check3"};        // "Project Perimeter ": project_per
  forms::CheckBox Check4{*this, "Check4"};        // "Domain perimeters": <reef>dom_per
  forms::CheckBox Check8{*this, "Check8"};        // "Dip domain perimeters": <reef>dipdom_per
  forms::CheckBox Check6{*this, "Check6"};        // "gcpg perimeters": <reef>_gcpg_per
  forms::CheckBox Check5{*this, "Check5"};        // "Topo": dtopo_tr / dtopo_pt
  forms::CheckBox Check7{*this, "Check7"};        // "Block Models": picked on frm_zbl_data
  forms::Frame Frame3{*this, "Frame3"};           // the direction
  forms::OptionButton Option1{*this, "Option1"};  // "Rotate"
  forms::OptionButton Option2{*this, "Option2"};  // "Rotate Back"

  forms::CommandButton Command3{*this, "Command3"};  // "save settings"
  forms::CommandButton Command2{*this, "Command2"};  // "Apply"
  forms::CommandButton Command1{*this, "Command1"};  // "Exit"

  // The twelve setting boxes in the order of kRotationSettings.
  std::array<forms::TextBox*, 12> setting_boxes();

 protected:
  void Form_Load() override;

 private:
  void Check7_Click();
  void Command3_Click();
  void Command2_Click();
  void Command1_Click();
};

// Tells the user of the first setting box that does not hold what it accepts, by its caption; true
// when all twelve do. The rotation puts the settings into its commands as numbers; the chains that
// rotate without "Apply" check them here.
bool rotation_settings_are_numbers(Frm_rotate& form);

// The input check of "Apply": the input files of the ticked groups, in a fixed order (the unprefixed
// files for "Rotate", the "rt_" ones for "Rotate Back"), and a picked block model when "Block Models"
// is ticked. g_yes_no_answer is -1 when everything is there; otherwise the first failure is shown and
// g_yes_no_answer is 0.
void m_check_if_rotate_files_exist_p103();
