#include "postprocessing/frm_post.h"

#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/prop_orig_defaults.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "postprocessing/post_processing_settings.h"
#include "shared/box_rules.h"
#include "shared/code_tables.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/project_database_file.h"
#include "shared/settings_file.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = forms::register_form<frm_post>();

constexpr const char* kUnit = "frm_post";
constexpr SettingsFile kPostSettings{kPostSettingsFile, "Post Processing Options"};
constexpr const char* kNoReefSelected = "You have not selected any reefs";
constexpr const char* k2dOrigin = "The 2D model origin must be BELOW the reef wirframe (DTM)";
constexpr int kLoadError = 420;
constexpr int kExitError = 424;

// The grade-model prototype in unrotated coordinates is the fifth block of prop_orig_defaults.txt.
constexpr std::size_t kGradePrototype = 4;

// The SMU cell counts follow from 6400 over the block size and need not be whole.
const forms::BoxRule& smu_count_rule() {
  static const forms::BoxRule rule = forms::BoxRule::number_above(0, 100000);
  return rule;
}

struct Box {
  forms::Label& label;
  forms::TextBox& text;
  const char* caption;
  const char* value;
  const forms::BoxRule& rule;
  // How a message names the box where the label alone is said twice on the panel.
  const char* named = nullptr;
};

void place(forms::Control& control, forms::Control& frame, forms::Rect where) {
  control.set_container(frame);
  control.set_geometry(where);
}

// A column of labelled boxes in a frame, from `top` down.
void design_boxes(forms::Frame& frame, std::initializer_list<Box> boxes, int top, int label_width = 1815) {
  for (const Box& box : boxes) {
    place(box.label, frame, {120, top + 30, label_width, 255});
    box.label.set_caption(box.caption);
    place(box.text, frame, {label_width + 180, top, 975, 285});
    box.text.set_text(box.value);
    forms::accepts(box.text, box.rule, base::trim(box.named ? box.named : box.caption));
    top += 330;
  }
}

}  // namespace

frm_post::frm_post() : Form(form_name) {
  set_caption("Post Processing Options");
  set_style(kChildPanelStyle);
  move(0, 0, 12135, 9015);
  design(Label1, "Post Processing Options", {120, 60, 11800, 375});
  Label1.set_alignment(forms::Alignment::Center);

  design(Frame1, "", {120, 480, 3000, 4140});
  int top = 240;
  for (forms::CommandButton* button : {&Command8, &Command6, &Command1, &Command2, &Command3, &btnLDCApply}) {
    place(*button, Frame1, {120, top, 2760, 555});
    top += 645;
  }
  Command8.set_caption("Create Info Perimeters");
  Command6.set_caption("Information Effect Calculation");
  Command6.set_tool_tip_text("INFO_DATA");
  Command1.set_caption("Log - Confidence Limits(90%) and Efficiency");
  Command2.set_caption("Indirect Log Normal Change of Support");
  Command2.set_tool_tip_text("Input file [reef]d[dom]_mpl_ftype   Output [reef]d[dom]_smu_gtc_ftype");
  Command3.set_caption("Grade and Tonnage Parcels");
  btnLDCApply.set_caption("LDC Block Model");

  design(Frame2, "", {3240, 480, 3960, 5010});
  design_boxes(Frame2,
               {{lblBlock.add(1), Text1, "X Origin", "7500", coordinate_rule()},
                {lblBlock.add(2), Text2, "Y Origin", "12600", coordinate_rule()},
                {lblBlock.add(3), Text3, "Z Origin", "800", coordinate_rule()}},
               240);
  design(Label2, "Parent Block Size", {120, 1260, 3600, 255}, &Frame2);
  design_boxes(
      Frame2,
      {{lblBlock.add(4), Text10, "X Cell Size", "10", cell_size_rule(), "Parent Block Size - X Cell Size"},
       {lblBlock.add(5), Text11, "Y Cell Size", "20", cell_size_rule(), "Parent Block Size - Y Cell Size"},
       {lblBlock.add(6), Text12, "Z Cell Size", "3", cell_size_rule(), "Parent Block Size - Z Cell Size"}},
      1530);
  design(Label3, "SMU Block Size", {120, 2550, 3600, 255}, &Frame2);
  design_boxes(
      Frame2,
      {{lblBlock.add(7), Text4, "X Cell Size", "30", cell_size_rule(), "SMU Block Size - X Cell Size"},
       {lblBlock.add(8), Text5, "Y Cell Size", "30", cell_size_rule(), "SMU Block Size - Y Cell Size"},
       {lblBlock.add(9), Text6, "Z Cell Size", "1", cell_size_rule(), "SMU Block Size - Z Cell Size"},
       {lblBlock.add(10), Text7, "Number of cells in X", "20", smu_count_rule()},
       {lblBlock.add(11), Text8, "Number of cells in Y", "20", smu_count_rule()},
       {lblBlock.add(12), Text9, "Number of cells in Z", "300", smu_count_rule()}},
      2820);

  design(Frame3, "Type of data distribution", {7320, 480, 4695, 1335});
  design(Option1, "Current BH Distribution", {120, 270, 4400, 255}, &Frame3);
  design(Option2, "Dummy regularised Grid within blocks", {120, 600, 4400, 255}, &Frame3);
  design(Option3, "Designed data grid", {120, 930, 4400, 255}, &Frame3);
  Option2.set_value(true);

  design(Frame4, "If dummy regularised grid is to be used", {7320, 1875, 4695, 3615});
  design(Check4, "2D Model", {120, 270, 1500, 255}, &Frame4);
  design(Command5, "???", {1680, 240, 495, 315}, &Frame4);
  design(Check5, "", {2400, 270, 255, 255}, &Frame4);
  Check5.set_visible(false);
  design_boxes(Frame4,
               {{lblGrid.add(1), Text13, " Data grid X direction", "10", cell_size_rule()},
                {lblGrid.add(2), Text14, "Data grid Y direction", "10", cell_size_rule()},
                {lblGrid.add(3), Text15, "Data grid Z direction", "1", cell_size_rule()}},
               660, 2400);
  design(Label4, "Discretisation of SMU blocks", {120, 1710, 4400, 255}, &Frame4);
  design_boxes(Frame4,
               {{lblGrid.add(4), Text16, "Number of points in X", "5", discretisation_rule()},
                {lblGrid.add(5), Text17, "Number of points in Y", "5", discretisation_rule()},
                {lblGrid.add(6), Text18, "Number of points in Z", "1", discretisation_rule()}},
               1980, 2400);
  // Below the frame's visible height; it does nothing.
  design(Command7, "Continue", {120, 3900, 1455, 375}, &Frame4);

  design(Frame5, "LDC", {120, 4680, 3000, 1710});
  design(Label5, "LM Block Size", {120, 240, 2700, 255}, &Frame5);
  design_boxes(
      Frame5,
      {{lblLdc.add(1), Text19, "X Block Size", "120", cell_size_rule(), "LM Block Size - X Block Size"},
       {lblLdc.add(2), Text20, "Y Block Size", "120", cell_size_rule(), "LM Block Size - Y Block Size"},
       {lblLdc.add(3), Text21, "Z Block Size", "1", cell_size_rule(), "LM Block Size - Z Block Size"}},
      510, 1500);
  design(Check6, "", {2640, 240, 255, 255}, &Frame5);
  Check6.set_visible(false);

  design(Frame6, "", {3240, 5550, 1920, 615});
  design(Option4, "SK", {120, 240, 735, 255}, &Frame6);
  design(Option5, "OK", {960, 240, 735, 255}, &Frame6);
  Option4.set_value(true);
  design(Frame7, "", {5280, 5550, 1920, 615});
  design(Option6, "Unrotated", {120, 240, 930, 255}, &Frame7);
  design(Option7, "Rotated", {1065, 240, 795, 255}, &Frame7);
  Option6.set_value(true);

  design(Check3, "Turn Prompts Off (Batch Run)", {120, 6480, 3000, 255});
  design(Check2, "Delete Log File", {120, 6810, 3000, 255});
  design(Check1, "Show results in Datamine Display Window", {120, 7140, 3000, 420});  // on two lines

  // The grid only shows the search parameters; they are edited in the parameter-table viewer.
  DBGrid1.set_geometry({3240, 6240, 8775, 1845});
  DBGrid1.set_data_source(Data1);
  DBGrid1.set_allow_update(false);
  Data1.set_caption("Spar");
  Data1.set_connect("Access 2000;");
  Data1.set_read_only(true);
  Data1.set_geometry({3240, 8130, 3015, 345});

  design(Command4, "Exit", {120, 7800, 1455, 375});
  // Every step reads its parameters from these boxes, and "Exit" keeps twelve of them in def_post.txt.
  for (auto* button : {&Command8, &Command6, &Command1, &Command2, &Command3, &btnLDCApply})
    forms::checks_boxes(*button, "The step did not start.");
  forms::checks_boxes(Command4, "Nothing was saved.");
  StatusBar1.set_align(forms::Align::Bottom);
  StatusBar1.add_panel({});

  Command8.on(forms::Event::Click, [] { shell::call_step(post_steps::kInfoPerimeters); });
  Command6.on(forms::Event::Click, [] { shell::call_step(post_steps::kInformationEffect); });
  Command1.on(forms::Event::Click, [] { shell::call_step(post_steps::kConfidenceLimits); });
  Command2.on(forms::Event::Click, [this] { when_a_reef_is_ticked(post_steps::kChangeOfSupport); });
  Command3.on(forms::Event::Click, [] { shell::call_step(post_steps::kParcels); });
  btnLDCApply.on(forms::Event::Click, [this] { when_a_reef_is_ticked(post_steps::kLdc); });
  Command5.on(forms::Event::Click, [] { dialogs::msg_box(k2dOrigin); });
  Command4.on(forms::Event::Click, [this] { Command4_Click(); });
  forms::close_box_as(Command4);
  Option6.on(forms::Event::Click, [this] {
    if (Option6.value()) g_rotated = kFalse;
  });
  Option7.on(forms::Event::Click, [this] {
    if (Option7.value()) g_rotated = kTrue;
  });
  Text4.on(forms::Event::Change, [this] { cell_count_Change(Text4, Text7, 421); });
  Text5.on(forms::Event::Change, [this] { cell_count_Change(Text5, Text8, 422); });
}

std::array<forms::TextBox*, 12> frm_post::saved_boxes() {
  return {&Text4,  &Text5,  &Text6,  &Text7,  &Text8,  &Text9,
          &Text13, &Text14, &Text15, &Text16, &Text17, &Text18};
}

void frm_post::Form_Load() {
  move(g_next_left, g_next_top);
  if (g_rotated == kTrue) Option7.set_value(true);
  const std::string database = project_database_file();
  if (m_check_if_file_exist_f003(database)) {
    Data1.set_database_name(database);
    Data1.set_record_source("Spar");
  } else {
    dialogs::msg_box(kProjectDatabaseMissing);
  }
  if (g_site_profile == 1 || g_site_profile == 2) {
    btnLDCApply.set_enabled(false);
    Frame5.set_enabled(false);
  }
  settings_unread_ = false;
  // The two files are read one independently of the other: a project without a prototype file still
  // gets its saved post-processing settings back.
  load_prototype_row();
  load_saved_settings();
}

void frm_post::load_prototype_row() {
  const bool read = run_procedure(
      {kLoadError, " ", kUnit},
      [this] {
        base::ch_dir(g_project_dir);
        const auto blocks = read_prototype_settings(kPrototypeSettingsFile);
        // An empty file was told by the reader: the boxes keep what they show.
        if (blocks.empty()) return true;
        if (blocks.size() <= kGradePrototype) base::raise_error(62);
        const auto& grade = blocks[kGradePrototype];
        forms::TextBox* boxes[] = {&Text1, &Text2, &Text3, &Text10, &Text11, &Text12};
        for (std::size_t i = 0; i < std::size(boxes); ++i)
          boxes[i]->set_text(base::number_text(grade[i], base::Precision::Double));
        return true;
      },
      false);
  if (!read)
    dialogs::msg_box(std::string(kPrototypeSettingsFile) +
                         " could not be read: the origin and the parent block size keep the values shown.",
                     dialogs::vbExclamation);
}

void frm_post::load_saved_settings() {
  if (!m_check_if_file_exist_f003(kPostSettingsFile)) return;
  const bool read = run_procedure(
      {kLoadError, " ", kUnit},
      [this] {
        SettingsReading reading(kPostSettings, kPostSettingsFile);
        const auto boxes = saved_boxes();
        std::vector<SettingsItem> held;
        for (const forms::TextBox* box : boxes)
          held.push_back({forms::box_caption(*box), forms::box_rule(*box)});
        // Each value goes into its box as read; the cell counts, set after the sizes, keep the file's.
        // A value its box does not accept leaves the box at its design value and is told by its line.
        const auto items = reading.take_items(held, "keep their design values");
        for (std::size_t i = 0; i < items.size(); ++i)
          if (items[i]) boxes[i]->set_text(*items[i]);
        reading.tell();
        if (items.size() < boxes.size()) base::raise_error(62);
        return true;
      },
      false);
  if (read) return;
  settings_unread_ = true;
  dialogs::msg_box(std::string(kPostSettingsFile) +
                       " could not be read in full: the boxes it did not fill keep their design values.",
                   dialogs::vbExclamation);
}

void frm_post::Command4_Click() {
  bool write = true;
  if (settings_unread_) {
    write = dialogs::may_replace(
        std::string(kPostSettingsFile) +
            " could not be read when this panel opened. Replace it with the values shown?",
        dialogs::vbYesNo + dialogs::vbQuestion);
  }
  if (write) {
    PostSettings settings;
    const auto boxes = saved_boxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) settings[i] = boxes[i]->text();
    const bool written = run_procedure(
        {kExitError, " ", kUnit},
        [&] {
          base::ch_dir(g_project_dir);
          write_post_settings(kPostSettingsFile, settings);
          return true;
        },
        false);
    if (!written) {
      // The panel stays usable: the user may correct the cause and leave again.
      show_background_window();
      dialogs::msg_box(std::string(kPostSettingsFile) +
                           " could not be written in the project directory. The panel stays open.",
                       dialogs::vbExclamation);
      return;
    }
  }
  unload_background_window();
  if (loaded()) unload();
  show_main_window();
}

void frm_post::cell_count_Change(forms::TextBox& size, forms::TextBox& count, int error_number) {
  run_procedure({error_number, " ", kUnit}, [&] {
    if (auto cells = cell_count_text(size.text())) count.set_text(*cells);
  });
}

void frm_post::when_a_reef_is_ticked(const char* step) {
  if (!m_main_p074_any_reef_selected()) {
    dialogs::msg_box(kNoReefSelected);
    return;
  }
  shell::call_step(step);
}

namespace {

void fill_preset(frm_post& form, std::initializer_list<int> reef_boxes) {
  auto& reefs = forms::instance<frm_reefs>();
  for (int i = 1; i <= kReefCount; ++i) reefs.rcb[i].set_value(forms::vbUnchecked);
  for (int i : reef_boxes) reefs.rcb[i].set_value(forms::vbChecked);
  // The cell counts in X and Y follow from the sizes.
  form.Text4.set_text("5");
  form.Text5.set_text("10");
  form.Text6.set_text("3");
  form.Text9.set_text("256");
}

}  // namespace

void frm_post::post_preset_1() {
  fill_preset(*this, {13, 15, 16, 25, 27, 30, 32, 35});
}

void frm_post::post_preset_2() {
  fill_preset(*this, {4, 8, 9, 10, 12, 13, 14, 17, 19, 25, 35});
  Text1.set_text("3000");
  Text2.set_text("7000");
  Text3.set_text("-528");
}
