#pragma once
// The NSR calculation of the site suite: the installation's macro template rewritten with the price
// factors and zone codes into nsr.mac, run by the package on bhabl (operation code 1) or on a copy of
// the model named in g_current_file (operation code 2, copied back afterwards), and the macro's error
// flags summarised in log_nsr.txt.
#include <string>
#include <vector>

inline constexpr const char* kNsrTemplate = "nsr_macro.mac";

// The lines of nsr.mac made from the template's lines: lines 2, 16, 17, 19, 20 and 22 to 26 replaced
// (a shorter template has fewer replacements). `work_file` is the file the macro reads and writes.
std::vector<std::string> nsr_macro_lines(const std::vector<std::string>& template_lines,
                                         const std::string& work_file, float cu_price, float au_price);

// Runs the calculation. g_step_done is -1 when it finished, 0 when it failed; a failure is logged
// (295) and, unless a chain runs, told in a short message.
void m_nsr_p075();

// "Calculate NSR Grade Model": asks for the model ("Block Model") and runs the calculation on it with
// operation code 2; a cancelled dialog runs nothing.
void calculate_nsr_of_chosen_model();
