#pragma once
// "Minimum Mining Cut": for one borehole file, an optional dilution skin on the in-situ reef unit and
// the minimum mining cut of each ticked reef's intersections (bha_insitu.csv, FLAG.csv). "Apply" runs
// m_flagmin_p073; "Exit", and "Apply" once the run is complete, close the background window and show
// the main window.
#include "platform/forms.h"

class FRM_FLAGMIN : public forms::Form {
 public:
  static constexpr const char* form_name = "FRM_FLAGMIN";
  FRM_FLAGMIN();

  forms::Frame Frame1{*this, "Frame1"};
  forms::CheckBox Check1{*this, "Check1"};        // "Add Dilution to lithological reef unit"
  forms::OptionButton Option1{*this, "Option1"};  // "Bottom"
  forms::OptionButton Option2{*this, "Option2"};  // "Top"
  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};  // dilution (cm)
  forms::Label Label5{*this, "Label5"};  // the REEF_I note under the dilution frame
  forms::Frame Frame2{*this, "Frame2"};
  forms::CheckBox Check2{*this, "Check2"};        // "Minimum Mining Width"
  forms::OptionButton Option3{*this, "Option3"};  // "Bottom Up"
  forms::OptionButton Option4{*this, "Option4"};  // "Top Down"
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};  // minimum width (cm)
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text3{*this, "Text3"};  // FW/HW units width: shown only
  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text4{*this, "Text4"};              // borehole file, without ".dm"
  forms::CommandButton Command3{*this, "Command3"};  // "..."
  forms::CommandButton Command2{*this, "Command2"};  // "Apply"
  forms::CommandButton Command1{*this, "Command1"};  // "Exit"
};

// The minimum mining cut of the ticked reefs of frm_reefs, with the settings of FRM_FLAGMIN; true when
// the run completed, false when it stopped (the person was told why).
bool m_flagmin_p073();
