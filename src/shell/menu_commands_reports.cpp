// The "Reports" and "Tables" menus of the main window: each command names what is to be shown, through
// g_current_file or the viewer code in g_op_code, tests for the file where it must, and opens the viewer
// modally over the main window.
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"
#include "shell/Frm_view_doc.h"
#include "shell/fixed_file_viewers.h"
#include "shell/frm_main.h"
#include "shell/frm_ok.h"
#include "shell/frm_view_csv.h"
#include "shell/frm_view_txt.h"
#include "shell/frm_viewkrig.h"
#include "shell/menu_command_table.h"
#include "shell/view_access.h"
#include "shell/view_vpard.h"
#include "shell/view_vparp.h"

namespace shell::menu {

namespace {

bool exists(const char* file) {
  return m_check_if_file_exist_f003(file) != 0;
}

// The log test: a log of the project directory in the text viewer, or the message when it is missing.
bool view_log(const char* file, const std::string& missing) {
  if (!exists(file)) {
    dialogs::msg_box(missing, dialogs::vbInformation);
    return false;
  }
  g_current_file = file;
  show_modal(forms::instance<frm_view_txt>());
  return true;
}
Command log_test(const char* file) {
  return [file](frmMain&) { view_log(file, std::string("File ") + file + " does not exists"); };
}

template <class Viewer>
void view_code(std::int16_t code) {
  g_op_code = code;
  show_modal(forms::instance<Viewer>());
}
template <class Viewer>
Command viewer(std::int16_t code) {
  return [code](frmMain&) { view_code<Viewer>(code); };
}

// A borehole report in the CSV viewer when the import wrote it; the message names the file as users
// have always seen it.
Command csv_report(const char* file, std::int16_t code, const char* missing) {
  return [=](frmMain&) {
    if (exists(file))
      view_code<frm_view_csv>(code);
    else
      dialogs::msg_box(missing, dialogs::vbCritical);
  };
}

// Site profile 1 imports its boreholes as DD and RC files and has no combined report.
Command combined_report(const char* refusal, int refusal_style, Command view) {
  return [=](frmMain& main) {
    if (g_site_profile < 2)
      dialogs::msg_box(refusal, refusal_style);
    else
      view(main);
  };
}

// A statistics report chosen in the open-file dialog, in the document viewer. A cancelled dialog ends
// the command: the viewer never shows a file the user did not choose.
Command statistics_report(const char* description, const char* caption) {
  return [=](frmMain&) {
    g_op_code = 3;
    if (!m_get_file_p052("Statistica output files", description, "*.rtf")) return;
    auto& viewer = forms::instance<Frm_view_doc>();
    if (caption) viewer.set_caption(caption);
    show_modal(viewer);
  };
}

Command text_view(const char* file, forms::Modality modality) {
  return [=](frmMain&) {
    g_current_file = file;
    forms::instance<frm_view_txt>().show(modality);
  };
}

void variogram_model_parameters(Steps& s) {
  s.unload_main();
  s.store_code(3);
  s.open("frm_reefs", at(10, 0));
  s.open(forms::instance<frm_ok>(), at(8500, 7500));
  s.open("frm_sel_var", at(4000, 0));
  s.open("Frm_lm_ft", at(4000, 5500), [](forms::Form& panel) { hide_control(panel, "Command1"); });
}

// Site profiles 2, 5 and 6 have an SG table of their own; the others have none, and the viewer is not
// opened on a table that an earlier code left behind.
void sg_table(frmMain&) {
  std::int16_t code = 0;
  if (g_site_profile == 2) code = 9;
  if (g_site_profile == 5 || g_site_profile == 6) code = 8;
  if (code == 0) {
    dialogs::msg_box("No SG table belongs to site profile" + base::label_text(g_site_profile) + ".",
                     dialogs::vbInformation);
    return;
  }
  view_code<view_access>(code);
}

}  // namespace

void add_reports_and_tables_commands(CommandTable& table) {
  table.insert({
      {"mnuimlog", log_test("log_import.txt")},
      {"mnubher", combined_report("Use DD and RC options", dialogs::vbInformation, viewer<frm_view_csv>(6))},
      {"mnuvbhdd", csv_report("dderror.csv", 7, "File dderrro.csv not found")},
      {"mnuvrce", csv_report("rcerror.csv", 8, "File rcerrro.csv not found")},
      {"mnuvbhsum", combined_report("Use the DD and RC options", dialogs::vbOKOnly,
                                    csv_report("bhsum.csv", 9, "File bhsum.csv not found"))},
      {"mnuvbhsdd", csv_report("ddbhsum.csv", 10, "File ddbhsum.csv not found")},
      {"mnuvbsrc", csv_report("rcbhsum.csv", 11, "File rcbhsum.csv not found")},
      {"mnubhvol", viewer<frm_view_csv>(4)},
      {"mnucomplog", log_test("log_comp.txt")},
      {"mnudst", statistics_report("stats_decs_ (*.rtf)", "Descriptive Stats")},
      {"mnuvhpp", statistics_report("stats_hist_ (*.rtf)", "Histograms/Probability Plots")},
      {"mnu_vds",
       [](frmMain&) {
         g_op_code = 12;
         auto& viewer = forms::instance<frm_view_csv>();
         viewer.set_caption("Decluster Stats");
         show_modal(viewer);
       }},
      {"mnuvcm", statistics_report("stats_corr_ (*.rtf)", "Correlation Matrix")},
      {"mnuvta", statistics_report("stats_trend_ (*.rtf)", nullptr)},
      {"mnu_sml", no_action},
      {"mnusg", no_action},
      {"mnuvvl", viewer<frm_viewkrig>(3)},
      {"mnuvarm", step(variogram_model_parameters)},
      {"mnu_gml", text_view("log_gm.txt", forms::Modality::Modeless)},
      {"mnuvklf", viewer<frm_viewkrig>(1)},
      {"mnuielogf", log_test("ie_log.txt")},
      {"mnulclv", log_test("logconflim_log.txt")},
      {"mnusmulog",
       [](frmMain&) {
         // The SMU viewer follows whether or not the log test found the log.
         view_log("smu_gtc_log.txt", "File smu_gtc_log.txt does not exists");
         show_modal(forms::instance<frm_view_smu>());
       }},
      {"mnuvp", text_view("log_parcel.txt", forms::Modality::Modeless)},
      {"mnucgg", log_test("log_gg.txt")},
      {"mnurac", [](frmMain&) { view_log("whittle_log.csv", "whittle_log.csv does not exists"); }},
      {"mnufml", log_test("finalmodel_log.txt")},
      {"mnuvcml", no_action},
      {"mnuvgcl", viewer<frm_viewkrig>(2)},
      {"mnuvd", viewer<frm_view_csv>(1)},
      {"mnuvkrt", viewer<frm_view_csv>(5)},

      {"mnugrade", viewer<view_access>(1)},
      {"mnuspar", viewer<view_access>(2)},
      {"mnuvvgp", [](frmMain&) { show_modal(forms::instance<view_vparp>()); }},
      {"mnu_vdd", [](frmMain&) { show_modal(forms::instance<view_vpard>()); }},
      {"mnuktc", viewer<view_access>(4)},
      {"mnu_p_ruve", viewer<view_access>(5)},
      {"mnu_p_tolma", viewer<view_access>(6)},
      {"mnu_p_wen", viewer<view_access>(7)},
      {"mnusgt", sg_table},
      {"mnucoi", text_view("cur_cutoff.txt", forms::Modality::Modal)},
      {"mnuobd", viewer<view_access>(3)},
  });
}

}  // namespace shell::menu
