#include "shared/replaced_models.h"

#include "base/drives.h"
#include "platform/dialogs.h"
#include "shared/shared_state.h"
#include "shared/step_outputs.h"

bool may_replace_model(std::string_view step, const std::string& model) {
  const std::string file = model + ".dm";
  if (!base::file_exists(g_project_dir + "\\" + file)) return true;
  const auto maker = maker_of(file);
  if (!maker || *maker == step) return true;
  return dialogs::msg_box(file + " is there already: " + *maker + " made it. Replace it with the model of " +
                              std::string(step) + "?",
                          dialogs::vbYesNo | dialogs::vbQuestion | dialogs::vbDefaultButton2) ==
         dialogs::vbYes;
}
