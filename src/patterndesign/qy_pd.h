#pragma once
// The bench view "Blast Hole Perimeters": names a bench by its level, fills the design window with
// the picture of that bench (the topography cut at the level, the ticked geological layers, the
// existing blast holes, the bench's blast or ore-block perimeters and a model) and hands the bench on.
//
// g_op_code chooses the mode when the form is opened: 1 blast perimeters (then the project-perimeter
// form qy_bhp follows), 2 ore-block perimeters (then the ore-block form qy_oreblk1). The bench file
// _tmpo2 and g_project_area carry the bench to the next form.
#include "platform/forms.h"
#include "platform/forms/up_down.h"

class qy_pd : public forms::Form {
 public:
  static constexpr const char* form_name = "qy_pd";
  static constexpr const char* kCaption = "Blast Hole Perimeters";
  qy_pd();

  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};
  forms::UpDown UpDown1{*this, "UpDown1"};  // steps the bench by 10
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};
  forms::UpDown UpDown2{*this, "UpDown2"};
  forms::Label Label3{*this, "Label3"};
  forms::CheckBox Check8{*this, "Check8"};
  forms::CheckBox Check2{*this, "Check2"};
  forms::CheckBox Check3{*this, "Check3"};
  forms::CheckBox Check4{*this, "Check4"};
  forms::CheckBox Check5{*this, "Check5"};
  forms::CheckBox Check12{*this, "Check12"};
  forms::CheckBox Check13{*this, "Check13"};
  forms::CheckBox Check1{*this, "Check1"};
  forms::CheckBox Check6{*this, "Check6"};
  forms::CheckBox Check7{*this, "Check7"};
  forms::OptionButton Option1{*this, "Option1"};
  forms::OptionButton Option2{*this, "Option2"};
  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text6{*this, "Text6"};
  forms::CheckBox Check9{*this, "Check9"};
  forms::CommandButton Command4{*this, "Command4"};
  forms::CommandButton Command5{*this, "Command5"};

 protected:
  void Form_Load() override;

 private:
  void Command4_Click();
  void Command5_Click();
};
