#pragma once
// "Create Stacked Domain Perimeters": the strings digitised in the design window are saved, one domain
// per Save, into the chosen reef's domain perimeters (m_frm_stackper_p). The reef list comes from
// reef_4.txt; the domain number has arrows beside it. An ordinary window that stays open between saves.
#include <cstdint>
#include <string>

#include "platform/forms.h"
#include "platform/forms/up_down.h"

class frm_stackper : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_stackper";
  frm_stackper();

  forms::Label Label1{*this, "Label1"};  // title band
  forms::Label Label4{*this, "Label4"};
  forms::ComboBox Combo1{*this, "Combo1"};  // reef code
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text1{*this, "Text1"};  // domain number
  forms::UpDown UpDown1{*this, "UpDown1"};
  forms::OptionButton Option1{*this, "Option1"};     // "Hard Boundary"
  forms::OptionButton Option2{*this, "Option2"};     // "Soft Boundary"
  forms::CommandButton Command1{*this, "Command1"};  // "Save"
  forms::CommandButton Command2{*this, "Command2"};  // "Exit"

 protected:
  void Form_Load() override;
};

// The domain number of a text: its leading number (0 when none) rounded half to even; error 6
// ("Overflow") beyond 16 bits.
std::int16_t stacked_domain_number(const std::string& text);

// "Save": the design window's strings appended to <reef>dom_per as domain Text1, COLOUR 1 for a hard
// and 2 for a soft boundary. A reef not in the list is refused; a failure is logged (342).
void m_frm_stackper_p();
