#pragma once
// The form "Ore Block ID": measures one ore block of a bench in the combined grade-control model.
// "Model" takes the block's string picked in the design window, selects the model cells inside it
// within the bench and shows the block's area, volume, density, tonnes, volume-weighted grades, NSR,
// mean material code and material type; "Save String" stores the block with those values in the
// project's ore-block file oreblk_per; "Report" puts the block into a workbook.
//
// The bench view (qy_pd, code 2) shows it modally with the bench text in g_project_area. "Model"
// leaves its scratch files (_tmpstr, _tmp2, _tstats2) for the report.
//
// temp names a new ore block by its 200 m grid cell against an oreblk_per with the fields LEVEL, CR
// and OBID (ore_block_identification.h); no control calls it.
#include <cstddef>

#include "patterndesign/ore_block_outline.h"
#include "platform/forms.h"

class qy_oreblk1 : public forms::Form {
 public:
  static constexpr const char* form_name = "qy_oreblk1";
  static constexpr const char* kCaption = "Ore Block ID";
  qy_oreblk1();

  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label1{*this, "Label1"};
  forms::TextBox Text1{*this, "Text1"};  // Bench
  forms::Label Label2{*this, "Label2"};
  forms::TextBox Text2{*this, "Text2"};  // Id
  forms::Label Label3{*this, "Label3"};
  forms::TextBox Text3{*this, "Text3"};  // Project No
  forms::Label Label4{*this, "Label4"};
  forms::TextBox Text4{*this, "Text4"};  // Area
  forms::Frame Frame2{*this, "Frame2"};
  forms::Label Label5{*this, "Label5"};  // "Block Model Info"
  forms::Label Label6{*this, "Label6"};
  forms::TextBox Text5{*this, "Text5"};  // Volume
  forms::Label Label7{*this, "Label7"};
  forms::TextBox Text6{*this, "Text6"};  // Density
  forms::Label Label8{*this, "Label8"};
  forms::TextBox Text7{*this, "Text7"};  // Tonnes
  forms::Label Label9{*this, "Label9"};
  forms::TextBox Text8{*this, "Text8"};  // AUTOT
  forms::Label Label10{*this, "Label10"};
  forms::TextBox Text9{*this, "Text9"};  // CUTOT
  forms::Label Label11{*this, "Label11"};
  forms::TextBox Text10{*this, "Text10"};  // STOT
  forms::Label Label14{*this, "Label14"};
  forms::TextBox Text13{*this, "Text13"};  // FETOT
  forms::Label Label12{*this, "Label12"};
  forms::TextBox Text12{*this, "Text12"};  // NSR
  forms::Label Label15{*this, "Label15"};
  forms::TextBox Text11{*this, "Text11"};  // MType
  forms::Label Label16{*this, "Label16"};  // the mean MCODE
  forms::Label Label17{*this, "Label17"};
  forms::Frame Frame3{*this, "Frame3"};
  forms::Label Label13{*this, "Label13"};
  forms::CommandButton Command1{*this, "Command1"};  // File
  forms::CommandButton Command2{*this, "Command2"};  // Model
  forms::CommandButton Command5{*this, "Command5"};  // Get More Info
  forms::CommandButton Command4{*this, "Command4"};  // Save String
  forms::CommandButton Command6{*this, "Command6"};  // Report
  forms::CommandButton Command3{*this, "Command3"};  // Exit
  forms::Data Data1{*this, "Data1"};

  // The new ore block's Bench, Id and Project No from the new perimeter in the design window.
  void temp();

 protected:
  void Form_Load() override;

 private:
  void declare_box_rules();
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void Command3_Click();
  // Whether the block may be saved as the boxes stand: a Tonnes box above the tonnes of the cells
  // "Model" measured is asked about, and the block kept by the bench under the same Id is replaced
  // only on a Yes.
  bool tonnage_confirmed();
  // Whether the string picked for "Save String" is the one "Model" measured.
  bool same_block(const std::optional<OreBlockOutline>& picked) const;

  // What the last "Model" measured: the tonnes of the cells inside the block, and how many they are.
  double measured_tonnes_ = 0;
  std::size_t measured_cells_ = 0;
  // The outline the last "Model" measured: the boxes' figures are that string's.
  std::optional<OreBlockOutline> measured_outline_;
};
