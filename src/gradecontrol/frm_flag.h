#pragma once
// "Grade Control Options": the grade-control window of site profile 2. It chooses the steps of the
// profile's chain and holds the parameters the chain's procedures read from it: the envelope
// cut-offs and inclusive distances, the ore-block tolerance, the block-wireframe search distances,
// the start-model method, the reef type, the dilution choice, the domain type and the level band.
//
// The step boxes show the forms their step reads (frm_reefs, frm_sel_var, FRM_PROP, frm_compspec,
// diptol, frm_dilution) at their places and unload them when unticked; every form is found by name
// through the registry of steps. "Apply" runs the chain m_frm_flag_p, "Exit" m_frm_flag_p_exit.
#include "platform/forms.h"
#include "shared/batch_flag_hold.h"

class frm_flag : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_flag";
  frm_flag();

  // "Create Grade Envelope Flag for BHA"
  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};  // cut-off grade for the mineralised envelope
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text3{*this, "Text3"};  // cut-off grade for high-grade pods
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};  // low-grade inclusive distance
  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text4{*this, "Text4"};  // high-grade inclusive distance
  forms::Label Label6{*this, "Label6"};
  forms::TextBox Text6{*this, "Text6"};  // ore-block tolerance
  // "Search Parameters for Block Wireframe"
  forms::Frame Frame2{*this, "Frame2"};
  forms::Label Label8{*this, "Label8"};
  forms::TextBox Text8{*this, "Text8"};
  forms::Label Label9{*this, "Label9"};
  forms::TextBox Text9{*this, "Text9"};
  forms::Label Label10{*this, "Label10"};
  forms::TextBox Text10{*this, "Text10"};
  // "Select Options": the chain's steps
  forms::Frame Frame3{*this, "Frame3"};
  forms::CheckBox Check7{*this, "Check7"};
  forms::CommandButton Command3{*this, "Command3"};
  forms::CheckBox Check13{*this, "Check13"};
  // "Add Reef Codes" sits in a borderless frame of its own, so that choosing it leaves the
  // "Un Dil"/"Dil" pair alone; clicking it again when chosen clears it.
  forms::Frame Frame7{*this, "Frame7"};
  forms::OptionButton Option5{*this, "Option5"};
  forms::CheckBox Check1{*this, "Check1"};
  forms::CheckBox Check2{*this, "Check2"};
  forms::CheckBox Check3{*this, "Check3"};
  forms::CheckBox Check4{*this, "Check4"};
  forms::CheckBox Check5{*this, "Check5"};
  forms::CheckBox Check6{*this, "Check6"};
  forms::CheckBox Check8{*this, "Check8"};
  forms::CheckBox Check10{*this, "Check10"};
  forms::CheckBox Check14{*this, "Check14"};
  forms::OptionButton Option6{*this, "Option6"};
  forms::OptionButton Option7{*this, "Option7"};
  forms::CheckBox Check11{*this, "Check11"};
  forms::CheckBox Check12{*this, "Check12"};
  forms::CheckBox Check9{*this, "Check9"};
  forms::Label Label7{*this, "Label7"};
  forms::TextBox Text7{*this, "Text7"};  // top level (m)
  forms::Label Label5{*this, "Label5"};
  forms::TextBox Text5{*this, "Text5"};  // base level (m)
  // "Domain Type"
  forms::Frame Frame4{*this, "Frame4"};
  forms::OptionButton Option8{*this, "Option8"};
  forms::OptionButton Option9{*this, "Option9"};
  forms::OptionButton Option10{*this, "Option10"};
  // The start-model method
  forms::Frame Frame5{*this, "Frame5"};
  forms::OptionButton Option1{*this, "Option1"};
  forms::OptionButton Option2{*this, "Option2"};
  // "Reef Type"
  forms::Frame Frame6{*this, "Frame6"};
  forms::OptionButton Option3{*this, "Option3"};
  forms::OptionButton Option4{*this, "Option4"};

  forms::CommandButton Command1{*this, "Command1"};  // "Apply"
  forms::CommandButton Command2{*this, "Command2"};  // "Exit"

 private:
  void Form_Load() override;
  // The batch flag its boxes set goes back as it was found, however the form closes.
  void Form_Unload(std::int16_t& cancel) override;
  void wire_step_boxes();
  void set_tool_tips();

  BatchFlagHold batch_flag_;
};

// "Exit": level.txt from the level band, the step's windows unloaded, the main window shown and the
// batch flag cleared. Errors go to the error log (332).
void m_frm_flag_p_exit();

// The text of "?": the files the "Update BHA File" step needs.
inline constexpr const char* kRequiredFilesMessage =
    "The following Files are required:\rCollar file.csv Assay file.csv  Stratigraphic file.csv (make sure "
    "the "
    "file names are correct!)\rSelect the Data Compilation option if more import options are required";

// level.txt in the current directory: one line, the top level, a comma, the base level.
inline constexpr const char* kLevelFile = "level.txt";
