#pragma once
// "Geological Proportional Model": how the geological proportional models are made - regularised from
// the start model (the design choice), the start model's cells kept, or from the kriged model - and
// where a kriged model's CW comes from. "Create from Krig Model (Different Cell Size)" builds nothing
// and is shown disabled; the DIP frame has no effect (the methods that set DIP set it to 1).
#include "platform/forms.h"

class frm_propgeo : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_propgeo";
  frm_propgeo();

  forms::Label Label1{*this, "Label1"};
  forms::Frame Frame1{*this, "Frame1"};             // the method
  forms::OptionButton Option1{*this, "Option1"};    // "Regmod - Create From Start Model "
  forms::OptionButton Option12{*this, "Option12"};  // "Keep start model protom"
  forms::OptionButton Option2{*this, "Option2"};    // "Create from Krig Model (Same Cell Size)"
  forms::OptionButton Option6{*this, "Option6"};    // "Create from Krig Model (Different Cell Size)"
  forms::Frame Frame2{*this, "Frame2"};             // "CW "
  forms::OptionButton Option3{*this, "Option3"};    // "CWSK"
  forms::OptionButton Option4{*this, "Option4"};    // "CWOK"
  forms::OptionButton Option5{*this, "Option5"};    // "CWI"
  forms::OptionButton Option7{*this, "Option7"};    // "Set Value"
  forms::TextBox Text1{*this, "Text1"};             // the value of "Set Value"
  forms::Frame Frame3{*this, "Frame3"};             // "DIP"
  forms::OptionButton Option8{*this, "Option8"};    // "DIPSK"
  forms::OptionButton Option9{*this, "Option9"};    // "DIPOK"
  forms::OptionButton Option10{*this, "Option10"};  // "DIPI"
  forms::OptionButton Option11{*this, "Option11"};  // "Set Value"
  forms::TextBox Text2{*this, "Text2"};

  // Whether the set value of CW may go into the command: checked (and a refusal told) only when the
  // kriged-model method takes it.
  bool set_value_holds();

 protected:
  void Form_Load() override;
};
