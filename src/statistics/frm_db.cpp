#include "statistics/frm_db.h"

#include <array>

#include "blockmodels/frm_prop.h"
#include "platform/dialogs.h"
#include "platform/forms/close_box.h"
#include "shared/Frm_dom_op3.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/frm_reefs.h"
#include "shared/frm_sel_var.h"
#include "shared/project_database_file.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = forms::register_form<frm_db>();

constexpr const char* kNothingSelected = "You have not selected any options to run or selected any reefs";

// The composite-type boxes: full-reef composites in the first frame, interval composites in the
// second, each box's index being its composite type.
struct TypeBox {
  int index;
  const char* caption;
};
constexpr std::array<TypeBox, 6> kFullReef{{{1, "COMPDD      [DD Full Reef Composite]"},
                                            {2, "COMPRC      [RC Full Reef Composite]"},
                                            {3, "COMPALL     [DD+RC Full Reef Composite]"},
                                            {4, "COMPDDL    [DD Full Reef Composite within RC Area]"},
                                            {5, "COMPDDC    [DD Full Reef Composite outside RC Area]"},
                                            {11, "COMPBL      [Blast Hole Full Reef Composite]"}}};
constexpr std::array<TypeBox, 6> kInterval{{{6, "COMPDD1      [DD 1m Interval Composite]"},
                                            {7, "COMPRC1      [RC 1m Interval Composite]"},
                                            {8, "COMPALL1     [DD+RC 1m Interval Composite]"},
                                            {9, "COMPDDL1    [DD 1m Interval Composite inside RC Area]"},
                                            {10, "COMPDDC1   [DD 1m Interval Composite outside RC Area]"},
                                            {12, "COMPBL1      [Blast Hole Interval Composite]"}}};

}  // namespace

frm_db::frm_db() : Form(form_name) {
  set_caption("Statistical Options");
  set_style(kChildPanelStyle);
  move(10, 0, 6495, 9570);

  design(Frame1, "Full Reef Composite", {120, 120, 6135, 2055});
  design(Frame2, "Specific Interval Composite", {120, 2235, 6135, 2055});
  const auto boxes = [this](const auto& table, forms::Frame& frame) {
    int top = 270;
    for (const TypeBox& box : table) {
      design(ch.add(box.index), box.caption, {120, top, 5895, 255}, &frame);
      top += 285;
    }
  };
  boxes(kFullReef, Frame1);
  boxes(kInterval, Frame2);

  design(Frame3, "Analysis", {120, 4350, 3015, 1815});
  design(Option3, "Descriptive Stats", {120, 270, 2775, 255}, &Frame3).set_value(true);
  design(Option4, "Histogram/Probability Plots", {120, 570, 2775, 255}, &Frame3);
  design(Option5, "Decluster Statistics", {120, 870, 2775, 255}, &Frame3);
  design(Option6, "Trend Surface Plots", {120, 1170, 2775, 255}, &Frame3);
  design(Option7, "Correlation", {120, 1470, 2775, 255}, &Frame3);

  design(Frame4, "Top Cut", {3240, 4350, 3015, 1215});
  design(Option8, "No top-cut", {120, 270, 2775, 255}, &Frame4).set_value(true);
  design(Option9, "Use variogram top-cut", {120, 570, 2775, 255}, &Frame4);
  design(Option10, "Use krig top-cut", {120, 870, 2775, 255}, &Frame4);

  design(Frame5, "Selection", {120, 6225, 3015, 915});
  design(Option1, "Project Perimeter", {120, 270, 2775, 255}, &Frame5).set_value(true);
  design(Option2, "Domains/Geo-Zones", {120, 570, 2775, 255}, &Frame5);

  design(Frame6, "Coordinates", {3240, 6225, 3015, 915});
  design(Option11, "Unrotated", {120, 270, 2775, 255}, &Frame6).set_value(true);
  design(Option12, "Rotated", {120, 570, 2775, 255}, &Frame6);

  design(Check17, "Show Results in Datamine Display Window", {120, 7260, 6135, 255});
  Data1.set_caption("Vgrampar_p");
  Data1.set_connect("Access 2000;");
  Data1.set_geometry({120, 7620, 3015, 345});
  Data1.set_visible(false);
  Data2.set_caption("Ktop_cut");
  Data2.set_connect("Access 2000;");
  Data2.set_geometry({3240, 7620, 3015, 345});
  Data2.set_visible(false);

  design(Command7, "Apply", {1200, 8100, 1695, 495});
  design(Command2, "Exit", {3600, 8100, 1695, 495});
  StatusBar1.set_geometry({0, 9000, 6495, 300});
  StatusBar1.add_panel({.text = "Project directory :", .width = 1800});
  StatusBar1.add_panel({.text = "", .width = 4600, .auto_size = true});

  Option11.on(forms::Event::Click, [this] { Option11_Click(); });
  Option12.on(forms::Event::Click, [this] { Option12_Click(); });
  Option2.on(forms::Event::Click, [this] { Option2_Click(); });
  Option5.on(forms::Event::Click, [this] { Option5_Click(); });
  Command7.on(forms::Event::Click, [this] { Command7_Click(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  forms::close_box_as(Command2);
}

void frm_db::Form_Load() {
  StatusBar1.set_panel_text(2, g_project_dir);
  move(10, top());
  if (g_rotated) Option12.set_value(true);
  const std::string database = project_database_file();
  if (!m_check_if_file_exist_f003(database)) {
    dialogs::msg_box(kProjectDatabaseMissing);
    return;
  }
  Data1.set_database_name(database);
  Data1.set_record_source("Vgrampar_p");
  Data2.set_database_name(database);
  Data2.set_record_source("Ktop_cut");
}

void frm_db::Option11_Click() {
  if (Option11.value()) g_rotated = kFalse;
}

void frm_db::Option12_Click() {
  if (Option12.value()) g_rotated = kTrue;
}

void frm_db::Option2_Click() {
  if (g_domain_type != 3) return;
  g_next_left = 8000;
  g_next_top = 6000;
  forms::instance<Frm_dom_op3>().show();
}

void frm_db::Option5_Click() {
  show_origins_panel();
}

void frm_db::show_origins_panel() {
  g_next_left = 17000;
  g_next_top = 0;
  auto& prop = forms::instance<FRM_PROP>();
  prop.Command15.set_enabled(false);
  prop.Command4.set_enabled(false);
  prop.show();
}

void frm_db::Command7_Click() {
  bool type_ticked = false;
  for (int i = 1; i <= 12; ++i) type_ticked = type_ticked || ch[i].value() != forms::vbUnchecked;
  if (!m_main_p074_any_reef_selected() || !type_ticked) {
    dialogs::msg_box(kNothingSelected);
    return;
  }
  shell::call_step("m_frm_db_p");
}

void frm_db::Command2_Click() {
  if (forms::Form* variables = forms::find_form(frm_sel_var::form_name)) variables->unload();
  unload_background_window();
  if (g_site_profile == 6) {
    // The site suite's main form, once the suite is part of the build.
    if (forms::Form* background = background_window()) background->show();
    if (shell::step_registered("vantor")) {
      shell::show_step_form("vantor");
      return;
    }
  }
  // Site profile 4 has no window of its own to return to: the main window, as for the others.
  show_main_window();
}

std::string chosen_analysis(frm_db& form) {
  if (form.Option3.value()) return "m_descriptivestats_p006";
  if (form.Option4.value()) return "m_histogramplots_p007";
  if (form.Option5.value()) return "m_decluster_p005";
  if (form.Option6.value()) return "m_trend_surface_p008";
  if (form.Option7.value()) return "m_correlation_p004";
  return {};
}
