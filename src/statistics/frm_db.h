#pragma once
// "Statistical Options": the statistics step's panel. The geologist ticks the composite types
// (ch 1..12), chooses one analysis, the perimeter or domain basis, a top-cut handling and the rotation,
// and "Apply" hands the choice to the dispatcher (m_frm_db_p). The analyses read these controls while
// they run, so the panel stays loaded; the grade-control chains load it, set its boxes and call the
// descriptive statistics and histograms themselves. Data1 and Data2 hold the variogram parameters
// (Vgrampar_p) and the kriging top cuts (Ktop_cut) of the project database, for the top-cut lookups.
#include "platform/forms.h"

class frm_db : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_db";
  frm_db();

  forms::Frame Frame1{*this, "Frame1"};  // "Full Reef Composite"
  forms::Frame Frame2{*this, "Frame2"};  // "Specific Interval Composite"
  forms::ControlArray<forms::CheckBox> ch{*this, "ch"};
  forms::Frame Frame3{*this, "Frame3"};              // the analysis
  forms::OptionButton Option3{*this, "Option3"};     // "Descriptive Stats"
  forms::OptionButton Option4{*this, "Option4"};     // "Histogram/Probability Plots"
  forms::OptionButton Option5{*this, "Option5"};     // "Decluster Statistics"
  forms::OptionButton Option6{*this, "Option6"};     // "Trend Surface Plots"
  forms::OptionButton Option7{*this, "Option7"};     // "Correlation"
  forms::Frame Frame4{*this, "Frame4"};              // top cut
  forms::OptionButton Option8{*this, "Option8"};     // "No top-cut"
  forms::OptionButton Option9{*this, "Option9"};     // "Use variogram top-cut"
  forms::OptionButton Option10{*this, "Option10"};   // "Use krig top-cut"
  forms::Frame Frame5{*this, "Frame5"};              // basis
  forms::OptionButton Option1{*this, "Option1"};     // "Project Perimeter"
  forms::OptionButton Option2{*this, "Option2"};     // "Domains/Geo-Zones"
  forms::Frame Frame6{*this, "Frame6"};              // rotation
  forms::OptionButton Option11{*this, "Option11"};   // "Unrotated"
  forms::OptionButton Option12{*this, "Option12"};   // "Rotated"
  forms::CheckBox Check17{*this, "Check17"};         // read by no step
  forms::Data Data1{*this, "Data1"};                 // Vgrampar_p
  forms::Data Data2{*this, "Data2"};                 // Ktop_cut
  forms::CommandButton Command7{*this, "Command7"};  // "Apply"
  forms::CommandButton Command2{*this, "Command2"};  // "Exit"
  forms::StatusBar StatusBar1{*this, "StatusBar1"};

  // The block-model origins form beside the panel, its own "Apply" buttons disabled: the declustering
  // reads its "Global Mean" block.
  void show_origins_panel();

 protected:
  void Form_Load() override;

 private:
  void Option11_Click();
  void Option12_Click();
  void Option2_Click();
  void Option5_Click();
  void Command7_Click();
  void Command2_Click();
};

// The routine the chosen analysis option runs (the descriptive statistics, histograms, declustering,
// trend surfaces or correlation), tested in that order; empty when none is set.
std::string chosen_analysis(frm_db& form);
