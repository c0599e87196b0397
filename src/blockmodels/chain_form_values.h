#pragma once
// The values the start models take from the grade-control chain forms: the suite form "vantor" of
// site profile 6 and "frm_flag" of the other profiles. A chain form is read only while it is loaded
// (its load has side effects); otherwise its design values are taken.
#include <array>
#include <string>
#include <vector>

#include "platform/forms.h"

// "Y" when the chain form has "Use Block Model Method" chosen, "n" when it has "Use Wireframes".
std::string chain_method_mark();
// The chain's "Base Level (m)" and "Top Level (m)" as typed.
std::string chain_base_level();
std::string chain_top_level();
// The short-term chain's "Base Level (m)" and "Top Level (m)" (vantor.Text12, vantor.Text13).
std::string short_term_base_level();
std::string short_term_top_level();
// The flag estimate's search distances X, Y and Z (Text8, Text9, Text10) and the ore-block tolerance
// (Text6) of the chain form, as typed.
std::array<std::string, 3> chain_search_distances();
std::string chain_tolerance();
// The suite form's start-model extension X, Y and Z (vantor.Text18, Text19, Text20), as typed.
std::array<std::string, 3> suite_extension_distances();
// The boxes of the loaded chain form the block-model method reads (levels, search distances, tolerance
// and, with `extension`, the suite's extension), for their rules to be checked; none when the form is
// not loaded (its design values are taken, which hold).
std::vector<forms::Control*> chain_boxes_read(bool extension);
