#pragma once
// "Kriging": the options of the kriging run, the grid of the search parameters (table Spar) and the
// binding of the top cuts (table Ktop_cut). "Apply" runs m_krig_p014 when a reef is ticked; the run
// reads the boxes, the options and both tables while it runs.
#include <cstdint>

#include "platform/forms.h"

// What the user is told did not happen when a box of the run is refused.
inline constexpr const char* kKrigNotStarted = "The kriging run did not start.";

class frm_krig : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_krig";
  frm_krig();

  forms::DBGrid DBGrid1{*this, "DBGrid1"};
  forms::Data Data1{*this, "Data1"};  // Spar
  forms::Data Data2{*this, "Data2"};  // Ktop_cut
  forms::Frame Frame1{*this, "Frame1"};
  forms::CheckBox Check4{*this, "Check4"};
  forms::CheckBox Check3{*this, "Check3"};
  forms::CheckBox Check2{*this, "Check2"};
  forms::Frame Frame2{*this, "Frame2"};
  forms::ControlArray<forms::OptionButton> Option{*this, "Option"};
  forms::Frame Frame3{*this, "Frame3"};
  forms::Label Label1{*this, "Label1"};
  forms::Label Label2{*this, "Label2"};
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text1{*this, "Text1"};
  forms::TextBox Text2{*this, "Text2"};
  forms::TextBox Text3{*this, "Text3"};
  forms::CheckBox Check1{*this, "Check1"};
  forms::CommandButton Command2{*this, "Command2"};
  forms::CommandButton Command1{*this, "Command1"};

  // The index of the set composite-type option (1..12), 0 when none is set.
  std::int16_t type_index() const;

 protected:
  void Form_Load() override;

 private:
  void Command2_Click();
  void Command1_Click();
};
