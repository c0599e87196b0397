#pragma once
// "Kriging Neighbourhood Analysis": the workbench on which the geologist tries a search neighbourhood
// for one reef, domain, dip domain and estimation variable. The block-model origins form's loop fills
// the header (reef, domain, dip domain) and shows the form modally once per dip domain; the load
// shows the search parameters of the matching Spar row and the grade-model cell sizes. "Get From Comp
// File " measures the composite spacing, "Run Analysis" at the foot kriges the cells once with the
// boxes as they stand and fills the results panel, "Next" goes on to the next dip domain and "Exit"
// ends the whole analysis.
#include <string>

#include "platform/forms.h"

// What the user is told did not happen when a box of the run is refused.
inline constexpr const char* kKnaNotRun = "The analysis did not run.";

class kna : public forms::Form {
 public:
  static constexpr const char* form_name = "kna";
  kna();

  // Header.
  forms::Label Label47{*this, "Label47"};  // reef
  forms::Label Label49{*this, "Label49"};  // domain
  forms::Label Label51{*this, "Label51"};  // dip domain
  forms::Label Label53{*this, "Label53"};  // estimation variable

  // Current search parameters.
  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label17{*this, "Label17"};
  forms::Label Label18{*this, "Label18"};
  forms::Label Label19{*this, "Label19"};
  forms::Label Label23{*this, "Label23"};
  forms::Label Label24{*this, "Label24"};
  forms::Label Label25{*this, "Label25"};
  forms::Label Label29{*this, "Label29"};
  forms::Label Label30{*this, "Label30"};
  forms::Label Label31{*this, "Label31"};
  forms::Label Label102{*this, "Label102"};
  forms::Label Label103{*this, "Label103"};
  forms::Label Label104{*this, "Label104"};
  forms::Label Label100{*this, "Label100"};
  forms::Label Label101{*this, "Label101"};
  forms::OptionButton Option1{*this, "Option1"};  // "Use orthogonal plane"
  forms::OptionButton Option2{*this, "Option2"};  // "Use rotated plane"

  // Analysis 1: data grid.
  forms::Frame Frame2{*this, "Frame2"};
  forms::Label Label32{*this, "Label32"};
  forms::Label Label33{*this, "Label33"};
  forms::Label Label34{*this, "Label34"};
  forms::TextBox Text19{*this, "Text19"};  // vertical tolerance
  forms::TextBox Text20{*this, "Text20"};  // horizontal tolerance
  forms::TextBox Text22{*this, "Text22"};  // X min separation
  forms::TextBox Text21{*this, "Text21"};  // X max separation
  forms::TextBox Text23{*this, "Text23"};  // Y min separation
  forms::TextBox Text24{*this, "Text24"};  // Y max separation
  forms::CommandButton Command1{*this, "Command1"};
  forms::TextBox Text1{*this, "Text1"};
  forms::TextBox Text2{*this, "Text2"};
  forms::TextBox Text3{*this, "Text3"};
  forms::OptionButton Option3{*this, "Option3"};
  forms::OptionButton Option4{*this, "Option4"};

  // Analysis 2: block size.
  forms::Frame Frame3{*this, "Frame3"};
  forms::TextBox Text4{*this, "Text4"};
  forms::TextBox Text7{*this, "Text7"};
  forms::TextBox Text10{*this, "Text10"};
  forms::TextBox Text5{*this, "Text5"};
  forms::TextBox Text8{*this, "Text8"};
  forms::TextBox Text11{*this, "Text11"};
  forms::TextBox Text6{*this, "Text6"};
  forms::TextBox Text9{*this, "Text9"};
  forms::TextBox Text12{*this, "Text12"};
  forms::TextBox Text25{*this, "Text25"};  // discretisation X
  forms::TextBox Text26{*this, "Text26"};  // discretisation Y
  forms::TextBox Text27{*this, "Text27"};  // discretisation Z
  forms::Label Label38{*this, "Label38"};
  forms::Label Label39{*this, "Label39"};
  forms::Label Label40{*this, "Label40"};
  forms::TextBox Text13{*this, "Text13"};  // selected block size X
  forms::TextBox Text14{*this, "Text14"};
  forms::TextBox Text15{*this, "Text15"};
  forms::CommandButton Command2{*this, "Command2"};

  // Analysis 3: search distance.
  forms::Frame Frame4{*this, "Frame4"};
  forms::TextBox Text42{*this, "Text42"};
  forms::TextBox Text39{*this, "Text39"};
  forms::TextBox Text36{*this, "Text36"};
  forms::TextBox Text41{*this, "Text41"};
  forms::TextBox Text38{*this, "Text38"};
  forms::TextBox Text35{*this, "Text35"};
  forms::TextBox Text40{*this, "Text40"};
  forms::TextBox Text37{*this, "Text37"};
  forms::TextBox Text34{*this, "Text34"};
  forms::Label Label65{*this, "Label65"};
  forms::Label Label64{*this, "Label64"};
  forms::Label Label63{*this, "Label63"};
  forms::TextBox Text33{*this, "Text33"};  // selected distance X
  forms::TextBox Text32{*this, "Text32"};
  forms::TextBox Text31{*this, "Text31"};
  forms::CommandButton Command5{*this, "Command5"};

  // Analysis 4: minimum number of samples.
  forms::Frame Frame5{*this, "Frame5"};
  forms::TextBox Text28{*this, "Text28"};
  forms::TextBox Text29{*this, "Text29"};
  forms::TextBox Text30{*this, "Text30"};
  forms::Label Label83{*this, "Label83"};
  forms::TextBox Text49{*this, "Text49"};  // selected minimum number
  forms::CommandButton Command6{*this, "Command6"};

  // Analysis 5: maximum number of samples.
  forms::Frame Frame6{*this, "Frame6"};
  forms::TextBox Text52{*this, "Text52"};
  forms::TextBox Text53{*this, "Text53"};
  forms::TextBox Text54{*this, "Text54"};
  forms::Label Label95{*this, "Label95"};
  forms::TextBox Text61{*this, "Text61"};  // selected maximum number
  forms::CommandButton Command7{*this, "Command7"};

  // Results.
  forms::Frame Frame7{*this, "Frame7"};
  forms::OptionButton Option5{*this, "Option5"};  // "OK"
  forms::OptionButton Option6{*this, "Option6"};  // "SK"
  forms::Label Label124{*this, "Label124"};
  forms::Label Label125{*this, "Label125"};
  forms::Label Label126{*this, "Label126"};
  forms::Label Label78{*this, "Label78"};
  forms::Label Label79{*this, "Label79"};
  forms::Label Label80{*this, "Label80"};
  forms::Label Label122{*this, "Label122"};
  forms::Label Label123{*this, "Label123"};
  forms::Label Label105{*this, "Label105"};
  forms::Label Label106{*this, "Label106"};
  forms::Label Label107{*this, "Label107"};
  forms::Label Label108{*this, "Label108"};
  forms::Label Label109{*this, "Label109"};
  forms::Label Label110{*this, "Label110"};
  forms::Label Label111{*this, "Label111"};
  forms::Label Label112{*this, "Label112"};
  forms::Label Label131{*this, "Label131"};
  forms::Label Label132{*this, "Label132"};
  forms::Label Label133{*this, "Label133"};
  forms::Label Label113{*this, "Label113"};
  forms::Label Label114{*this, "Label114"};
  forms::Label Label115{*this, "Label115"};
  forms::Label Label116{*this, "Label116"};
  forms::Label Label117{*this, "Label117"};
  forms::Label Label118{*this, "Label118"};
  forms::Label Label119{*this, "Label119"};
  forms::Label Label120{*this, "Label120"};
  forms::Label Label121{*this, "Label121"};
  forms::Label Label127{*this, "Label127"};
  forms::Label Label128{*this, "Label128"};
  forms::Label Label129{*this, "Label129"};
  forms::Label Label130{*this, "Label130"};
  forms::Label Label134{*this, "Label134"};

  // Button row.
  forms::CheckBox Check1{*this, "Check1"};
  forms::TextBox Text16{*this, "Text16"};
  forms::CommandButton Command9{*this, "Command9"};
  forms::CommandButton Command3{*this, "Command3"};  // "Exit"
  forms::CommandButton Command8{*this, "Command8"};  // "Run Analysis"
  forms::CommandButton Command4{*this, "Command4"};  // "Next"

  // The fixed captions of the panels' rows and columns.
  forms::ControlArray<forms::Label> lblCaption{*this, "lblCaption"};

 protected:
  void Form_Load() override;

 private:
  void load_search_parameters();
  void load_block_size();
};
