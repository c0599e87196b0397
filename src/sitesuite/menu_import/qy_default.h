#pragma once
// "Default": the suite's default-settings form. It keeps one folder path in qy_default.txt of the
// installation directory; nothing else reads that file.
#include "platform/forms.h"

class qy_default : public forms::Form {
 public:
  static constexpr const char* form_name = "qy_default";
  qy_default();

  forms::Frame Frame1{*this, "Frame1"};
  forms::Label Label3{*this, "Label3"};  // "Oxv Parameters"
  forms::TextBox Text2{*this, "Text2"};
  forms::CommandButton Command3{*this, "Command3"};  // "..."
  forms::CommandButton Command1{*this, "Command1"};  // "Save"
  forms::CommandButton Command4{*this, "Command4"};  // "Exit"
  forms::Label Label1{*this, "Label1"};

 private:
  void Form_Load() override;
  void save();
};

// The installation file the form keeps: one line, the folder.
inline constexpr const char* kQyDefaultPath = "C:\\Program Files\\OXV\\qy_default.txt";
