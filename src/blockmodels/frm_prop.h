#pragma once
// The block-model origins form "Select Block Model Origins": the prototype definitions of the
// project's block models (origin, cell size and number of cells of the start, geological, grade and
// global-mean models, unrotated and rotated) and the options of the model-building steps. Many steps
// read its controls directly while they run; the definitions persist in prop_orig_defaults.txt.
//
// Text1 box index = 20*t + 10*r + k: tab t (0 Start, 1 Geo, 2 Grade, 3 Global Mean), frame r
// (0 unrotated, 1 rotated), field k (1..9: X, Y, Z origin, X, Y, Z cell size, cells in X, Y, Z).
#include <cstdint>

#include "platform/forms.h"

class FRM_PROP : public forms::Form {
 public:
  static constexpr const char* form_name = "FRM_PROP";
  // The site's origin that every block's X and Y origin boxes start with (the bench-design grid's
  // default origin too).
  static constexpr const char* kDesignXOrigin = "-46000";
  static constexpr const char* kDesignYOrigin = "-2907000";
  FRM_PROP();

  forms::TabControl SSTab1{*this, "SSTab1"};
  forms::ControlArray<forms::Label> lblFrame{*this, "lblFrame"};
  forms::ControlArray<forms::Label> lblField{*this, "lblField"};
  forms::ControlArray<forms::TextBox> Text1{*this, "Text1"};
  forms::Frame Frame1{*this, "Frame1"};
  forms::OptionButton Option4{*this, "Option4"};
  forms::OptionButton Option3{*this, "Option3"};
  forms::Frame Frame2{*this, "Frame2"};
  forms::OptionButton Option5{*this, "Option5"};
  forms::OptionButton Option6{*this, "Option6"};
  forms::Frame Frame3{*this, "Frame3"};
  forms::OptionButton Option1{*this, "Option1"};
  forms::OptionButton Option2{*this, "Option2"};
  forms::CheckBox Check1{*this, "Check1"};
  forms::CheckBox Check2{*this, "Check2"};
  forms::CheckBox Check3{*this, "Check3"};
  forms::CheckBox Check4{*this, "Check4"};
  forms::Data Data1{*this, "Data1"};
  forms::CommandButton Command1{*this, "Command1"};
  forms::CommandButton Command2{*this, "Command2"};
  forms::CommandButton Command15{*this, "Command15"};
  forms::CommandButton Command4{*this, "Command4"};
  forms::StatusBar StatusBar1{*this, "StatusBar1"};

  // The first box of each prototype block, in the order of the settings file's lines.
  static constexpr int kBlockBases[8] = {1, 11, 21, 31, 41, 51, 61, 71};

  // Writes the boxes into prop_orig_defaults.txt of the project directory (Save Settings, Exit, and
  // the Exit of the general grade-control form). Raises on a failed write.
  void write_settings();
  // False when the file held settings that this load could not read: then only an explicit
  // "Save Settings" may replace it, never an Exit.
  bool settings_loaded() const { return settings_loaded_; }

 protected:
  void Form_Load() override;

 private:
  void load_settings();
  void Command1_Click();
  void Command2_Click();
  void Command4_Click();

  bool settings_loaded_ = true;
};
