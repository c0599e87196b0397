#pragma once
// "Vantor Main Menu System": the grade-control suite of site profile 6. Besides its two chains it is
// a parameter panel: the start-model, flagging, kriging, combination and NSR procedures read its boxes
// while they run, so it stays loaded during a chain, and reading a box of an unloaded suite loads it
// (which re-reads nsr_fin.txt and gc_qy_settings.txt and binds Data1 to the project's Sg_qy).
//
// Fourteen of the boxes persist in gc_qy_settings.txt (site_settings_file.h); the price boxes are
// filled from nsr_fin.txt and cannot be edited. The chains, the NSR calculation and the blast-design
// forms are reached through the registry of steps by their names.
#include "platform/forms.h"
#include "shared/chain_marks.h"

class vantor : public forms::Form {
 public:
  static constexpr const char* form_name = "vantor";
  vantor();

  forms::Frame Frame1{*this, "Frame1"};
  forms::TabControl SSTab1{*this, "SSTab1"};
  forms::CommandButton Command12{*this, "Command12"};  // "Exit"

  // Tab 0 "1) Grade Control": the frame "Grade Control Process", its nineteen step boxes and "Apply".
  forms::Frame Frame2{*this, "Frame2"};
  forms::CheckBox Check21{*this, "Check21"};           // 1) Create Desurveyed BHABL file
  forms::CheckBox Check19{*this, "Check19"};           // 2) Finalise MINZONE/DOMAIN/GEOZONE (a reminder)
  forms::CheckBox Check20{*this, "Check20"};           // 3) Update REEF_PER (disabled)
  forms::CheckBox Check22{*this, "Check22"};           // 4) Add Reef Codes
  forms::CheckBox Check7{*this, "Check7"};             // 5) Calculate NSR for BHABL
  forms::CheckBox Check13{*this, "Check13"};           // 6) Create Grade Envelope Flag for BHABL
  forms::CheckBox Check1{*this, "Check1"};             // 7) Create Composite File
  forms::CheckBox Check2{*this, "Check2"};             // 8) Statistical Analysis
  forms::CheckBox Check3{*this, "Check3"};             // 9) Create Start Model
  forms::CheckBox Check4{*this, "Check4"};             // 10) Create Geological Model
  forms::CheckBox Check5{*this, "Check5"};             // 11) Create Proportional Grade Model
  forms::CheckBox Check6{*this, "Check6"};             // 12) Update variogram Models
  forms::CheckBox Check8{*this, "Check8"};             // 13) Create Krig Model
  forms::CheckBox Check10{*this, "Check10"};           // 14) Combine Geo and Grade Models
  forms::CheckBox Check11{*this, "Check11"};           // 15) Combine Reef Models
  forms::CheckBox Check15{*this, "Check15"};           // 16) Combine GC and Res models
  forms::CheckBox Check18{*this, "Check18"};           // 17) Calculate NSR for combined model
  forms::CheckBox Check12{*this, "Check12"};           // 18) Export to Mine Planing (disabled)
  forms::CheckBox Check16{*this, "Check16"};           // 19 Update Grade Control Model (disabled)
  forms::CommandButton Command15{*this, "Command15"};  // "Apply"

  // " 6) Setup Parameters for Boreholes to flag ore/waste"
  forms::Frame Frame3{*this, "Frame3"};
  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};  // cut-off grade for AUTOT
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text3{*this, "Text3"};  // cut-off grade for CUTOT
  forms::Label Label11{*this, "Label11"};
  forms::TextBox Text11{*this, "Text11"};         // NSR cut-off value
  forms::OptionButton Option6{*this, "Option6"};  // "Use AUTOT and CUTOT"
  forms::OptionButton Option7{*this, "Option7"};  // "Use NSR Value"
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};  // Au grade inclusive distance
  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text4{*this, "Text4"};  // Cu grade inclusive distance
  // "9) Search Parameters for Start Block Model"
  forms::Frame Frame4{*this, "Frame4"};
  forms::Label Label8{*this, "Label8"};
  forms::TextBox Text8{*this, "Text8"};
  forms::Label Label9{*this, "Label9"};
  forms::TextBox Text9{*this, "Text9"};
  forms::Label Label10{*this, "Label10"};
  forms::TextBox Text10{*this, "Text10"};
  forms::Label Label6{*this, "Label6"};
  forms::TextBox Text6{*this, "Text6"};  // ore-block tolerance
  // "9) Search Start Model Extension"
  forms::Frame Frame5{*this, "Frame5"};
  forms::Label Label18{*this, "Label18"};
  forms::TextBox Text18{*this, "Text18"};
  forms::Label Label19{*this, "Label19"};
  forms::TextBox Text19{*this, "Text19"};
  forms::Label Label20{*this, "Label20"};
  forms::TextBox Text20{*this, "Text20"};
  // The grade-control chain's level band.
  forms::Label Label7{*this, "Label7"};
  forms::TextBox Text7{*this, "Text7"};  // top level (m)
  forms::Label Label5{*this, "Label5"};
  forms::TextBox Text5{*this, "Text5"};  // base level (m)
  // "NSR Calc"
  forms::Frame Frame6{*this, "Frame6"};
  forms::Label Label14{*this, "Label14"};
  forms::TextBox Text14{*this, "Text14"};  // "$Cu"
  forms::Label Label15{*this, "Label15"};
  forms::TextBox Text15{*this, "Text15"};            // "$Au"
  forms::CommandButton Command1{*this, "Command1"};  // "Calculate NSR BH"
  forms::CommandButton Command8{*this, "Command8"};  // "Calculate NSR Grade Model"
  // The start-model method.
  forms::Frame Frame7{*this, "Frame7"};
  forms::OptionButton Option2{*this, "Option2"};  // "Use Block Model Method"
  forms::OptionButton Option1{*this, "Option1"};  // "Use Wireframes (REEF_TR/PT)"
  // "Krig Options"
  forms::Frame Frame8{*this, "Frame8"};
  forms::CheckBox Check14{*this, "Check14"};  // "Prompt for Domains"
  forms::CheckBox Check17{*this, "Check17"};  // "Append to existing Krig Model"
  forms::CheckBox Check9{*this, "Check9"};    // "View Results in Display Window" (nothing reads it)
  forms::Data Data1{*this, "Data1"};          // the project's densities by reef code (Sg_qy)

  // Tab 1 "2) Ore Perimeters"
  forms::CommandButton Command2{*this, "Command2"};    // " Ore Perimeters Options"
  forms::CommandButton Command14{*this, "Command14"};  // "Export Table"

  // Tab 3 "4) Monthly Short Term Model": the frame "Short Term Model Options".
  forms::Frame Frame9{*this, "Frame9"};
  forms::CheckBox Check23{*this, "Check23"};         // 1) Flag st_compbl1
  forms::CheckBox Check34{*this, "Check34"};         // 2) Create Start Model
  forms::CheckBox Check33{*this, "Check33"};         // 3) Create Geological Model
  forms::CheckBox Check32{*this, "Check32"};         // 4) Create Proportional Grade Model
  forms::CheckBox Check29{*this, "Check29"};         // 5) Create Krig Model
  forms::CheckBox Check28{*this, "Check28"};         // 6) Combine Geo and Grade Models
  forms::CheckBox Check27{*this, "Check27"};         // 7) Combine Reef Models
  forms::CheckBox Check24{*this, "Check24"};         // 8) Comnine ST and GC models
  forms::CheckBox Check37{*this, "Check37"};         // 9) Combine ST and Res models
  forms::CheckBox Check39{*this, "Check39"};         // 10) Calculate NSR for combined model
  forms::CommandButton Command3{*this, "Command3"};  // "Apply"
  forms::Label Label13{*this, "Label13"};
  forms::TextBox Text13{*this, "Text13"};  // short-term top level (m)
  forms::Label Label12{*this, "Label12"};
  forms::TextBox Text12{*this, "Text12"};  // short-term base level (m)
  forms::Label Label16{*this, "Label16"};
  forms::TextBox Text16{*this, "Text16"};            // "Cumulative GC Model"
  forms::CommandButton Command4{*this, "Command4"};  // "....."
  forms::Label Label17{*this, "Label17"};
  forms::TextBox Text17{*this, "Text17"};  // "Final Short term Model" (nothing reads it)

  // Tab 4 "Blast Holes"
  forms::Label Label21{*this, "Label21"};              // "Blast Hole Design"
  forms::CommandButton Command9{*this, "Command9"};    // "Perimeters"
  forms::CommandButton Command10{*this, "Command10"};  // "Blast Holes"
  forms::CommandButton Command11{*this, "Command11"};  // "Report" (no action)
  forms::CommandButton Command13{*this, "Command13"};  // "Calc Area Vol" (no action)

  // Menus.
  forms::Menu mnufile{*this, "mnufile"};
  forms::Menu mnudf{*this, "mnudf"};
  forms::Menu mnudrc{*this, "mnudrc"};
  forms::Menu mnudefaults{*this, "mnudefaults"};
  forms::Menu mnuds{*this, "mnuds"};
  forms::Menu mnu_qygdf{*this, "mnu_qygdf"};
  forms::Menu mnu_st{*this, "mnu_st"};
  forms::Menu mnugco{*this, "mnugco"};
  forms::Menu mnu_mc{*this, "mnu_mc"};
  forms::Menu mnu_l1{*this, "mnu_l1"};
  forms::Menu mnu_sp{*this, "mnu_sp"};
  forms::Menu mnuep{*this, "mnuep"};
  forms::Menu mnu_var{*this, "mnu_var"};
  forms::Menu mnureports{*this, "mnureports"};
  forms::Menu mnubimp{*this, "mnubimp"};
  forms::Menu mnuqyvil{*this, "mnuqyvil"};
  forms::Menu mnuqyvbher{*this, "mnuqyvbher"};
  forms::Menu mnuqyvbsr{*this, "mnuqyvbsr"};
  forms::Menu mnunsrlog{*this, "mnunsrlog"};
  forms::Menu mnubh{*this, "mnubh"};
  forms::Menu mnubhp{*this, "mnubhp"};
  forms::Menu mnubhr{*this, "mnubhr"};
  forms::Menu mnupa{*this, "mnupa"};
  forms::Menu mnupv{*this, "mnupv"};
  forms::Menu mnustats{*this, "mnustats"};
  forms::Menu mnudescstats{*this, "mnudescstats"};
  forms::Menu mnuhisto{*this, "mnuhisto"};
  forms::Menu mnut{*this, "mnut"};
  forms::Menu mnuudp{*this, "mnuudp"};

  // Paints a finished step's box (QB colour 10), as every chain does.
  static constexpr forms::Color kStepDone = kStepDoneColour;

 private:
  void Form_Load() override;
  void Form_Unload(std::int16_t& cancel) override;
  void design_grade_control_tab();
  void design_settings_boxes();
  void declare_box_rules();
  void design_short_term_tab();
  void design_other_tabs();
  void design_menus();
  void wire_buttons();
  void wire_step_boxes();
  void wire_menus();
  void read_price_factors();
  // Whether the load got as far as the settings, so that an unload may write them back.
  bool settings_read_ = false;
};

// What the boxes say when they explain where they lead.
inline constexpr const char* kFinaliseReminder =
    "Finalise MINZONE_PER, DOMAIN_PER and GEOZONES ([reef]dom_per, before you continue with the next step";
inline constexpr const char* kCombineResourceNote =
    "This option select resource model blocks within the project per and between top and base levels "
    "selected";
