#include "estimation/kna.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/krig_neighbourhood_loop.h"
#include "estimation/kna_data_grid.h"
#include "estimation/m_kna_p009.h"
#include "platform/database.h"
#include "platform/forms/box_check.h"
#include "platform/forms/keyed_rows.h"
#include "shared/box_rules.h"
#include "shared/form_design.h"
#include "shared/frm_sel_var.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

const bool registered = forms::register_form<kna>();

constexpr int kRow = 300;
constexpr int kBox = 735;
constexpr int kLabelHeight = 255;

// A value label: empty (or blank where the design gives a blank) until the form's load or an analysis
// writes its value into it.
void value_label(forms::Label& label, forms::Rect place, forms::Control& container,
                 std::string caption = "") {
  design(label, std::move(caption), place, &container);
}

void box(forms::TextBox& text_box, const char* value, forms::Rect place, forms::Control& container) {
  text_box.set_container(container);
  text_box.set_geometry(place);
  text_box.set_text(value);
}

// What the boxes of the analyses take. Lengths and distances in metres: a tolerance, a separation, a
// block size or a search distance is above 0 and at most 10 km, an increment of one may be 0 (the
// design keeps Z fixed that way), and so may a minimum separation. A number of increments is a number
// of passes: whole, 1 to 100. An increment of a number of samples is whole and may be 0.
const forms::BoxRule& length_rule() {
  static const forms::BoxRule rule = forms::BoxRule::number_above(0, 10000);
  return rule;
}
const forms::BoxRule& length_step_rule() {
  static const forms::BoxRule rule = forms::BoxRule::number_from(0, 10000);
  return rule;
}
const forms::BoxRule& increments_rule() {
  static const forms::BoxRule rule = forms::BoxRule::whole_from(1, 100);
  return rule;
}
const forms::BoxRule& sample_step_rule() {
  static const forms::BoxRule rule = forms::BoxRule::whole_from(0, 10000);
  return rule;
}

}  // namespace

kna::kna() : Form(form_name) {
  set_caption("Kriging Neighbourhood Analysis");
  set_style({.border_style = forms::BorderStyle::FixedSingle, .min_button = false, .max_button = false});
  move(0, 0, 14760, 9780);

  int caption_index = 0;
  auto caption = [&](std::string text, forms::Rect place, forms::Control* container) {
    design(lblCaption.add(++caption_index), std::move(text), place, container);
  };

  // Header.
  caption("Analysis for Reef:", {120, 120, 1455, kLabelHeight}, nullptr);
  design(Label47, "", {1620, 120, 900, kLabelHeight});
  caption("Domain:", {2640, 120, 735, kLabelHeight}, nullptr);
  design(Label49, "", {3420, 120, 900, kLabelHeight});
  caption("Dip Domain:", {4440, 120, 1035, kLabelHeight}, nullptr);
  design(Label51, "", {5520, 120, 900, kLabelHeight});
  caption("Parameter:", {6540, 120, 975, kLabelHeight}, nullptr);
  design(Label53, "", {7560, 120, 900, kLabelHeight});

  // Current search parameters.
  design(Frame1, "Current Search Parameters", {120, 480, 4455, 4500});
  const char* distances[] = {"X Distance", "Y Distance", "Z Distance"};
  forms::Label* distance_labels[] = {&Label17, &Label18, &Label19};
  const char* rotations[] = {"First Rotation", "Second Rotation", "Third Rotation"};
  forms::Label* angle_labels[] = {&Label23, &Label24, &Label25};
  forms::Label* axis_labels[] = {&Label29, &Label30, &Label31};
  const char* block_sizes[] = {"X Block Size", "Y Block Size", "Z Block Size"};
  forms::Label* block_labels[] = {&Label102, &Label103, &Label104};
  for (int i = 0; i < 3; ++i) {
    const int y = 300 + i * kRow;
    caption(distances[i], {120, y, 1935, kLabelHeight}, &Frame1);
    value_label(*distance_labels[i], {2160, y, 855, kLabelHeight}, Frame1);
    const int ry = 300 + (3 + i) * kRow;
    caption(rotations[i], {120, ry, 1935, kLabelHeight}, &Frame1);
    value_label(*angle_labels[i], {2160, ry, 855, kLabelHeight}, Frame1);
    caption("around", {3060, ry, 615, kLabelHeight}, &Frame1);
    value_label(*axis_labels[i], {3720, ry, 495, kLabelHeight}, Frame1, " ");
    const int by = 300 + (6 + i) * kRow;
    caption(block_sizes[i], {120, by, 1935, kLabelHeight}, &Frame1);
    value_label(*block_labels[i], {2160, by, 855, kLabelHeight}, Frame1);
  }
  caption("Min Number of samples", {120, 300 + 9 * kRow, 1935, kLabelHeight}, &Frame1);
  value_label(Label100, {2160, 300 + 9 * kRow, 855, kLabelHeight}, Frame1);
  caption("Max number of samples", {120, 300 + 10 * kRow, 1935, kLabelHeight}, &Frame1);
  value_label(Label101, {2160, 300 + 10 * kRow, 855, kLabelHeight}, Frame1);
  design(Option1, "Use orthogonal plane", {120, 300 + 11 * kRow + 60, 2055, kLabelHeight}, &Frame1);
  design(Option2, "Use rotated plane", {2220, 300 + 11 * kRow + 60, 2055, kLabelHeight}, &Frame1);
  Option1.set_value(true);

  // Analysis 1: data grid.
  design(Frame2, "Analysis 1: Data Grid", {120, 5100, 4455, 3735});
  const char* axes[] = {"X", "Y", "Z"};
  forms::Label* spacing_labels[] = {&Label32, &Label33, &Label34};
  for (int i = 0; i < 3; ++i) {
    caption(axes[i], {1560 + i * 900, 300, 735, kLabelHeight}, &Frame2);
    value_label(*spacing_labels[i], {1560 + i * 900, 300 + kRow, 735, kLabelHeight}, Frame2, " ");
  }
  caption("Tollerance (m)", {120, 300 + 2 * kRow, 1335, kLabelHeight}, &Frame2);
  caption("V", {1560, 300 + 2 * kRow, 195, kLabelHeight}, &Frame2);
  box(Text19, "3", {1800, 300 + 2 * kRow - 30, 615, 285}, Frame2);
  caption("H", {2520, 300 + 2 * kRow, 195, kLabelHeight}, &Frame2);
  box(Text20, "10", {2760, 300 + 2 * kRow - 30, 615, 285}, Frame2);
  forms::accepts(Text19, length_rule(), "Tollerance (m) V");
  forms::accepts(Text20, length_rule(), "Tollerance (m) H");
  struct Separation {
    const char* caption;
    forms::TextBox* box;
    const char* value;
    const forms::BoxRule& rule;
  };
  const Separation separations[] = {{"X Min seperation distance (m)", &Text22, "3", length_step_rule()},
                                    {"X Max seperation distance (m)", &Text21, "20", length_rule()},
                                    {"Y Min seperation distance (m)", &Text23, "3", length_step_rule()},
                                    {"Y Max seperation distance (m)", &Text24, "20", length_rule()}};
  for (int i = 0; i < 4; ++i) {
    const int y = 300 + (3 + i) * kRow;
    caption(separations[i].caption, {120, y, 2895, kLabelHeight}, &Frame2);
    box(*separations[i].box, separations[i].value, {3120, y - 30, 615, 285}, Frame2);
    forms::accepts(*separations[i].box, separations[i].rule, separations[i].caption);
  }
  design(Command1, "Get From Comp File ", {120, 300 + 7 * kRow, 2055, 375}, &Frame2);
  caption("Selected Data Grid", {120, 300 + 8 * kRow + 90, 1455, kLabelHeight}, &Frame2);
  // The measured spacing is written here; nothing reads these boxes, so they take any text.
  forms::TextBox* grid_boxes[] = {&Text1, &Text2, &Text3};
  for (int i = 0; i < 3; ++i)
    box(*grid_boxes[i], "1", {1560 + i * 900, 300 + 8 * kRow + 60, 735, 285}, Frame2);
  design(Option3, "Use actual data grid", {120, 300 + 9 * kRow + 120, 2055, kLabelHeight}, &Frame2);
  design(Option4, "Use selected grid", {2220, 300 + 9 * kRow + 120, 2055, kLabelHeight}, &Frame2);
  Option3.set_value(true);

  // Analyses 2 and 3: a table of X, Y and Z columns each.
  struct Column {
    forms::TextBox *start, *increment, *increments;
    const char *start_value, *increment_value, *increments_value;
    forms::Label* optimum;
    forms::TextBox* selected;
  };
  auto axis_table = [&](forms::Frame& frame, const std::vector<std::string>& rows, const Column(&columns)[3],
                        forms::CommandButton& run, int first_row_y) {
    for (std::size_t r = 0; r < rows.size(); ++r)
      caption(rows[r], {120, first_row_y + static_cast<int>(r) * kRow, 1935, kLabelHeight}, &frame);
    const std::string panel = " (" + frame.caption() + ")";
    for (int i = 0; i < 3; ++i) {
      const int x = 2160 + i * 840;
      caption(axes[i], {x, first_row_y - kRow, kBox, kLabelHeight}, &frame);
      const Column& c = columns[i];
      box(*c.start, c.start_value, {x, first_row_y - 30, kBox, 285}, frame);
      box(*c.increment, c.increment_value, {x, first_row_y + kRow - 30, kBox, 285}, frame);
      box(*c.increments, c.increments_value, {x, first_row_y + 2 * kRow - 30, kBox, 285}, frame);
      const std::string axis = std::string(" ") + axes[i];
      forms::accepts(*c.start, length_rule(), rows[0] + axis);
      forms::accepts(*c.increment, length_step_rule(), rows[1] + axis + panel);
      forms::accepts(*c.increments, increments_rule(), rows[2] + axis + panel);
      forms::accepts(*c.selected, length_rule(), rows.back() + axis);
    }
    run.set_container(frame);
    run.set_caption("Run Analysis");
    run.set_geometry({4800, first_row_y, 1335, 375});
  };
  design(Frame3, "Analysis 2: Block Size", {4695, 480, 6255, 2400});
  const Column block_columns[3] = {{&Text4, &Text5, &Text6, "20", "10", "5", &Label38, &Text13},
                                   {&Text7, &Text8, &Text9, "20", "10", "5", &Label39, &Text14},
                                   {&Text10, &Text11, &Text12, "1", "0", "1", &Label40, &Text15}};
  axis_table(Frame3,
             {"Start Block Size", "Increment", "Number of increments", "Discretisation points",
              "Optimum Size", "Selected Block Size"},
             block_columns, Command2, 540);
  forms::TextBox* discretisation[] = {&Text25, &Text26, &Text27};
  const char* points[] = {"5", "5", "3"};
  for (int i = 0; i < 3; ++i) {
    const int x = 2160 + i * 840;
    box(*discretisation[i], points[i], {x, 540 + 3 * kRow - 30, kBox, 285}, Frame3);
    forms::accepts(*discretisation[i], discretisation_rule(),
                   std::string("Discretisation points ") + axes[i]);
    value_label(*block_columns[i].optimum, {x, 540 + 4 * kRow, kBox, kLabelHeight}, Frame3);
    box(*block_columns[i].selected, "1", {x, 540 + 5 * kRow - 30, kBox, 285}, Frame3);
  }

  design(Frame4, "Analysis 3: Search Distance", {4695, 2940, 6255, 2100});
  const Column distance_columns[3] = {{&Text42, &Text41, &Text40, "20", "10", "5", &Label65, &Text33},
                                      {&Text39, &Text38, &Text37, "20", "10", "5", &Label64, &Text32},
                                      {&Text36, &Text35, &Text34, "1", "0", "1", &Label63, &Text31}};
  axis_table(Frame4,
             {"Start Distance", "Increment", "Number of increments", "Optimum Distance", "Selected Distance"},
             distance_columns, Command5, 540);
  for (int i = 0; i < 3; ++i) {
    const int x = 2160 + i * 840;
    value_label(*distance_columns[i].optimum, {x, 540 + 3 * kRow, kBox, kLabelHeight}, Frame4);
    box(*distance_columns[i].selected, "1", {x, 540 + 4 * kRow - 30, kBox, 285}, Frame4);
  }

  // Analyses 4 and 5: one column each.
  auto number_panel = [&](forms::Frame& frame, const char* title, forms::Rect place,
                          const std::array<const char*, 5>& rows, forms::TextBox*(&boxes)[3],
                          forms::Label& optimum, forms::TextBox& selected, forms::CommandButton& run) {
    design(frame, title, place);
    const char* values[] = {"20", "10", "5"};
    for (int r = 0; r < 5; ++r)
      caption(rows[static_cast<std::size_t>(r)], {120, 300 + r * kRow, 1815, kLabelHeight}, &frame);
    for (int r = 0; r < 3; ++r) box(*boxes[r], values[r], {2040, 300 + r * kRow - 30, kBox, 285}, frame);
    value_label(optimum, {2040, 300 + 3 * kRow, kBox, kLabelHeight}, frame);
    box(selected, "1", {2040, 300 + 4 * kRow - 30, kBox, 285}, frame);
    const std::string panel = " (" + base::trim(title) + ")";
    forms::accepts(*boxes[0], sample_count_rule(), rows[0] + panel);
    forms::accepts(*boxes[1], sample_step_rule(), rows[1] + panel);
    forms::accepts(*boxes[2], increments_rule(), rows[2] + panel);
    forms::accepts(selected, sample_count_rule(), rows[4]);
    design(run, "Run Analysis", {120, 300 + 5 * kRow + 30, 1335, 375}, &frame);
  };
  forms::TextBox* min_boxes[3] = {&Text28, &Text29, &Text30};
  number_panel(Frame5, "Analysis 4: Min number of samples ", {11070, 480, 3015, 2340},
               {"Start Number", "Increment", "Number of increments", "Optimum Number", "Selected Min number"},
               min_boxes, Label83, Text49, Command6);
  forms::TextBox* max_boxes[3] = {&Text52, &Text53, &Text54};
  number_panel(
      Frame6, "Analysis 5: Max number of samples", {11070, 2940, 3015, 2340},
      {"Start Distance", "Increment", "Number of increments", "Optimum Number", "Selected Max Number"},
      max_boxes, Label95, Text61, Command7);

  // Results.
  design(Frame7, "", {4695, 5340, 9390, 3495});
  design(Option5, "OK", {120, 240, 735, kLabelHeight}, &Frame7);
  design(Option6, "SK", {960, 240, 735, kLabelHeight}, &Frame7);
  Option5.set_value(true);
  forms::Label* heads[] = {&Label124, &Label125, &Label126};
  forms::Label* stat_heads[] = {&Label78, &Label79, &Label80};
  const char* stat_captions[] = {"Minimum", "Maximum", "Average"};
  for (int i = 0; i < 3; ++i) {
    design(*heads[i], std::to_string(i + 1), {3000 + i * 1500, 240, 1395, kLabelHeight}, &Frame7);
    design(*stat_heads[i], stat_captions[i], {3000 + i * 1500, 240 + 2 * kRow, 1395, kLabelHeight}, &Frame7);
  }
  struct ResultRow {
    const char* caption;
    std::array<forms::Label*, 3> columns;
    int y;
  };
  const ResultRow rows[] = {
      {"Search Volumes %", {&Label122, &Label123, &Label105}, 240 + kRow},
      {"Number of Samples", {&Label106, &Label107, &Label108}, 240 + 3 * kRow},
      {"Distance to samples", {&Label109, &Label110, &Label111}, 240 + 4 * kRow},
      {"Negative weights %", {&Label131, &Label132, &Label133}, 240 + 5 * kRow},
      {"Krig Efficiency %", {&Label113, &Label114, &Label115}, 240 + 6 * kRow},
      {"Lower Conf Limit %", {&Label116, &Label117, &Label118}, 240 + 7 * kRow},
      {"Regression Slope", {&Label119, &Label120, &Label121}, 240 + 8 * kRow},
  };
  for (const auto& row : rows) {
    caption(row.caption, {120, row.y, 1935, kLabelHeight}, &Frame7);
    for (int i = 0; i < 3; ++i)
      value_label(*row.columns[static_cast<std::size_t>(i)], {3000 + i * 1500, row.y, 1395, kLabelHeight},
                  Frame7);
  }
  value_label(Label112, {2100, 240 + 5 * kRow, 795, kLabelHeight}, Frame7);
  value_label(Label127, {120, 240 + 9 * kRow, 1935, kLabelHeight}, Frame7);
  forms::Label* grade_row[] = {&Label128, &Label129, &Label130};
  for (int i = 0; i < 3; ++i)
    value_label(*grade_row[i], {3000 + i * 1500, 240 + 9 * kRow, 1395, kLabelHeight}, Frame7);
  value_label(Label134, {7560, 240 + 9 * kRow, 1395, kLabelHeight}, Frame7);

  // Button row.
  design(Check1, "Restrict to a specific perimeter", {120, 9000, 2895, kLabelHeight});
  Text16.set_geometry({3120, 8970, 2295, 285});
  Text16.set_text("Select perimeter");
  design(Command9, "...", {5460, 8970, 375, 285});
  design(Command3, "Exit", {9180, 8940, 1455, 495});
  design(Command8, "Run Analysis", {10800, 8940, 1455, 495});
  design(Command4, "Next", {12420, 8940, 1455, 495});
  // Both send the boxes into the package's commands.
  forms::checks_boxes(Command1, "The data grid was not measured.");
  forms::checks_boxes(Command8, kKnaNotRun);

  Command1.on(forms::Event::Click, [this] { kna_data_grid(*this); });
  // The block-size analysis only marks its mode; no other analysis panel acts yet.
  Command2.on(forms::Event::Click, [] { g_op_code = 1; });
  Command8.on(forms::Event::Click, [] {
    g_op_code = 5;
    m_kna_p009();
  });
  Command4.on(forms::Event::Click, [this] { unload(); });
  // Exit leaves the analysis: no further dip domain is shown.
  Command3.on(forms::Event::Click, [this] {
    stop_krig_neighbourhood_loop();
    unload();
    show_main_window();
  });
}

void kna::Form_Load() {
  auto& variables = forms::instance<frm_sel_var>().List2;
  Label53.set_caption(variables.list_count() > 0 ? variables.list(0) : "");
  load_search_parameters();
  load_block_size();
  Label127.set_caption(Label53.caption());
}

// The search parameters of the last Spar row of the reef, the variable and the reference number under
// analysis. No row: the labels and boxes keep their design values. Error 3021 when the table has no row.
void kna::load_search_parameters() {
  const forms::DataSource* rows = forms::instance<FRM_PROP>().Data1.recordset();
  if (!rows || rows->row_count() == 0)
    base::raise_error(platform::dberr::kNoCurrentRecord, "No current record.");
  auto text = [&](int row, int field) { return rows->value(row, field).value_or(""); };
  auto number = [&](int row, int field) { return base::parse_number(text(row, field)); };
  const std::string variable = Label53.caption();
  for (int r = 0; r < rows->row_count(); ++r) {
    if (!forms::same_key(text(r, 0), g_current_reef) || !forms::same_key(text(r, 3), variable) ||
        number(r, 4) != std::optional<double>(g_kna_domain))
      continue;
    forms::Label* distances[] = {&Label17, &Label18, &Label19};
    forms::TextBox* selected[] = {&Text33, &Text32, &Text31};
    forms::Label* angles[] = {&Label23, &Label24, &Label25};
    forms::Label* axes[] = {&Label29, &Label30, &Label31};
    for (int i = 0; i < 3; ++i) {
      distances[i]->set_caption(text(r, 6 + i));
      selected[i]->set_text(text(r, 6 + i));
      angles[i]->set_caption(text(r, 9 + i));
      const auto axis = number(r, 12 + i);
      if (axis == 1.0) axes[i]->set_caption("X");
      if (axis == 2.0) axes[i]->set_caption("Y");
      if (axis == 3.0) axes[i]->set_caption("Z");
    }
    Label100.set_caption(text(r, 15));
    Text49.set_text(text(r, 15));
    Label101.set_caption(text(r, 16));
    Text61.set_text(text(r, 16));
  }
}

// The grade model's cell sizes, rotated or not.
void kna::load_block_size() {
  auto& prop = forms::instance<FRM_PROP>();
  const int first = g_rotated == -1 ? 54 : 44;
  forms::Label* labels[] = {&Label102, &Label103, &Label104};
  forms::TextBox* boxes[] = {&Text13, &Text14, &Text15};
  for (int i = 0; i < 3; ++i) {
    const std::string size = prop.Text1[first + i].text();
    labels[i]->set_caption(size);
    boxes[i]->set_text(size);
  }
}
