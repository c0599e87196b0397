#pragma once
// The names a form designer gives a new form, control or tab before anyone names it ("Form1",
// "Text4", "Label38", "Tab 3", "Title"): never a text a person should read in a box, a caption or a
// title, nor an answer offered in an input box.
#include <string>

namespace forms {

bool designer_default_name(const std::string& text);

}  // namespace forms
