#pragma once
// "Grade Control System": the grade-control window of site profile 5. Data compilation (bha from the
// borehole-database program's export, composites, a constant Z for two-dimensional data), the
// regularising of compall1 to cell centres, the mining-block value plot of "Statistical Analysis",
// the nine-step estimation chain of "Geostatistical Options" (general_chain.h), and "Exit", which
// keeps the block-model prototypes. Other steps read "Update Composite file" and "Trend Analysis".
// "Evaluate Mining Blocks" and "Plots" open the ZBL mining-block evaluation; both stay hidden (the
// evaluation is reached by name through the registry of steps), as does the frame "PLOTS" with the
// block-identifier and block-value plots over domains: nothing makes them visible.
#include <string>

#include "platform/forms.h"

class frm_gc : public forms::Form {
 public:
  static constexpr const char* form_name = "frm_gc";
  frm_gc();

  forms::Label Label2{*this, "Label2"};       // the banner's title
  forms::CheckBox Check16{*this, "Check16"};  // "Turn prompts off"
  forms::CheckBox Check15{*this, "Check15"};  // "Rotated space"

  forms::Frame Frame1{*this, "Frame1"};                // "Data Compilation"
  forms::CommandButton Command14{*this, "Command14"};  // "Boreholes Create BHA"
  forms::CommandButton Command17{*this, "Command17"};  // "Create Composite File"
  forms::CheckBox Check17{*this, "Check17"};           // "Update BHA file" (read by nothing)
  forms::CheckBox Check14{*this, "Check14"};           // "Update Composite file": merge into compall1
  forms::CommandButton Command4{*this, "Command4"};    // "Set Z = Constant"
  forms::TextBox Text1{*this, "Text1"};                // the Z value
  forms::Label Label1{*this, "Label1"};                // "(2D data only)"

  forms::Frame Frame2{*this, "Frame2"};              // "Regularise Data"
  forms::Label Label4{*this, "Label4"};              // "X Grid"
  forms::TextBox Text4{*this, "Text4"};              // read by nothing
  forms::Label Label5{*this, "Label5"};              // "Y Grid"
  forms::TextBox Text5{*this, "Text5"};              // read by nothing
  forms::Label Label7{*this, "Label7"};              // "( 0 - No regularision)"
  forms::CommandButton Command2{*this, "Command2"};  // "Apply"

  forms::Frame Frame3{*this, "Frame3"};     // "Statistical Analysis"
  forms::CheckBox Check3{*this, "Check3"};  // "Decriptive Stats"
  forms::CheckBox Check4{*this, "Check4"};  // "Histograms and probability plots"
  // "Trend Analysis", unticked at load: the variography run takes it as its update switch.
  forms::CheckBox Check5{*this, "Check5"};
  forms::CheckBox Check6{*this, "Check6"};             // "Decluster Stats"
  forms::CommandButton Command22{*this, "Command22"};  // "Apply"

  forms::Frame Frame4{*this, "Frame4"};              // "Geostatistical Options"
  forms::CheckBox Check1{*this, "Check1"};           // "1) Rotate Data"
  forms::CheckBox Check2{*this, "Check2"};           // "2) Create Start Models"
  forms::CheckBox Check7{*this, "Check7"};           // "3) Create Grade Start Model"
  forms::CheckBox Check8{*this, "Check8"};           // "4) Update variograms"
  forms::CheckBox Check9{*this, "Check9"};           // "5) Krig Model"
  forms::CheckBox Check10{*this, "Check10"};         // "6) Create geological Model"
  forms::CheckBox Check11{*this, "Check11"};         // "7) Combine Geo and Grade Models"
  forms::CheckBox Check12{*this, "Check12"};         // "8) Rotate Back data"
  forms::CheckBox Check13{*this, "Check13"};         // "9) Combine Reefs"
  forms::CommandButton Command5{*this, "Command5"};  // "Apply": the chain

  forms::Frame Frame5{*this, "Frame5"};                // "Reconciliation" (empty)
  forms::CommandButton Command15{*this, "Command15"};  // "Exit"
  forms::CommandButton Command11{*this, "Command11"};  // "Evaluate Mining Blocks" (hidden)
  forms::CommandButton Command3{*this, "Command3"};    // "Plots" (hidden)

  forms::Frame Frame6{*this, "Frame6"};                // "PLOTS" (hidden)
  forms::CommandButton Command19{*this, "Command19"};  // "Mining ore block plots (Blok no) D"
  forms::CommandButton Command20{*this, "Command20"};  // "Mining ore block plots (values) D"

 protected:
  void Form_Load() override;

 private:
  void design_data_compilation();
  void design_geostatistics();
};

// The window's tools, each behind its button.
void create_bha_from_database_export();  // "Boreholes Create BHA"
void set_constant_z(frm_gc& form);       // "Set Z = Constant"
void regularise_composites();            // "Regularise Data" "Apply"
// "Statistical Analysis" "Apply": each ticked box runs the analysis it names on compall1, by domain
// with the kriging top cuts, through the statistics form.
void run_statistical_analysis(frm_gc& form);
// A mining-block plot: the package runs the plot macro `macro` (mblkval_dom.epr) of the project
// when the plot's file `file` (dom_eval_perval, without ".dm") is in the project directory; the
// user is told when it is not, or when the package does not run the macro.
void plot_mining_blocks(const std::string& file, const std::string& macro);
void exit_grade_control();  // "Exit"
// The mining-block evaluation form, shown modally: evaluate (operation code 1) or plots (2).
void open_mining_block_evaluation(bool plots);
