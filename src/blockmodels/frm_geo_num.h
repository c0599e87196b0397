#pragma once
// "Number of Models to Process": which geological models a run builds (Check1(1..4), "Model 1" to
// "Model 4") and the cell sizes of each (Text1(3k-2), Text1(3k-1), Text1(3k): X, Y and Z of model k).
// Model 1 is built on the Geo block of the origins form: its boxes are disabled and show that block's
// unrotated cell sizes. The sizes of models 2 to 4 are kept in geomodels.txt, which the origins
// form's Apply writes and this form reads back when it loads. The form has no button; the steps read it.
#include "platform/forms.h"

class frm_geo_num : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_geo_num";
  frm_geo_num();

  forms::Frame Frame1{*this, "Frame1"};
  forms::ControlArray<forms::Label> Label1{*this, "Label1"};
  forms::ControlArray<forms::CheckBox> Check1{*this, "Check1"};
  forms::ControlArray<forms::TextBox> Text1{*this, "Text1"};

 protected:
  void Form_Load() override;
};

// Whether any of "Model 1" to "Model 4" is ticked (the form is loaded with its design values when it
// is not loaded).
bool any_geological_model_ticked();

// What a run over the ticked geological models says when none is ticked, before it does anything.
inline constexpr const char* kNoGeologicalModelTicked =
    "No geological model is ticked under \"Number of Models to Process\": nothing was combined. Tick at "
    "least one model and apply again.";
