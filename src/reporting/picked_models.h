#pragma once
// What the user chose for a resource table: the models of the file picker frm_zbl_data (each entry
// "C:\proj\model1.dm" names the Datamine file model1 of the project directory) and the estimation
// variables of frm_sel_var.
#include <string>
#include <vector>

std::vector<std::string> picked_model_names();

// False, after telling the person, when no model is picked: a table of no model would end "Complete"
// with nothing in it. `table` names it ("The grade-tonnage table").
bool models_picked(const std::vector<std::string>& models, const std::string& table);

// The chosen estimation variables (frm_sel_var's List2), in list order.
std::vector<std::string> chosen_estimation_variables();

// Raises error 5 "<count> <what> chosen; at most <limit> can be tabled at once" when count > limit.
void refuse_more_than(std::size_t count, int limit, const std::string& what);
