#include "blockmodels/frm_sg.h"

#include "base/drives.h"
#include "shared/parameter_table_rules.h"
#include "shared/shared_state.h"

namespace {
const bool registered = forms::register_form<frm_sg>();
}  // namespace

frm_sg::frm_sg() : Form(form_name) {
  set_caption("Reef and Waste SG Values  for Kelbrun");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(0, 0, 7215, 4515);
  Frame1.set_geometry({120, 60, 6975, 3735});
  DBGrid1.set_container(Frame1);
  DBGrid1.set_geometry({120, 240, 6735, 3375});
  DBGrid1.set_data_source(Data1);
  // A value its field does not accept never reaches the project database.
  edits_parameter_rows(DBGrid1);
  Data1.set_connect("Access 2000;");
  Data1.set_visible(false);
  Command1.set_caption("Exit");
  Command1.set_geometry({5880, 3900, 1215, 375});
  Command1.on(forms::Event::Click, [this] { unload(); });
}

void frm_sg::Form_Load() {
  move(g_next_left, g_next_top);
  base::ch_dir(g_project_dir);
  const char* table = g_site_profile == 2 || g_site_profile == 5 ? "SG"
                      : g_site_profile == 6                      ? "Sg_qy"
                                                                 : nullptr;
  if (!table) return;
  Data1.set_database_name(g_project_dir + "\\OXV.mdb");
  Data1.set_record_source(table);
}
