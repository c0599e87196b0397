#include "dataprep/frm_comp.h"

#include <initializer_list>

#include "dataprep/compositing.h"
#include "dataprep/form_layout.h"
#include "dataprep/frm_compspec.h"
#include "dataprep/step_log.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "shared/box_rules.h"
#include "shared/code_tables.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

const bool registered = forms::register_form<frm_comp>();

bool any_ticked(std::initializer_list<const forms::CheckBox*> boxes) {
  for (const forms::CheckBox* box : boxes)
    if (ticked(*box)) return true;
  return false;
}

// At least one group of choices names something to do.
bool option_group_complete(const frm_comp& f) {
  return (ticked(f.Check3) && any_ticked({&f.Check7, &f.Check8, &f.Check17, &f.Check10})) ||
         (ticked(f.Check2) && any_ticked({&f.Check5, &f.Check6, &f.Check18, &f.Check9})) ||
         (ticked(f.Check15) && any_ticked({&f.Check13, &f.Check14})) ||
         (ticked(f.Check4) && any_ticked({&f.Check11, &f.Check12}));
}

// The overlap split needs every ticked reef's perimeter: a message per reef without one, and the
// overlap boxes unticked. All 39 reef boxes are looked at, so that no ticked reef is passed over.
bool overlap_perimeters_present(frm_comp& f) {
  auto& reefs = forms::instance<frm_reefs>();
  bool any_reef = false;
  bool present = true;
  for (int i = 1; i <= kReefCount; ++i) {
    if (!ticked(reefs.rcb[i])) continue;
    any_reef = true;
    g_current_reef = m_get_reef_f024(static_cast<std::int16_t>(i));
    if (m_check_if_file_exist_f003(g_project_dir + "\\" + g_current_reef + "_ddrc_per.dm")) continue;
    dialogs::msg_box(missing_overlap_perimeter_message(g_current_reef), dialogs::vbCritical);
    f.Check4.set_value(forms::vbUnchecked);
    f.Check15.set_value(forms::vbUnchecked);
    present = false;
  }
  if (!any_reef) {
    dialogs::msg_box("No reefs selected", dialogs::vbCritical);
    return false;
  }
  return present;
}

// The interval parameters sit on their own form, which has no button: they are checked with the run.
bool interval_parameters_hold(const frm_comp& f) {
  return !ticked(f.Check3) ||
         forms::boxes_hold(forms::instance<frm_compspec>(), "The compositing did not run.");
}

}  // namespace

std::string missing_overlap_perimeter_message(const std::string& reef) {
  return "The preimeter" + reef +
         "_ddrc_per.dm does not exists, Create a perimeter around the grdae control data for specific reef. "
         "Options to select data inside or outside the grade control areas will not be executed.";
}

frm_comp::frm_comp() : Form(form_name) {
  set_caption("Composite BH Data");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(10, 0, 8115, 8160);

  Frame1.set_caption("Full Reef");
  stack_in_frame(Frame1, {120, 120, 3735, 3015},
                 {{Check2, "Composite Over Full Reef Width"},
                  {Check5, "DD (compdd)"},
                  {Check6, "RC (comprc)"},
                  {Check18, "BL(compbl)"},
                  {Check9, "Combine (COMPALL)"},
                  {Check16, "Decluster Original and Deflections"},
                  {Option1, "3D"},
                  {Option2, "2D"}},
                 300);
  Check16.set_tool_tip_text("Use only if BHID is organised as original and deflections (See manual)");
  Label1.set_container(Frame1);
  Label1.set_caption("Base Elevation");
  Label1.set_geometry({120, 2640, 1335, 255});
  Text1.set_container(Frame1);
  Text1.set_geometry({1560, 2610, 1095, 285});
  Text1.set_text("0");
  Text1.set_enabled(false);
  // The 2D composites are set to this height in a command. The box is
  // read, and so checked, only with "2D".
  forms::accepts(Text1, elevation_rule(), "Base Elevation");
  Option1.set_value(true);

  Frame2.set_caption("Specific Interval");
  // The right column is wide enough for the output file names in its captions.
  stack_in_frame(Frame2, {3960, 120, 4035, 1815},
                 {{Check3, "Composite Over a Specific Interval"},
                  {Check7, "DD (compdd1)"},
                  {Check8, "RC (comprc1)"},
                  {Check17, "BL (compbl1)"},
                  {Check10, "Combine(COMPALL1)"}},
                 300);
  Frame3.set_caption("RC Overlap");
  stack_in_frame(Frame3, {3960, 2040, 4035, 1155},
                 {{Check4, "Select Composited Data in RC Overlap"},
                  {Check11, "Full Composite (COMPDD - output file COMPDDC)"},
                  {Check12, "Interval (COMPDD1 - output file COMPDDC1)"}},
                 300);
  Frame4.set_caption("Outside RC Overlap");
  stack_in_frame(Frame4, {3960, 3240, 4035, 1155},
                 {{Check15, "Select Composited Data Outside RC Overlap"},
                  {Check13, "Full Composite (COMPDD - output file COMPDDL)"},
                  {Check14, "Interval (COMPDD1 - output file COMPDDL1)"}},
                 300);
  Frame5.set_caption("Thickness");
  stack_in_frame(Frame5, {120, 3240, 3735, 1815},
                 {{Option3, "Use CBA"},
                  {Option4, "Use App Dip"},
                  {Option5, "Regional Dip and Direction"},
                  {Option6, "Wireframe and Dip Model"},
                  {Option7, "VT=CW=SLEN=LENGTH"}},
                 300);
  Option7.set_value(true);

  Check1.set_caption("Display Results in Datamine Display Window");
  Check1.set_geometry({120, 5280, 5000, 255});
  Command2.set_caption("Apply");
  Command2.set_geometry({1320, 5760, 1095, 375});
  Command1.set_caption("Exit");
  Command1.set_geometry({120, 5760, 1095, 375});
  StatusBar1.set_geometry({0, 7785, 8115, 375});
  StatusBar1.add_panel({.text = "Project Diretory :", .width = 1800});
  forms::Panel directory_panel;
  directory_panel.auto_size = true;
  StatusBar1.add_panel(directory_panel);

  Check3.on(forms::Event::Click, [this] { Check3_Click(); });
  Check4.on(forms::Event::Click, [this] { overlap_box_Click(); });
  Check15.on(forms::Event::Click, [this] { overlap_box_Click(); });
  Option1.on(forms::Event::Click, [this] { Text1.set_enabled(false); });
  Option2.on(forms::Event::Click, [this] {
    if (Option2.value()) Text1.set_enabled(true);
  });
  forms::checks_boxes(Command2, "The compositing did not run.");
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  forms::close_box_as(Command1);
}

void frm_comp::Form_Load() {
  move(10, 0);
  StatusBar1.set_panel_text(2, g_project_dir);
}

void frm_comp::Check3_Click() {
  auto& spec = forms::instance<frm_compspec>();
  if (ticked(Check3)) {
    g_next_left = 8000;
    g_next_top = 0;
    spec.show();
  } else if (spec.loaded()) {
    spec.hide();
  }
}

void frm_comp::overlap_box_Click() {
  g_next_left = 10000;
  forms::instance<frm_reefs>().show();
}

void frm_comp::Command2_Click() {
  bool refused = false;
  if (ticked(Check4) || ticked(Check15)) refused = !overlap_perimeters_present(*this);
  if (refused) return;
  if (!option_group_complete(*this)) {
    dialogs::msg_box("No options selected. Please select at least 1 option", dialogs::vbCritical);
    return;
  }
  if (!interval_parameters_hold(*this)) return;
  hide_background_window();
  m_compdh_p001();
  show_main_window();
}

void frm_comp::Command1_Click() {
  unload();
  unload_background_window();
  // Every site profile gets the main window back, so that no profile is left without a window.
  show_main_window();
}
