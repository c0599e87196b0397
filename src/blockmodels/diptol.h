#pragma once
// "Dip Tolerance": the dip band of the dip points, the lower limit (Text1, "Include Dip values above")
// and the upper limit (Text2, "Include Dip values below "), in degrees. Points of the reef solids whose
// dip lies outside the band lose their dip, so that near-vertical edge triangles do not count. The
// dip-point run reads the two boxes while the form is shown; Apply only hides the form, and is disabled
// while the dip-point step (operation code 3) is in hand.
#include "platform/forms.h"

class diptol : public forms::Form {
 public:
  static constexpr const char* form_name = "diptol";
  diptol();

  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text1{*this, "Text1"};
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text2{*this, "Text2"};
  forms::CommandButton Command1{*this, "Command1"};

 protected:
  void Form_Load() override;
};
