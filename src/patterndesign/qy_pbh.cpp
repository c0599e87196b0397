#include "patterndesign/qy_pbh.h"

#include <string>

#include "base/text_rules.h"
#include "patterndesign/bench_display.h"
#include "patterndesign/hole_creation_steps.h"
#include "patterndesign/hole_draping.h"
#include "patterndesign/hole_marking_steps.h"
#include "patterndesign/hole_numbering_steps.h"
#include "patterndesign/hole_saving.h"
#include "patterndesign/pattern_editing_steps.h"
#include "patterndesign/pattern_grid_steps.h"
#include "patterndesign/single_pass_design.h"
#include "patterndesign/suite_return.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/Frm_dom_op3.h"
#include "shared/box_rules.h"
#include "shared/form_design.h"
#include "shared/shared_state.h"
#include "shell/installation.h"

namespace {

const bool registered = forms::register_form<qy_pbh>();

constexpr const char* kHelpText =
    "The process is as follow:\r\n"
    "\x95 Select bench\r\n"
    "\x95 Perimeters will be displayed for specific bench\r\n"
    "\x95 Select project perimeter for creation of blast holes\r\n"
    "\x95 Design initial grid (points)\r\n"
    "\x95 Make changes to grid\r\n"
    "\x95 Create blast holes\r\n"
    "\x95 Do final editing\r\n"
    "\x95 Set blast hole number sequence options\r\n"
    "\x95 Update and finalise blast holes\r\n"
    "\x95 Save blast holes";

// The illustrations are bitmaps of the installation folder (drawn by data/install/make_pattern_pictures.py).
std::string illustration(const char* file) {
  return std::string(shell::kInstallDir) + "\\" + file;
}

}  // namespace

qy_pbh::qy_pbh() : Form(form_name) {
  set_caption(kCaption);
  set_back_color(forms::kWhite);
  move(0, 0, 9480, 9300);
  SSTab1.set_geometry({120, 120, 9135, 6255});
  for (const char* tab : {"General", "GRID", "Grid Tools", "Create Blast Holes", "Blast Hole Sequence",
                          "Blast Hole Tools", "Help"})
    SSTab1.add_tab(tab);
  auto box = [this](forms::TextBox& text, int tab, forms::Rect place, const char* value) {
    text.set_container(SSTab1, tab);
    text.set_geometry(place);
    text.set_text(value);
  };
  auto on_tab = [this](auto& control, int tab, const char* caption, forms::Rect place) -> auto& {
    design(control, caption, place).set_container(SSTab1, tab);
    return control;
  };
  auto picture_on_tab = [this](forms::PictureBox& picture, int tab, forms::Rect place, const char* file) {
    picture.set_container(SSTab1, tab);
    picture.set_geometry(place);
    picture.set_picture(illustration(file));
  };

  // General
  on_tab(Label1, 0, "Bench Level (Base of Bench)", {240, 600, 2895, 255});
  box(Text1, 0, {3240, 560, 1095, 315}, "3960");
  design_up_down(UpDown1, Text1, {.min = 2500, .max = 3970, .step = 10});
  on_tab(Label5, 0, "All options applly for specific bench and selected perimeter", {240, 1080, 6495, 255});
  on_tab(Frame5, 0, "", {240, 1440, 4215, 855});
  design(Option2, "Show all project perimeters", {120, 240, 3855, 255}, &Frame5).set_value(true);
  design(Option9, "Show only planned perimeters", {120, 540, 3855, 255}, &Frame5);
  on_tab(Check1, 0, "Show all blast holes for bench", {240, 2460, 4215, 255});
  on_tab(Check2, 0, "Clear Design Window", {240, 2820, 4215, 255}).set_value(forms::vbChecked);
  on_tab(Command6, 0, "Apply", {240, 3300, 1815, 495});
  on_tab(Command21, 0, "Show project No", {2280, 3300, 1815, 495});

  // GRID
  on_tab(Label2, 1, "Spacing in X direction", {240, 600, 2295, 255});
  box(Text2, 1, {2640, 560, 855, 315}, "6.1");
  on_tab(Label3, 1, "Spacing in Y direction", {240, 1000, 2295, 255});
  box(Text3, 1, {2640, 960, 855, 315}, "5.3");
  on_tab(Label11, 1, "Rotate Grid (degrees)", {240, 1400, 2295, 255});
  box(Text9, 1, {2640, 1360, 855, 315}, "0");
  design_up_down(UpDown5, Text9, {.min = -90, .max = 90});
  on_tab(Label6, 1, "Make sure a perimeter is selected", {240, 1800, 3255, 255}).set_fore_color(0x000000FF);
  on_tab(Frame3, 1, "Grid Type", {3840, 480, 2775, 855});
  design(Option3, "Square/Retangle", {120, 240, 2535, 255}, &Frame3);
  design(Option4, "Triangle", {120, 540, 2535, 255}, &Frame3).set_value(true);
  on_tab(Frame6, 1, "", {3840, 1440, 2775, 855});
  design(Option5, "Default Project Origin", {120, 240, 2535, 255}, &Frame6).set_value(true);
  design(Option6, "Use origin from Table", {120, 540, 2535, 255}, &Frame6);
  on_tab(Command2, 1, "Apply", {240, 2400, 1815, 495});
  picture_on_tab(Picture7, 1, {3840, 2460, 1335, 1695}, "pbh_grid_square.bmp");
  design(Label7, "Square", {60, 1215, 1215, 225}, &Picture7).set_alignment(forms::Alignment::Center);
  design(Label8, "", {60, 1440, 1215, 225}, &Picture7).set_alignment(forms::Alignment::Center);
  picture_on_tab(Picture6, 1, {5280, 2460, 1335, 1695}, "pbh_grid_triangle.bmp");
  design(Label12, "Triangle", {60, 1215, 1215, 225}, &Picture6).set_alignment(forms::Alignment::Center);

  // Grid Tools
  on_tab(Command9, 2, "Rotate Grid", {240, 600, 2295, 375});
  box(Text4, 2, {2640, 600, 735, 315}, "10");
  design_up_down(UpDown2, Text4, {.min = 1, .max = 90});
  on_tab(Command10, 2, "Shrik String", {240, 1080, 2295, 375});
  box(Text5, 2, {2640, 1080, 735, 315}, "2");
  design_up_down(UpDown3, Text5, {.min = 1, .max = 500});
  on_tab(Command11, 2, "Expand String", {240, 1560, 2295, 375});
  box(Text6, 2, {2640, 1560, 735, 315}, "2");
  design_up_down(UpDown4, Text6, {.min = 0, .max = 500});
  on_tab(Command12, 2, "Select points inside string", {240, 2040, 3135, 375});
  on_tab(Command13, 2, "Select points outside string", {240, 2520, 3135, 375});
  on_tab(Command14, 2, "convert string to points", {240, 3000, 3135, 375});
  on_tab(Command4, 2, "Save Current Layout", {3720, 600, 2775, 375});
  on_tab(Command7, 2, "Load previous saved Layout", {3720, 1080, 2775, 375});
  on_tab(Command8, 2, "Erase all points", {3720, 1560, 2775, 375});
  on_tab(Label15, 2, "Colour", {3720, 2080, 855, 255});
  box(Text11, 2, {4680, 2040, 615, 315}, "3");
  box(Text12, 2, {4680, 2520, 615, 315}, "0");
  // The colour boxes' arrows step neither box: the colours are typed.
  design_up_down(UpDown7, Text11, {.min = 0, .max = 10}, false);
  design_up_down(UpDown8, Text12, {.min = 0, .max = 10}, false);
  on_tab(Label13, 2, " ", {5565, 2080, 150, 255});
  on_tab(Command22, 2, "Change colour points", {5760, 2040, 2535, 375});
  on_tab(Command23, 2, "Filter points on colour", {5760, 2520, 2535, 375});
  on_tab(Command24, 2, "Show all points", {5760, 3000, 2535, 375});

  // Create Blast Holes
  on_tab(Label10, 3, "Minimum Drill Length(m)", {240, 600, 2295, 255});
  box(Text8, 3, {2640, 560, 855, 315}, "3");
  on_tab(Label9, 3, "Subdrill Length(m)", {240, 1000, 2295, 255});
  box(Text7, 3, {2640, 960, 855, 315}, "1.3");
  on_tab(Frame2, 3, "Create Between", {240, 1440, 6255, 1215});
  design(Option1, "Between bench levels using topo where less than bench hight", {120, 240, 5895, 255},
         &Frame2)
      .set_value(true);
  design(Option7, "Between topo surface and bench level", {120, 540, 5895, 255}, &Frame2);
  design(Option8, "Between two surfaces", {120, 840, 5895, 255}, &Frame2);
  on_tab(Command15, 3, "Apply", {240, 2880, 1815, 495});
  on_tab(Command28, 3, "Save current layout", {2280, 2880, 2175, 495});
  on_tab(Command29, 3, "Load previous saved", {4680, 2880, 2175, 495});
  int left = 240;
  for (auto [picture, file] : {std::pair{&Picture1, "pbh_between_bench_top.bmp"},
                               {&Picture2, "pbh_between_low_topo.bmp"},
                               {&Picture3, "pbh_topo_to_bench.bmp"},
                               {&Picture4, "pbh_two_surfaces.bmp"}}) {
    picture_on_tab(*picture, 3, {left, 3600, 1455, 1335}, file);
    left += 1575;
  }

  // Blast Hole Sequence
  on_tab(Frame1, 4, "", {240, 480, 4455, 2895});
  design(Label4, "Direction from start position", {120, 240, 2775, 255}, &Frame1);
  Text10.set_container(Frame1);
  Text10.set_geometry({3000, 200, 735, 315});
  Text10.set_text("0");
  design_up_down(UpDown6, Text10, {.min = 0, .max = 359});
  Picture5.set_container(Frame1);
  Picture5.set_geometry({120, 600, 4215, 1560});
  Picture5.set_picture(illustration("pbh_numbering.bmp"));
  design(Command26, "Show rotated grid", {120, 2280, 2055, 375}, &Frame1);
  design(Command27, "Show original grid", {2280, 2280, 2055, 375}, &Frame1);
  on_tab(Command16, 4, "Set start position", {4920, 480, 2295, 495}).set_back_color(kNoStart);
  on_tab(Command20, 4, "Cancel start position", {4920, 1080, 2295, 495});
  on_tab(Command17, 4, "Apply", {4920, 1680, 2295, 495});
  on_tab(Label19, 4, "X Dist", {240, 3600, 1095, 255});
  box(Text16, 4, {1440, 3560, 735, 315}, "5");
  on_tab(Label20, 4, "Y Dist", {240, 4000, 1095, 255});
  box(Text17, 4, {1440, 3960, 735, 315}, "4");
  on_tab(Label18, 4, "Tollerance (m)", {240, 4400, 1095, 255});
  box(Text15, 4, {1440, 4360, 735, 315}, "2");

  // Blast Hole Tools
  on_tab(Command18, 5, "Clear BHID", {240, 600, 2055, 495});
  on_tab(Command19, 5, "Assign BHID", {240, 1200, 2055, 495});
  on_tab(Frame4, 5, "Set Angle", {2640, 480, 4215, 2055});
  design(Label17, "Bearing", {120, 300, 1095, 255}, &Frame4);
  Text14.set_container(Frame4);
  Text14.set_geometry({1320, 260, 735, 315});
  Text14.set_text("45");
  design(Label16, "Dip", {120, 700, 1095, 255}, &Frame4);
  Text13.set_container(Frame4);
  Text13.set_geometry({1320, 660, 735, 315});
  Text13.set_text("60");
  design(Label14, "(Applies only to selected boreholes Colour=53)", {120, 1100, 3855, 255}, &Frame4);
  design(Command25, "Apply", {120, 1440, 1575, 435}, &Frame4);

  // Help
  RichTextBox1.set_container(SSTab1, 6);
  RichTextBox1.set_geometry({240, 480, 8655, 5535});
  RichTextBox1.set_multi_line(true);
  RichTextBox1.set_locked(true);
  RichTextBox1.set_font({.name = "Arial", .size = 9});
  RichTextBox1.set_text(kHelpText);

  design(Command1, "Exit", {120, 6480, 1815, 495});
  design(Command3, "Apply", {2160, 6480, 1815, 495}).set_enabled(false);
  design(Command5, "Save", {4200, 6480, 1815, 495});
  Data1.set_record_source("COLLAR");
  Data1.set_connect("Access 2000;");
  Data1.set_geometry({120, 7080, 4455, 375});
  DBGrid1.set_data_source(Data1);
  DBGrid1.set_geometry({120, 7500, 4455, 1575});
  Data2.set_record_source("GEOLOGY");
  Data2.set_connect("Access 2000;");
  Data2.set_geometry({4680, 7080, 4455, 375});
  DBGrid2.set_data_source(Data2);
  DBGrid2.set_geometry({4680, 7500, 4455, 1575});

  declare_box_rules();

  SSTab1.on(forms::Event::GotFocus, [this] { SSTab1_GotFocus(); });
  // Pressing the tab strip gives the tab control the focus; the page it changes to is the event the
  // view reports, so the numbering tab starts from the grid spacings whichever way the user comes.
  SSTab1.on(forms::Event::Click, [this] { SSTab1_GotFocus(); });
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
  Command9.on(forms::Event::Click, [this] { Command9_Click(); });
  Command15.on(forms::Event::Click, [this] { Command15_Click(); });
  Command16.on(forms::Event::Click, [this] { Command16_Click(); });
  Command17.on(forms::Event::Click, [this] { Command17_Click(); });
  Command18.on(forms::Event::Click, [this] { Command18_Click(); });
  Command19.on(forms::Event::Click, [this] { Command19_Click(); });
  Command20.on(forms::Event::Click, [this] { Command20_Click(); });
  Command26.on(forms::Event::Click, [this] { Command26_Click(); });
  Command27.on(forms::Event::Click, [this] { Command27_Click(); });
  Command4.on(forms::Event::Click, [this] { save_point_layout(*this); });
  Command7.on(forms::Event::Click, [this] { load_point_layout(*this); });
  Command8.on(forms::Event::Click, [this] { erase_all_points(*this); });
  Command10.on(forms::Event::Click, [this] { shrink_string(*this); });
  Command11.on(forms::Event::Click, [this] { expand_string(*this); });
  Command12.on(forms::Event::Click, [this] { keep_points_inside(*this); });
  Command13.on(forms::Event::Click, [this] { keep_points_outside(*this); });
  Command14.on(forms::Event::Click, [this] { string_to_points(*this); });
  Command21.on(forms::Event::Click, [this] { show_project_numbers(*this); });
  Command22.on(forms::Event::Click, [this] { recolour_points(*this); });
  Command23.on(forms::Event::Click, [this] { filter_points(*this); });
  Command24.on(forms::Event::Click, [this] { show_all_points(*this); });
  Command25.on(forms::Event::Click, [this] { incline_marked_holes(*this); });
  Command28.on(forms::Event::Click, [this] { save_hole_layout(*this); });
  Command29.on(forms::Event::Click, [this] { load_hole_layout(*this); });
  Command6.on(forms::Event::Click, [this] { display_bench(*this); });
  Command5.on(forms::Event::Click, [this] { save_numbered_holes(*this); });
}

// What the boxes accept, in a blast's terms, and the buttons whose steps read them. Spacings and
// distances are of blast holes: from half a metre (closer holes are never drilled, and the grid of a
// smaller spacing would not fit its window) to 1000 m, a grid of a single point in its window. Lengths down a
// hole are 0 to 100 m; the bench is a height. Turns of the grid are -90 to 90 degrees (a turn back typed as
// well as the arrows' turns); a colour is one of the design window's 0 to 255; a hole's dip is above
// 0 (a flat hole is no blast hole) and at most 90.
void qy_pbh::declare_box_rules() {
  static const forms::BoxRule spacing = forms::BoxRule::number_from(0.5, 1000);
  static const forms::BoxRule length = forms::BoxRule::number_from(0, kLongestHole);
  static const forms::BoxRule colour = forms::BoxRule::number_from(0, 255);
  const struct {
    forms::TextBox& box;
    forms::BoxRule rule;
    const char* caption;
  } boxes[] = {
      {Text1, elevation_rule(), "Bench Level (Base of Bench)"},
      {Text2, spacing, "Spacing in X direction"},
      {Text3, spacing, "Spacing in Y direction"},
      {Text9, forms::BoxRule::number_from(-90, 90), "Rotate Grid (degrees)"},
      {Text4, forms::BoxRule::number_from(-90, 90), "Rotate Grid"},
      {Text5, forms::BoxRule::number_above(0, 500), "Shrik String"},
      {Text6, forms::BoxRule::number_from(0, 500), "Expand String"},
      {Text11, colour, "Colour"},
      {Text12, colour, "Filter points on colour"},
      {Text8, length, "Minimum Drill Length(m)"},
      {Text7, length, "Subdrill Length(m)"},
      {Text10, forms::BoxRule::number_from(0, 359), "Direction from start position"},
      {Text16, spacing, "X Dist"},
      {Text17, spacing, "Y Dist"},
      {Text15, length, "Tollerance (m)"},
      {Text14, forms::BoxRule::number_from(0, 360), "Bearing"},
      {Text13, forms::BoxRule::number_above(0, 90), "Dip"},
  };
  for (const auto& b : boxes) forms::accepts(b.box, b.rule, b.caption);
  for (forms::CommandButton* button : {&Command6, &Command2, &Command9, &Command10, &Command11, &Command22,
                                       &Command23, &Command15, &Command26, &Command17, &Command25, &Command5})
    forms::checks_boxes(*button, "Nothing was run.");
}

void qy_pbh::Form_Load() {
  rotated_preview = false;
  Command21.set_visible(false);
  // The bench the person chose in the bench view (its Apply hands the bench on): the holes are laid
  // out on that bench, not on the box's design value.
  if (base::parse_number(g_project_area)) Text1.set_text(base::trim(g_project_area));
  Data1.set_database_name(g_project_dir + "\\gcs_database.mdb");
  Data2.set_database_name(g_project_dir + "\\gcs_database.mdb");
  // The pattern is laid out, edited and marked in the design window, beside the form.
  platform::show_design_window();
}

void qy_pbh::SSTab1_GotFocus() {
  // The numbering steps from line to line of the pattern: rows lie the Y spacing apart and columns
  // the X spacing apart, but in a triangle grid, whose every other row is offset by half a spacing,
  // the columns lie half the X spacing apart.
  const auto x_spacing = base::parse_number(Text2.text());
  Text16.set_text(Option4.value() && x_spacing ? base::number_text(*x_spacing / 2) : Text2.text());
  Text17.set_text(Text3.text());
}

void qy_pbh::Command1_Click() {
  unload();
  g_next_left = 0;
  g_next_top = 0;
  return_to_suite();
  g_next_left = 13200;
  g_next_top = 8000;
  forms::instance<Frm_dom_op3>().show();
}

void qy_pbh::Command2_Click() {
  apply_pattern_grid(*this);
}
void qy_pbh::Command3_Click() {
  design_in_one_pass(*this);
}
void qy_pbh::Command9_Click() {
  rotate_pattern_points(*this);
}
void qy_pbh::Command15_Click() {
  create_holes_between(*this);
}
void qy_pbh::Command16_Click() {
  set_start_position(*this);
}
void qy_pbh::Command17_Click() {
  number_pattern_holes(*this);
}
void qy_pbh::Command18_Click() {
  dialogs::msg_box("Not available");
}
void qy_pbh::Command19_Click() {
  dialogs::msg_box("Not available");
}
void qy_pbh::Command20_Click() {
  cancel_start_position(*this);
}
void qy_pbh::Command26_Click() {
  show_rotated_grid(*this);
}
void qy_pbh::Command27_Click() {
  show_original_grid(*this);
}
