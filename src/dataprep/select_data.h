#pragma once
// The selections of "Select Data": sample files cut to the project perimeter, a fault-block solid or
// a surface, and model cells cut to a perimeter. The entry goes to log_import.txt.
#include <optional>
#include <string>

// Runs the selections of the ticked groups of frm_select, in the form's order, and tells how each
// sample file it cut changed. g_step_done is -1 when every selection asked for was made, 0 otherwise.
void m_select_data_p002();

// The model-cell output name as the package takes it: the answer without a ".txt" ending; nothing
// when what is left is empty or holds more than letters, digits and underscores.
std::optional<std::string> model_output_name(const std::string& answer);
