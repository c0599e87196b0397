#pragma once
// "Post Processing Options": the panel of the post-processing step. Its boxes and options are read
// straight from here by every post-processing step while it runs, so the panel stays loaded, hidden
// with the background window, during a run. The six step buttons reach their steps through the
// registry of steps. Twelve of the boxes are kept between sessions in def_post.txt: loading reads
// them back, "Exit" writes them.
#include <array>
#include <string>

#include "platform/forms.h"

// The names under which the post-processing steps are registered.
namespace post_steps {
inline constexpr const char* kInfoPerimeters = "frm_post_Command8";
inline constexpr const char* kInformationEffect = "frm_post_Command6";
inline constexpr const char* kConfidenceLimits = "frm_post_Command1";
inline constexpr const char* kChangeOfSupport = "m_change_of_support_p065";
inline constexpr const char* kParcels = "frm_post_Command3";
inline constexpr const char* kLdc = "m_frm_post_p";
}  // namespace post_steps

class frm_post : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_post";
  frm_post();

  forms::Label Label1{*this, "Label1"};  // the title
  // Step buttons
  forms::Frame Frame1{*this, "Frame1"};
  forms::CommandButton Command8{*this, "Command8"};        // "Create Info Perimeters"
  forms::CommandButton Command6{*this, "Command6"};        // "Information Effect Calculation"
  forms::CommandButton Command1{*this, "Command1"};        // "Log - Confidence Limits(90%) and Efficiency"
  forms::CommandButton Command2{*this, "Command2"};        // "Indirect Log Normal Change of Support"
  forms::CommandButton Command3{*this, "Command3"};        // "Grade and Tonnage Parcels"
  forms::CommandButton btnLDCApply{*this, "btnLDCApply"};  // "LDC Block Model"
  // Block parameters: origin, parent block size, SMU block size and cells
  forms::Frame Frame2{*this, "Frame2"};
  forms::Label Label2{*this, "Label2"};  // "Parent Block Size"
  forms::Label Label3{*this, "Label3"};  // "SMU Block Size"
  forms::ControlArray<forms::Label> lblBlock{*this, "lblBlock"};
  forms::TextBox Text1{*this, "Text1"};    // X origin
  forms::TextBox Text2{*this, "Text2"};    // Y origin
  forms::TextBox Text3{*this, "Text3"};    // Z origin
  forms::TextBox Text10{*this, "Text10"};  // parent X cell size
  forms::TextBox Text11{*this, "Text11"};  // parent Y cell size
  forms::TextBox Text12{*this, "Text12"};  // parent Z cell size
  forms::TextBox Text4{*this, "Text4"};    // SMU X cell size
  forms::TextBox Text5{*this, "Text5"};    // SMU Y cell size
  forms::TextBox Text6{*this, "Text6"};    // SMU Z cell size
  forms::TextBox Text7{*this, "Text7"};    // number of SMU cells in X
  forms::TextBox Text8{*this, "Text8"};    // number of SMU cells in Y
  forms::TextBox Text9{*this, "Text9"};    // number of SMU cells in Z
  // Data distribution
  forms::Frame Frame3{*this, "Frame3"};              // "Type of data distribution"
  forms::OptionButton Option1{*this, "Option1"};     // "Current BH Distribution"
  forms::OptionButton Option2{*this, "Option2"};     // "Dummy regularised Grid within blocks"
  forms::OptionButton Option3{*this, "Option3"};     // "Designed data grid"
  forms::Frame Frame4{*this, "Frame4"};              // "If dummy regularised grid is to be used"
  forms::CheckBox Check4{*this, "Check4"};           // "2D Model"
  forms::CommandButton Command5{*this, "Command5"};  // "???"
  forms::CheckBox Check5{*this, "Check5"};           // never visible
  forms::CommandButton Command7{*this, "Command7"};  // "Continue", out of sight and without action
  forms::Label Label4{*this, "Label4"};              // "Discretisation of SMU blocks"
  forms::ControlArray<forms::Label> lblGrid{*this, "lblGrid"};
  forms::TextBox Text13{*this, "Text13"};  // data grid X
  forms::TextBox Text14{*this, "Text14"};  // data grid Y
  forms::TextBox Text15{*this, "Text15"};  // data grid Z
  forms::TextBox Text16{*this, "Text16"};  // discretisation points X
  forms::TextBox Text17{*this, "Text17"};  // discretisation points Y
  forms::TextBox Text18{*this, "Text18"};  // discretisation points Z
  // LDC
  forms::Frame Frame5{*this, "Frame5"};  // "LDC"
  forms::Label Label5{*this, "Label5"};  // "LM Block Size"
  forms::ControlArray<forms::Label> lblLdc{*this, "lblLdc"};
  forms::TextBox Text19{*this, "Text19"};   // LM block X size
  forms::TextBox Text20{*this, "Text20"};   // LM block Y size
  forms::TextBox Text21{*this, "Text21"};   // LM block Z size
  forms::CheckBox Check6{*this, "Check6"};  // never visible
  // Options and flags
  forms::Frame Frame6{*this, "Frame6"};
  forms::OptionButton Option4{*this, "Option4"};  // "SK"
  forms::OptionButton Option5{*this, "Option5"};  // "OK"
  forms::Frame Frame7{*this, "Frame7"};
  forms::OptionButton Option6{*this, "Option6"};  // "Unrotated"
  forms::OptionButton Option7{*this, "Option7"};  // "Rotated"
  forms::CheckBox Check3{*this, "Check3"};        // "Turn Prompts Off (Batch Run)"
  forms::CheckBox Check2{*this, "Check2"};        // "Delete Log File"
  forms::CheckBox Check1{*this, "Check1"};        // "Show results in Datamine Display Window"
  forms::Data Data1{*this, "Data1"};              // the search parameters Spar of the project database
  forms::DBGrid DBGrid1{*this, "DBGrid1"};
  forms::CommandButton Command4{*this, "Command4"};  // "Exit"
  forms::StatusBar StatusBar1{*this, "StatusBar1"};

  // The twelve boxes def_post.txt keeps, in its order.
  std::array<forms::TextBox*, 12> saved_boxes();
  // The reef boxes to tick and the SMU settings of two fixed projects; no control offers them.
  void post_preset_1();
  void post_preset_2();

 protected:
  void Form_Load() override;

 private:
  void load_prototype_row();
  void load_saved_settings();
  void Command4_Click();
  void cell_count_Change(forms::TextBox& size, forms::TextBox& count, int error_number);
  void when_a_reef_is_ticked(const char* step);

  // def_post.txt was there at load but could not be read in full: "Exit" asks before replacing it.
  bool settings_unread_ = false;
};
