#pragma once
// "Update Domains": Apply recodes the domain files of the ticked reefs for the stored operation code
// (m_frm_updatedom_p); Exit closes the background window with its step forms and shows the main window.
#include "platform/forms.h"

class frm_updatedom : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_updatedom";
  frm_updatedom();

  forms::Frame Frame1{*this, "Frame1"};
  forms::CommandButton Command1{*this, "Command1"};  // "Apply"
  forms::CommandButton Command2{*this, "Command2"};  // "Exit"
};
