#include "reporting/picked_models.h"

#include "base/errors.h"
#include "platform/dialogs.h"
#include "shared/frm_sel_var.h"
#include "shared/frm_zbl_data.h"

std::vector<std::string> picked_model_names() {
  const auto& list = forms::instance<frm_zbl_data>().List1;
  std::vector<std::string> names;
  for (int i = 0; i < list.list_count(); ++i) {
    const std::string entry = list.list(i);
    const auto slash = entry.find_last_of('\\');
    const std::string file = slash == std::string::npos ? entry : entry.substr(slash + 1);
    // The text after the last backslash without its last three characters (".dm").
    names.push_back(file.size() >= 3 ? file.substr(0, file.size() - 3) : std::string());
  }
  return names;
}

bool models_picked(const std::vector<std::string>& models, const std::string& table) {
  if (!models.empty()) return true;
  dialogs::msg_box(table +
                       " was not made: no model is picked. Add the models to the list of the file picker "
                       "that \"Calculate Resource (GP's and TP's)\" or \"Calculate Resource (Krig Model)\" "
                       "(Resource Reporting) shows.",
                   dialogs::vbExclamation);
  return false;
}

std::vector<std::string> chosen_estimation_variables() {
  const auto& list = forms::instance<frm_sel_var>().List2;
  std::vector<std::string> items;
  for (int i = 0; i < list.list_count(); ++i) items.push_back(list.list(i));
  return items;
}

void refuse_more_than(std::size_t count, int limit, const std::string& what) {
  if (count > static_cast<std::size_t>(limit))
    base::raise_error(base::err::kInvalidProcedureCall, std::to_string(count) + " " + what +
                                                            " chosen; at most " + std::to_string(limit) +
                                                            " can be tabled at once");
}
