#pragma once
// "Reef and Waste SG Values  for Kelbrun": the SG table of the project database beside the weathering
// step, in a grid over Data1 - the table SG for site profiles 2 and 5, Sg_qy for site profile 6,
// nothing for the others. The weathering step reads the SG values of each reef through Data1.
#include "platform/forms.h"

class frm_sg : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_sg";
  frm_sg();

  forms::Frame Frame1{*this, "Frame1"};
  forms::DBGrid DBGrid1{*this, "DBGrid1"};
  forms::Data Data1{*this, "Data1"};
  forms::CommandButton Command1{*this, "Command1"};  // "Exit"

 protected:
  void Form_Load() override;
};
