#pragma once
// "Estimation Variables": the estimation variables (assay fields) a step loops over. The left list
// shows the INTERP field of every row of the project database's table Grade; the right list List2
// holds the chosen variables, which readers take in list order (a variable chosen twice is listed,
// and processed, twice). Label3 is a hint line that callers fill. Shown modally, the form ends the
// choice when the user closes it: it is hidden, not unloaded, so that the choice stays for the step
// that reads it.
//
// A step that reads fixed fields of a model rather than the project's assay fields (the mining-block
// resource table) has the form offer those instead: offer_fields() shows them in List1, in the place
// of the table's list, until the form is unloaded; ">" and ">>" then take from List1. Every other
// step sees the table Grade.
#include <string>
#include <vector>

#include "platform/forms.h"

class frm_sel_var : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_sel_var";
  frm_sel_var();

  // Loads the form when it is not loaded and offers `fields` in place of the table Grade's rows.
  void offer_fields(const std::vector<std::string>& fields);

  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label2{*this, "Label2"};
  forms::DBList DBList1{*this, "DBList1"};
  forms::ListBox List1{*this, "List1"};
  forms::Label Label1{*this, "Label1"};
  forms::ListBox List2{*this, "List2"};
  forms::CommandButton Command1{*this, "Command1"};
  forms::CommandButton Command2{*this, "Command2"};
  forms::CommandButton Command3{*this, "Command3"};
  forms::CommandButton Command4{*this, "Command4"};
  forms::Data Data1{*this, "Data1"};
  forms::Label Label3{*this, "Label3"};

 protected:
  void Form_Load() override;
  void Form_QueryUnload(std::int16_t& cancel, std::int16_t unload_mode) override;

 private:
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void choose(const std::string& variable);
};
