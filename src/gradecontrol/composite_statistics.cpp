#include "gradecontrol/composite_statistics.h"

#include "shared/named_controls.h"
#include "shell/step_registry.h"

forms::Form& statistics_form_for_composites() {
  forms::Form& db = shell::registered_form("frm_db");
  db.show();
  db.hide();
  control_of<forms::CheckBox>(db, "ch", 8).set_value(forms::vbChecked);
  control_of<forms::OptionButton>(db, "Option2").set_value(true);   // "Domains/Geo-Zones"
  control_of<forms::OptionButton>(db, "Option10").set_value(true);  // "Use krig top-cut"
  return db;
}
