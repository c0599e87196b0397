#include "blockmodels/frm_prop.h"

#include <array>

#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/block_model_operations.h"
#include "blockmodels/prop_orig_defaults.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {

const bool registered = forms::register_form<FRM_PROP>();

constexpr const char* kDatabaseMissing =
    "The OXV.mdb file was not found in your project directory.  Please make sure that you get all default "
    "files to the project directory.";

constexpr std::array<const char*, 4> kTabs{"Start", "Geo", "Grade", "Global Mean"};
constexpr std::array<const char*, 9> kFields{"X Origin",      "Y Origin",      "Z Origin",
                                             "X Cell Size",   "Y Cell Size",   "Z Cell Size",
                                             "No cells in X", "No cells in Y", "No cells in Z"};
constexpr int box_index(int tab, int frame, int field) {
  return 20 * tab + 10 * frame + field;
}

const ProcedureId kLoadFailure{428, " ", "m_frm_prop_p"};
const ProcedureId kSaveFailure{427, " ", "m_frm_prop_p"};

// The end of a step: the background window closes with the step's forms (without one, the form
// itself closes), and the main window comes back.
void close_step_windows(forms::Form& form) {
  if (background_window())
    unload_background_window();
  else
    form.unload();
  show_main_window();
}

}  // namespace

FRM_PROP::FRM_PROP() : Form(form_name) {
  set_caption("Select Block Model Origins");
  set_style(kChildPanelStyle);
  // One column, narrow enough for the reef form that the steps place beside it at 3950 twips: the
  // prototype tabs, then the options, the data control and the buttons.
  move(0, 0, 3780, 9630);

  SSTab1.set_geometry({60, 120, 3660, 4035});
  for (int t = 0; t < 4; ++t) {
    SSTab1.add_tab(kTabs[static_cast<std::size_t>(t)]);
    for (int r = 0; r < 2; ++r) {
      design(lblFrame.add(2 * t + r), r == 0 ? "Unrotated" : "Rotated", {1290 + r * 1140, 420, 1080, 255})
          .set_container(SSTab1, t);
    }
    for (int k = 1; k <= 9; ++k) {
      design(lblField.add(9 * t + k), kFields[static_cast<std::size_t>(k - 1)],
             {90, 750 + (k - 1) * 360, 1140, 255})
          .set_container(SSTab1, t);
      for (int r = 0; r < 2; ++r) {
        auto& box = Text1.add(box_index(t, r, k));
        box.set_text(prototype_design_text(2 * t + r, k - 1));
        forms::accepts(box, prototype_rule(k - 1),
                       std::string(kFields[static_cast<std::size_t>(k - 1)]) + " (" +
                           prototype_block_name(2 * t + r) + ")");
        box.set_container(SSTab1, t);
        box.set_geometry({1290 + r * 1140, 690 + (k - 1) * 360, 1080, 315});
      }
    }
  }

  design(Frame1, "", {60, 4260, 3660, 555});
  design(Option4, "3D", {240, 240, 1335, 255}, &Frame1).set_value(true);
  design(Option3, "2D", {1920, 240, 1335, 255}, &Frame1);

  design(Frame2, "", {60, 4875, 3660, 555});
  design(Option5, "Unrotated", {240, 240, 1335, 255}, &Frame2).set_value(true);
  design(Option6, "Rotated", {1920, 240, 1335, 255}, &Frame2);

  design(Frame3, "", {60, 5490, 3660, 855}).set_visible(false);
  design(Option1, "Only Blocks Below Surface", {120, 240, 3420, 255}, &Frame3).set_value(true);
  design(Option2, "Keep blocks above surface", {120, 540, 3420, 255}, &Frame3);

  design(Check1, "Show Results in Datamine Display Window", {60, 6420, 3660, 255});
  design(Check2, "Delete Current Log File", {60, 6720, 3660, 255});
  design(Check3, "Calulate STMOD Volume", {60, 7020, 3660, 255});
  design(Check4, "Create Waste Model", {60, 7320, 3660, 255}).set_visible(false);
  Check4.set_value(forms::vbChecked);

  Data1.set_connect("Access 2000;");
  Data1.set_geometry({60, 7680, 3660, 345});

  design(Command1, "Set = Start Unrotated", {60, 8160, 1785, 435});
  design(Command2, "Save Settings", {1935, 8160, 1785, 435});
  design(Command15, "Apply", {60, 8700, 1785, 435});
  design(Command4, "Exit", {1935, 8700, 1785, 435});
  forms::checks_boxes(Command2, "The settings were not saved.");
  forms::checks_boxes(Command15, "The step did not start.");
  forms::checks_boxes(Command4, "The settings were not saved and the form stays open to mend them.");

  StatusBar1.set_geometry({0, 9255, 3780, 375});
  StatusBar1.add_panel({.text = "Project Directory :", .width = 1800});
  StatusBar1.add_panel({.text = "", .width = 1980, .auto_size = true});

  Option5.on(forms::Event::Click, [this] {
    if (Option5.value()) g_rotated = kFalse;
  });
  Option6.on(forms::Event::Click, [this] {
    if (Option6.value()) g_rotated = kTrue;
  });
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command15.on(forms::Event::Click, [] { run_block_model_operation(); });
  Command4.on(forms::Event::Click, [this] { Command4_Click(); });
  forms::close_box_as(Command4);
}

void FRM_PROP::Form_Load() {
  settings_loaded_ = true;
  run_procedure(kLoadFailure, [this](Procedure& p) {
    p.on_failure([this] {
      settings_loaded_ = false;
      for (int k = 1; k <= 9; ++k) Text1[k].set_text("1");
      close_step_windows(*this);
    });
    move(g_next_left, g_next_top);
    StatusBar1.set_panel_text(2, g_project_dir);
    if (g_rotated != 0) Option6.set_value(true);
    if (g_op_code == 2) {
      Text1[4].set_text("50");
      Text1[5].set_text("50");
      Text1[7].set_text("128");
      Text1[8].set_text("128");
    }
    if (g_op_code == 23) {
      for (int k = 4; k <= 9; ++k) Text1[k].set_enabled(false);
      for (forms::Control* c : std::initializer_list<forms::Control*>{&Check3, &Check2, &Option1, &Option2})
        c->set_enabled(false);
    }
    g_project_area = "Ruvessa";

    // Without the project database the form still reads its settings, so that an Exit never
    // replaces them with values that were not loaded; only the data control stays unbound.
    const std::string database = g_project_dir + "\\OXV.mdb";
    if (m_check_if_file_exist_f003(database)) {
      Data1.set_database_name(database);
      Data1.set_record_source("Spar");
    } else {
      dialogs::msg_box(kDatabaseMissing, dialogs::vbOKOnly);
    }

    if (g_op_code == 3 || g_op_code == 4 || g_op_code == 8 || g_op_code == 9) Check3.set_enabled(false);
    if (g_op_code == 1) {
      Frame3.set_visible(true);
      Check4.set_visible(true);
      if (g_site_profile == 1) Check4.set_value(forms::vbUnchecked);
    }
    load_settings();
  });
}

// Reads prop_orig_defaults.txt into the boxes. A missing file, or one holding only the placeholder
// numbers an earlier version wrote, leaves the boxes as they are; nothing is written.
void FRM_PROP::load_settings() {
  base::ch_dir(g_project_dir);
  if (!m_check_if_file_exist_f003(kPrototypeSettingsFile)) return;
  settings_loaded_ = false;
  bool refused = false;
  const auto blocks = read_prototype_settings(kPrototypeSettingsFile, &refused);
  if (!placeholder_settings(blocks)) {
    for (std::size_t n = 0; n < blocks.size(); ++n)
      for (int k = 0; k < 9; ++k)
        Text1[kBlockBases[n] + k].set_text(base::number_text(blocks[n][static_cast<std::size_t>(k)]));
  }
  // A set-aside line is replaced only by an explicit Save Settings, once the person has seen the
  // default values the form shows in its place.
  settings_loaded_ = !refused;
}

void FRM_PROP::write_settings() {
  // Only checked values are written: a box that breaks its rule keeps the file as it is.
  if (forms::refused_box(*this)) return;
  base::ch_dir(g_project_dir);
  std::vector<PrototypeTexts> blocks;
  for (int base_box : kBlockBases) {
    PrototypeTexts block;
    for (int k = 0; k < 9; ++k) block[static_cast<std::size_t>(k)] = Text1[base_box + k].text();
    blocks.push_back(block);
  }
  write_prototype_settings(kPrototypeSettingsFile, blocks);
}

void FRM_PROP::Command1_Click() {
  for (int base_box : kBlockBases) {
    if (base_box == 1) continue;
    for (int k = 0; k < 9; ++k) Text1[base_box + k].set_text(Text1[1 + k].text());
  }
}

void FRM_PROP::Command2_Click() {
  run_procedure(kSaveFailure, [this] {
    write_settings();
    settings_loaded_ = true;
    dialogs::msg_box("Settings saved", dialogs::vbInformation);
  });
}

void FRM_PROP::Command4_Click() {
  run_procedure(kSaveFailure, [this] {
    if (settings_loaded_) write_settings();
  });
  close_step_windows(*this);
}
