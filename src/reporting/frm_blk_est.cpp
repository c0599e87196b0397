#include "reporting/frm_blk_est.h"

#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "reporting/default_sg.h"
#include "reporting/m_cal_res_aublk.h"
#include "shared/box_rules.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = forms::register_form<frm_blk_est>();

// The grade-tonnage table of proportion models, reached by its name.
constexpr const char* kGradeTonnageTable = "m_cal_res_gp_tp_p030";

}  // namespace

frm_blk_est::frm_blk_est() : Form(form_name) {
  set_caption("Resource Options");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(0, 0, 4800, 4500);
  Label1.set_caption("Default SG");
  Label1.set_geometry({120, 150, 2000, 255});
  Text1.set_text("2.71");
  Text1.set_geometry({2280, 120, 1200, 285});
  forms::accepts(Text1, sg_rule(), "Default SG");
  Label2.set_caption("Cut-Off parameter");
  Label2.set_geometry({120, 555, 2000, 255});
  Text2.set_text("AU");
  Text2.set_geometry({2280, 525, 1200, 285});
  forms::accepts(Text2, field_name_rule(), "Cut-Off parameter");
  Frame1.set_caption("Perimeter");
  Frame1.set_geometry({120, 960, 4500, 2055});
  const auto in_frame = [this](forms::Control& control, forms::Rect where) {
    control.set_container(Frame1);
    control.set_geometry(where);
  };
  in_frame(Option1, {120, 270, 4200, 255});
  Option1.set_caption("project perimeter");
  Option1.set_value(true);
  in_frame(Option2, {120, 630, 4200, 255});
  Option2.set_caption("Within wireframe (use start block model)");
  in_frame(Check1, {120, 1050, 4200, 255});
  Check1.set_caption("Inside perimeter");
  Check1.set_value(forms::vbChecked);
  in_frame(Check2, {120, 1410, 4200, 255});
  Check2.set_caption("Outside perimeter");
  Check3.set_caption("GTC in  Excell");
  Check3.set_geometry({120, 3150, 4200, 255});
  Command1.set_caption("Apply");
  forms::checks_boxes(Command1, "The resource table did not run.");
  Command1.set_geometry({480, 3600, 1455, 375});
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command2.set_caption("Exit");
  Command2.set_geometry({2640, 3600, 1455, 375});
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  forms::close_box_as(Command2);
}

void frm_blk_est::Form_Load() {
  // Only the grade-tonnage table puts its table into a workbook: for the kriged model's table the box
  // would be ticked for nothing.
  Check3.set_enabled(g_op_code == 1);
  if (g_op_code != 1) Check3.set_value(forms::vbUnchecked);
  if (const auto sg = read_default_sg()) Text1.set_text(*sg);
}

void frm_blk_est::Command1_Click() {
  // The SG typed is the project's: both tables, and the next run, offer it.
  save_default_sg(Text1.text());
  hide_background_window();
  if (g_op_code == 1) {
    shell::call_step(kGradeTonnageTable);
  } else {
    m_cal_res_aublk();
  }
  // A table that ends by closing the step's forms leaves nothing to come back to in the background
  // window: the main window is shown instead of an empty "Select Options".
  if (forms::Form* background = background_window(); background && background->loaded()) {
    background->show();
  } else {
    show_main_window();
  }
}

void frm_blk_est::Command2_Click() {
  unload_background_window();
  show_main_window();
}
