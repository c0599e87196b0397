// What the suite's buttons, step boxes and menus do.
#include <string>

#include "base/drives.h"
#include "platform/dialogs.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/named_controls.h"
#include "shared/shared_state.h"
#include "shared/step_not_available.h"
#include "shared/step_windows.h"
#include "shell/master_files.h"
#include "shell/step_registry.h"
#include "sitesuite/menu_import/m_nsr_p075.h"
#include "sitesuite/menu_import/ore_block_table.h"
#include "sitesuite/menu_import/site_chains.h"
#include "sitesuite/menu_import/vantor.h"
#include "sitesuite/menu_import/variables_at_side.h"

namespace {

constexpr const char* kBenchView = "qy_pd";
constexpr const char* kVariables = "frm_sel_var";

// A form of another subsystem, found by name. A build without it says so and the suite stays as it
// is (the main window is not brought up beside it).
forms::Form* form_or_say(const char* name) {
  forms::Form* form = shell::step_form(name);
  if (!form) dialogs::msg_box(kStepNotAvailable);
  return form;
}

void show_form(const char* name, forms::Modality modality = forms::Modality::Modeless) {
  if (forms::Form* form = form_or_say(name)) form->show(modality);
}

void show_modal_with_code(std::int16_t code, const char* name) {
  g_op_code = code;
  show_form(name, forms::Modality::Modal);
}

// The bench view for the blast perimeters.
void open_blast_perimeters() {
  forms::Form* bench = form_or_say(kBenchView);
  if (!bench) return;
  g_op_code = 1;
  unload_background_window();
  bench->show(forms::Modality::Modal);
}

void open_ore_perimeters() {
  forms::Form* bench = form_or_say(kBenchView);
  if (!bench) return;
  hide_background_window();
  g_op_code = 2;
  bench->set_caption("Ore Block Perimeters");
  control_of<forms::CommandButton>(*bench, "Command4").set_caption("Get Info");
  bench->show(forms::Modality::Modal);
}

void open_pattern_design() {
  forms::Form* design = form_or_say("qy_pbh");
  if (!design) return;
  unload_background_window();
  design->show();
  m_swot_f030("Design Blast Holes");
}

void view_summary_report() {
  if (!m_check_if_file_exist_f003("bhsum.csv")) {
    dialogs::msg_box("File bhsum.csv not found", dialogs::vbCritical);
    return;
  }
  show_modal_with_code(9, "frm_view_csv");
}

}  // namespace

void vantor::wire_buttons() {
  Command12.on(forms::Event::Click, [this] {
    // Unloading the background window unloads the suite, which writes its settings.
    if (forms::Form* background = background_window(); background && background->loaded())
      background->unload();
    if (loaded()) unload();
    show_main_window();
  });
  Command15.on(forms::Event::Click, [] { run_grade_control_chain(); });
  Command3.on(forms::Event::Click, [] { run_short_term_chain(); });
  Command1.on(forms::Event::Click, [] {
    g_op_code = 1;
    m_nsr_p075();
  });
  // The model is asked for: the name stored last may be a log, a scratch file or a stale model.
  Command8.on(forms::Event::Click, [] { calculate_nsr_of_chosen_model(); });
  Command4.on(forms::Event::Click, [this] {
    // A cancelled dialog leaves g_current_file, and so the box, as it was.
    (void)m_get_dm_filename_p051("Block Model");
    Text16.set_text(g_current_file);
  });
  Command14.on(forms::Event::Click, [] { export_ore_block_table(); });
  Command9.on(forms::Event::Click, [] { open_blast_perimeters(); });
  Command10.on(forms::Event::Click, [] { open_pattern_design(); });
  Command2.on(forms::Event::Click, [] { open_ore_perimeters(); });
}

void vantor::wire_step_boxes() {
  Check1.on(forms::Event::Click, [this] {
    if (Check1.value() == forms::vbChecked) show_form("frm_compspec");
  });
  for (forms::CheckBox* box : {&Check2, &Check6, &Check8})
    box->on(forms::Event::Click, [] { show_variables_at_side(); });
  Check14.on(forms::Event::Click, [] { show_form(kVariables); });
  // What a tick tells needs no answer: it is a notice, which leaves the person ticking the next steps
  // rather than stopping them at a box to close first.
  Check15.on(forms::Event::Click, [] { dialogs::notice("", kCombineResourceNote); });
  // Step 2 is a reminder: ticking it shows the reminder and clears the box. Nothing runs, so nothing
  // is painted done.
  Check19.on(forms::Event::Click, [this] {
    if (Check19.value() != forms::vbChecked) return;
    dialogs::notice("", kFinaliseReminder);
    Check19.set_value(forms::vbUnchecked);
  });
}

void vantor::wire_menus() {
  mnudf.on(forms::Event::Click, [] { m_get_def_files_p050(); });
  mnudrc.on(forms::Event::Click, [] { show_form("cm_defreef", forms::Modality::Modal); });
  mnuds.on(forms::Event::Click, [] { show_form("qy_default"); });
  mnu_qygdf.on(forms::Event::Click, [] { m_get_master_files_p054(); });
  mnugco.on(forms::Event::Click, [] { show_modal_with_code(1, "view_access"); });
  mnu_sp.on(forms::Event::Click, [] { show_modal_with_code(2, "view_access"); });
  mnuep.on(forms::Event::Click, [] { show_modal_with_code(1, "view_access"); });
  mnu_var.on(forms::Event::Click, [] { show_form("view_vparp", forms::Modality::Modal); });
  mnuqyvil.on(forms::Event::Click, [] {
    g_current_file = "log_import.txt";
    show_form("frm_view_txt", forms::Modality::Modal);
  });
  mnuqyvbher.on(forms::Event::Click, [] { show_modal_with_code(6, "frm_view_csv"); });
  mnuqyvbsr.on(forms::Event::Click, [] { view_summary_report(); });
  mnunsrlog.on(forms::Event::Click, [] {
    g_current_file = "log_nsr.txt";
    show_modal_with_code(3, "Frm_view_doc");
  });
  // The blast-hole perimeters are the bench view's, opened as "Perimeters" opens it.
  mnubhp.on(forms::Event::Click, [] { open_blast_perimeters(); });
  mnuhisto.on(forms::Event::Click, [] { show_modal_with_code(4, "Formhelp"); });
  // "Update Domain Perimeters" is the perimeter update: without a code of its own the form would take
  // whatever operation code another step stored last.
  mnuudp.on(forms::Event::Click, [] {
    g_op_code = 1;
    show_form("frm_updatedom");
  });
}
