#include "gradecontrol/frm_gc.h"

#include "base/channels.h"
#include "base/drives.h"
#include "gradecontrol/general_chain.h"
#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "shared/box_rules.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"
#include "shell/installation.h"

namespace {
const bool registered = forms::register_form<frm_gc>();
constexpr forms::Color kWhite = 0x00FFFFFF;
constexpr forms::Color kBannerBlue = 0x00800000;  // red 0, green 0, blue 128

void place(forms::Control& control, forms::Frame& frame, forms::Rect at, const char* caption) {
  control.set_container(frame);
  control.set_geometry(at);
  if (auto* label = dynamic_cast<forms::Label*>(&control)) label->set_caption(caption);
  if (auto* box = dynamic_cast<forms::CheckBox*>(&control)) box->set_caption(caption);
  if (auto* button = dynamic_cast<forms::CommandButton*>(&control)) button->set_caption(caption);
}
}  // namespace

frm_gc::frm_gc() : Form(form_name) {
  set_caption("Grade Control System");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  set_back_color(kWhite);
  move(0, 0, 10890, 9690);

  Label2.set_caption("Grade Control System");
  Label2.set_geometry({0, 0, 10890, 960});
  Label2.set_back_color(kBannerBlue);
  Label2.set_fore_color(kWhite);
  Label2.set_font({.size = 18, .bold = true});

  Check16.set_caption("Turn prompts off");
  Check16.set_geometry({120, 1200, 2400, 255});
  Check16.set_value(forms::vbChecked);
  Check15.set_caption("Rotated space");
  Check15.set_geometry({2640, 1200, 2400, 255});
  design_data_compilation();
  design_geostatistics();
  Frame5.set_caption("Reconciliation");
  Frame5.set_geometry({5520, 7080, 5175, 1095});
  Command15.set_caption("Exit");
  Command15.set_geometry({9480, 8880, 1215, 375});
  Command11.set_caption("Evaluate Mining Blocks");
  Command11.set_geometry({5640, 7320, 2400, 375});
  Command11.set_visible(false);
  Command3.set_caption("Plots");
  Command3.set_geometry({5640, 7740, 2400, 375});
  Command3.set_visible(false);
  Frame6.set_caption("PLOTS");
  Frame6.set_geometry({120, 7560, 5175, 1215});
  Frame6.set_visible(false);
  place(Command19, Frame6, {120, 300, 4935, 375}, "Mining ore block plots (Blok no) D");
  place(Command20, Frame6, {120, 720, 4935, 375}, "Mining ore block plots (values) D");

  Check16.on(forms::Event::Click,
             [this] { g_prompts_off = Check16.value() == forms::vbChecked ? kTrue : kFalse; });
  // The space is the person's choice in "Rotated space" alone: ticking a step (1) Rotate Data, 8) Rotate
  // Back data) leaves it as chosen, and a chain that cannot run in it says so before running anything.
  Command14.on(forms::Event::Click, [] { create_bha_from_database_export(); });
  Command17.on(forms::Event::Click, [this] { create_composite_file(*this); });
  Command4.on(forms::Event::Click, [this] { set_constant_z(*this); });
  Command2.on(forms::Event::Click, [] { regularise_composites(); });
  Command22.on(forms::Event::Click, [this] { run_statistical_analysis(*this); });
  Command5.on(forms::Event::Click, [this] { run_general_chain(*this); });
  Command15.on(forms::Event::Click, [] { exit_grade_control(); });
  forms::close_box_as(Command15);
  Command11.on(forms::Event::Click, [] { open_mining_block_evaluation(false); });
  Command3.on(forms::Event::Click, [] { open_mining_block_evaluation(true); });
  Command19.on(forms::Event::Click, [] { plot_mining_blocks("dom_eval_per", "mblkid_dom.epr"); });
  Command20.on(forms::Event::Click, [] { plot_mining_blocks("dom_eval_perval", "mblkval_dom.epr"); });
}

void frm_gc::design_data_compilation() {
  Frame1.set_caption("Data Compilation");
  Frame1.set_geometry({120, 1560, 5175, 2295});
  place(Command14, Frame1, {120, 240, 2400, 375}, "Boreholes Create BHA");
  place(Check17, Frame1, {2640, 300, 2400, 255}, "Update BHA file");
  place(Command17, Frame1, {120, 720, 2400, 375}, "Create Composite File");
  place(Check14, Frame1, {2640, 780, 2400, 255}, "Update Composite file");
  place(Command4, Frame1, {120, 1200, 2400, 375}, "Set Z = Constant");
  place(Text1, Frame1, {2640, 1230, 975, 285}, "");
  Text1.set_text("0.5");
  // The height every composite is set to, put into a command.
  forms::accepts(Text1, elevation_rule(), "Set Z = Constant");
  forms::checks_boxes(Command4, "Z was not set.");
  place(Label1, Frame1, {3720, 1260, 1335, 255}, "(2D data only)");

  Frame2.set_caption("Regularise Data");
  Frame2.set_geometry({120, 3960, 5175, 1455});
  place(Label4, Frame2, {120, 300, 900, 255}, "X Grid");
  place(Text4, Frame2, {1080, 270, 855, 285}, "");
  Text4.set_text("0");
  place(Label5, Frame2, {2040, 300, 900, 255}, "Y Grid");
  place(Text5, Frame2, {3000, 270, 855, 285}, "");
  Text5.set_text("0");
  place(Label7, Frame2, {120, 720, 3000, 255}, "( 0 - No regularision)");
  place(Command2, Frame2, {3960, 900, 1095, 375}, "Apply");

  Frame3.set_caption("Statistical Analysis");
  Frame3.set_geometry({120, 5520, 5175, 1935});
  int top = 300;
  for (auto [box, caption] :
       {std::pair{&Check3, "Decriptive Stats"}, std::pair{&Check4, "Histograms and probability plots"},
        std::pair{&Check5, "Trend Analysis"}, std::pair{&Check6, "Decluster Stats"}}) {
    place(*box, Frame3, {120, top, 3600, 255}, caption);
    top += 330;
  }
  place(Command22, Frame3, {3960, 1440, 1095, 375}, "Apply");
}

void frm_gc::design_geostatistics() {
  Frame4.set_caption("Geostatistical Options");
  Frame4.set_geometry({5520, 1560, 5175, 5415});
  int top = 300;
  for (auto [box, caption] :
       {std::pair{&Check1, "1) Rotate Data"}, std::pair{&Check2, "2) Create Start Models"},
        std::pair{&Check7, "3) Create Grade Start Model"}, std::pair{&Check8, "4) Update variograms"},
        std::pair{&Check9, "5) Krig Model"}, std::pair{&Check10, "6) Create geological Model"},
        std::pair{&Check11, "7) Combine Geo and Grade Models"}, std::pair{&Check12, "8) Rotate Back data"},
        std::pair{&Check13, "9) Combine Reefs"}}) {
    place(*box, Frame4, {240, top, 4200, 255}, caption);
    top += 450;
  }
  Check2.set_tool_tip_text("rt_reefstm");
  place(Command5, Frame4, {3960, 4920, 1095, 375}, "Apply");
}

void frm_gc::Form_Load() {
  move(g_next_left, g_next_top);
  g_prompts_off = kTrue;
  // The project location as the installation's defaults.txt holds it (drive, then directory).
  if (m_check_if_file_exist_f003(std::string(shell::kDefaultsPath))) {
    shell::OpenChannel defaults(shell::kDefaultsPath, base::OpenMode::Input);
    g_project_drive = base::input_item(defaults.number());
    g_project_dir = base::input_item(defaults.number());
  }
  if (!g_project_drive.empty()) base::ch_drive(g_project_drive);
  if (!g_project_dir.empty()) base::ch_dir(g_project_dir);
}
