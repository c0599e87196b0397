#include "dataprep/Frm_rotate.h"

#include <string>
#include <utility>

#include "dataprep/form_layout.h"
#include "dataprep/rotation_settings.h"
#include "dataprep/step_log.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "shared/Frm_lm_ft.h"
#include "shared/code_tables.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/frm_zbl_data.h"
#include "shared/shared_state.h"
#include "shared/step_outputs.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = forms::register_form<Frm_rotate>();

constexpr const char* kNoReefs = "You have not selected any reefs";

}  // namespace

Frm_rotate::Frm_rotate() : Form(form_name) {
  set_caption("Rotate Data for 3D/2D Estimation");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(4200, 0, 6375, 6120);

  Frame1.set_caption("Rotation");
  Frame1.set_geometry({120, 120, 3495, 5280});
  forms::Label* labels[] = {&Label1, &Label2, &Label3, &Label4,  &Label5,  &Label6,
                            &Label7, &Label8, &Label9, &Label10, &Label11, &Label12};
  const auto boxes = setting_boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    forms::Label& label = *labels[i];
    label.set_container(Frame1);
    boxes[i]->set_container(Frame1);
    stack_labelled_boxes(
        {{label, *boxes[i], kRotationSettings[i].caption, kRotationSettings[i].design_default}},
        240 + 420 * static_cast<int>(i), 1815, 2040, 1335);
    forms::accepts(*boxes[i], rotation_setting_rule(i), kRotationSettings[i].caption);
  }

  Frame2.set_caption("Files");
  // The dip-domain perimeters go with the domain perimeters: the rotated variograms and estimates
  // select their composites and cells by both.
  stack_in_frame(Frame2, {3720, 120, 2535, 2820},
                 {{Check1, "Wireframes"},
                  {Check2, "Composite Data"},
                  {Check3, "Project Perimeter "},
                  {Check4, "Domain perimeters"},
                  {Check8, "Dip domain perimeters"},
                  {Check6, "gcpg perimeters"},
                  {Check5, "Topo"},
                  {Check7, "Block Models"}},
                 300);
  for (forms::CheckBox* box : {&Check1, &Check2, &Check3, &Check4, &Check8, &Check6, &Check5})
    box->set_value(forms::vbChecked);
  Frame3.set_caption("Direction");
  stack_in_frame(Frame3, {3720, 3060, 2535, 855}, {{Option1, "Rotate"}, {Option2, "Rotate Back"}}, 300);
  Option1.set_value(true);

  Command3.set_caption("save settings");
  Command3.set_geometry({3720, 4140, 2535, 375});
  Command2.set_caption("Apply");
  Command2.set_geometry({1320, 5520, 1095, 375});
  Command2.set_enabled(false);
  Command1.set_caption("Exit");
  Command1.set_geometry({120, 5520, 1095, 375});
  Command1.set_enabled(false);
  // The settings are saved between commas and go into the rotation's command as numbers.
  forms::checks_boxes(Command3, "Nothing was saved.");
  forms::checks_boxes(Command2, "The rotation did not run.");

  Check7.on(forms::Event::Click, [this] { Check7_Click(); });
  Command3.on(forms::Event::Click, [this] { Command3_Click(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  forms::close_box_as(Command1);
}

std::array<forms::TextBox*, 12> Frm_rotate::setting_boxes() {
  return {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text7, &Text8, &Text9, &Text10, &Text11, &Text12};
}

// The saved settings in their boxes; a file with fewer items leaves the later boxes at their design
// texts, and a file that cannot be read leaves them all.
void Frm_rotate::Form_Load() {
  move(g_next_left, g_next_top);
  const auto items = read_rotation_settings();
  const auto boxes = setting_boxes();
  for (std::size_t i = 0; i < boxes.size() && i < items.size(); ++i)
    if (!items[i].empty()) boxes[i]->set_text(items[i]);
}

// Ticking or unticking: the picker of the block models to bring back.
void Frm_rotate::Check7_Click() {
  g_next_left = 9000;
  g_next_top = 0;
  forms::instance<frm_zbl_data>().show();
}

void Frm_rotate::Command3_Click() {
  std::array<std::string, kRotationSettingCount> texts;
  const auto boxes = setting_boxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) texts[i] = boxes[i]->text();
  try {
    write_rotation_settings(texts);
  } catch (const base::RuntimeError& error) {
    dialogs::msg_box(std::string(kRotationSettingsFile) + " could not be written: " + error.what(),
                     dialogs::vbCritical);
  }
}

void Frm_rotate::Command2_Click() {
  if (!m_main_p074_any_reef_selected()) {
    dialogs::msg_box(kNoReefs);
    return;
  }
  m_check_if_rotate_files_exist_p103();
  if (g_yes_no_answer == kFalse) return;
  hide_background_window();
  // The rotation reads this form; it is reached through the steps, so that the form does not depend
  // on the procedure that depends on it.
  shell::call_step("m_rotate_data_p047");
  // Also after a run that stopped: the form stays available for another run.
  show_background_window();
}

void Frm_rotate::Command1_Click() {
  unload();
  unload_background_window();
  show_main_window();
}

bool rotation_settings_are_numbers(Frm_rotate& form) {
  return forms::boxes_hold(form, "The rotation did not run.");
}

void m_check_if_rotate_files_exist_p103() {
  g_yes_no_answer = kTrue;
  auto& form = forms::instance<Frm_rotate>();
  const std::string in = form.Option1.value() ? "" : "rt_";
  auto fail = [](const std::string& message) {
    dialogs::msg_box(message, dialogs::vbCritical);
    g_yes_no_answer = kFalse;
  };
  // A missing input is told in the step's own words, then with the step that makes it.
  auto missing = [&fail](const std::string& message, const std::string& file, const std::string& called) {
    fail(message + " " + made_by_sentence(file, called));
  };
  if (ticked(form.Check1) && !m_check_if_file_exist_f003(in + "reef_tr.dm"))
    return missing(in + "reef_tr.dm and " + in + "reef_pt.dm do not exist.", in + "reef_tr.dm", "them");
  if (ticked(form.Check2)) {
    const std::string name =
        in + "comp" + m_get_ftype_f010(forms::instance<Frm_lm_ft>().type_index()) + ".dm";
    if (!m_check_if_file_exist_f003(name)) return missing("File " + name + " does not exists.", name, name);
  }
  if (ticked(form.Check3) && !m_check_if_file_exist_f003(in + "project_per.dm"))
    return missing(in + "project_per.dm does not exists.", in + "project_per.dm", in + "project_per.dm");
  // The first ticked reef whose file <in><reef><suffix>.dm is missing, empty when none is.
  auto first_missing = [&in](const std::string& suffix) -> std::string {
    auto& reefs = forms::instance<frm_reefs>();
    for (int i = 1; i <= kReefCount; ++i) {
      if (!ticked(reefs.rcb[i])) continue;
      const std::string name = in + m_get_reef_f024(static_cast<std::int16_t>(i)) + suffix + ".dm";
      if (!m_check_if_file_exist_f003(name)) return name;
    }
    return {};
  };
  for (auto [box, suffix] : {std::pair{&form.Check4, "dom_per"}, std::pair{&form.Check8, "dipdom_per"}})
    if (ticked(*box))
      if (const std::string name = first_missing(suffix); !name.empty())
        return missing("File " + name + " does not exists.", name, name);
  // The grade-control perimeters are drawn by hand: without them the run would stop at the first one
  // and leave the groups after it (the topography) unrotated.
  if (ticked(form.Check6))
    if (const std::string name = first_missing("_gcpg_per"); !name.empty())
      return fail("File " + name +
                  " does not exists. The grade-control perimeters are drawn for each reef; "
                  "untick \"gcpg perimeters\" to rotate without them.");
  if (ticked(form.Check5) && !m_check_if_file_exist_f003(in + "dtopo_tr.dm"))
    return missing("Files " + in + "dtopo_tr.dm and " + in + "dtopo_pt.dm do not exist.", in + "dtopo_tr.dm",
                   "them");
  if (ticked(form.Check7) && forms::instance<frm_zbl_data>().List1.list_count() == 0)
    return fail(" No block models selected");
}
