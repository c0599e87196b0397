#include "estimation/frm_krig.h"

#include <array>

#include "base/drives.h"
#include "estimation/m_krig_p014.h"
#include "estimation/project_tables.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "shared/Frm_lm_ft.h"
#include "shared/box_rules.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/frm_reefs.h"
#include "shared/parameter_table_rules.h"
#include "shared/project_database_file.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

const bool registered = forms::register_form<frm_krig>();

// The captions of the composite-type options by index 1..12.
constexpr std::array<const char*, 12> kOptionCaptions{"CompDD",   "CompRC",   "CompAll", "CompDDl",
                                                      "CompDDc",  "CompDD1",  "CompRC1", "CompAll1",
                                                      "CompDDL1", "CompDDc1", "Compbh",  "Compbh1"};

}  // namespace

frm_krig::frm_krig() : Form(form_name) {
  set_caption("Kriging");
  set_style(kChildPanelStyle);
  move(0, 0, 9540, 7740);

  DBGrid1.set_geometry({60, 60, 9375, 3495});
  DBGrid1.set_data_source(Data1);
  // A value its field does not accept never reaches the project database.
  edits_parameter_rows(DBGrid1);
  // The search parameters are kept here: rows are added and deleted in the grid as well as edited.
  DBGrid1.set_allow_add_new(true);
  DBGrid1.set_allow_delete(true);
  Data1.set_caption("Spar");
  Data1.set_connect("Access 2000;");
  Data1.set_record_source("Spar");
  Data1.set_geometry({60, 3600, 2295, 375});
  Data2.set_caption("Ktop_cut");
  Data2.set_connect("Access 2000;");
  Data2.set_record_source("Ktop_cut");
  Data2.set_geometry({2460, 3600, 2295, 375});
  Data2.set_visible(false);

  design(Frame1, "Options", {60, 4080, 4575, 1095});
  design(Check4, "Append to existing Krig Model", {120, 300, 4335, 255}, &Frame1);
  design(Check3, "Prompt for Domains ", {120, 660, 4335, 255}, &Frame1);
  design(Check2, "Delete Current log", {180, 5280, 4335, 255});

  design(Frame2, "SELECT FILE TYPE ", {4740, 4080, 2775, 2415});
  for (int i = 1; i <= 12; ++i)
    design(Option.add(i), kOptionCaptions[static_cast<std::size_t>(i - 1)], composite_type_option_place(i),
           &Frame2);
  Option[8].set_value(true);

  design(Frame3, "Discretisation points", {7620, 4080, 1815, 1455});
  design(Label1, "Xpoints", {120, 300, 855, 255}, &Frame3);
  design(Label2, "Ypoints", {120, 660, 855, 255}, &Frame3);
  design(Label3, "Zpoints", {120, 1020, 855, 255}, &Frame3);
  Text1.set_container(Frame3);
  Text1.set_geometry({1020, 270, 615, 285});
  Text1.set_text("5");
  Text2.set_container(Frame3);
  Text2.set_geometry({1020, 630, 615, 285});
  Text2.set_text("5");
  Text3.set_container(Frame3);
  Text3.set_geometry({1020, 990, 615, 285});
  Text3.set_text("3");
  // The points go into the estimate's command as typed.
  forms::accepts(Text1, discretisation_rule(), "Xpoints");
  forms::accepts(Text2, discretisation_rule(), "Ypoints");
  forms::accepts(Text3, discretisation_rule(), "Zpoints");

  design(Check1, "Display Results in Datamine display view", {180, 5640, 4335, 255});
  design(Command2, "Apply", {5400, 6840, 1695, 495});
  design(Command1, "Exit", {7320, 6840, 1695, 495});
  forms::checks_boxes(Command2, kKrigNotStarted);

  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  forms::close_box_as(Command1);
}

void frm_krig::Form_Load() {
  move(g_next_left, g_next_top);
  bind_project_tables({{&Data1, "Spar"}, {&Data2, "Ktop_cut"}});
}

std::int16_t frm_krig::type_index() const {
  std::int16_t set = 0;
  Option.for_each([&](int i, const forms::OptionButton& o) {
    if (o.value()) set = static_cast<std::int16_t>(i);
  });
  return set;
}

// With no reef ticked nothing happens: the form stays as it is.
void frm_krig::Command2_Click() {
  if (!m_main_p074_any_reef_selected()) return;
  base::ch_dir(g_project_dir);
  m_krig_p014();
}

// The background window takes this form and the step's other forms with it.
void frm_krig::Command1_Click() {
  unload();
  unload_background_window();
  show_main_window();
}
