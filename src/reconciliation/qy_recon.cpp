#include "reconciliation/qy_recon.h"

#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "reconciliation/date_boxes.h"
#include "reconciliation/name_box_layout.h"
#include "reconciliation/recon_definition.h"
#include "reconciliation/setting_items.h"
#include "shared/box_rules.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

const bool registered = forms::register_form<qy_recon>();

constexpr int kGeneralInfo = 0;
constexpr int kReconOptions = 1;
constexpr int kTruckCounts = 2;
constexpr int kReports = 5;

constexpr int kBlockReconciliation = 25;

}  // namespace

qy_recon::qy_recon() : Form(form_name) {
  set_caption("Recon");
  set_style({.border_style = forms::BorderStyle::FixedDialog,
             .min_button = false,
             .max_button = false,
             .start_up_position = forms::StartUpPosition::CenterScreen});
  move(0, 0, 9840, 7560);

  Label1.set_caption("Reconciliation");
  Label1.set_font({.size = 12, .bold = true});
  Label1.set_geometry({120, 60, 9500, 330});
  Label2.set_caption("Reconciliation - Open Cast Operations");
  Label2.set_font({.size = 9.75, .bold = true});
  Label2.set_geometry({120, 420, 9500, 300});

  SSTab1.set_geometry({120, 780, 9600, 6060});
  for (const char* caption : {"General Info", "Recon Options", "Truck Counts",
                              "Process Plant Actual Measurements", "Stockpiles", "Reports"})
    SSTab1.add_tab(caption);

  // "General Info"
  Label3.set_caption("Recon Type");
  Label3.set_geometry({240, 480, 3000, 255});
  Label3.set_container(SSTab1, kGeneralInfo);
  int row = 0;
  for (const auto& [box, caption] : std::initializer_list<std::pair<forms::CheckBox*, const char*>>{
           {&Check1, "Block Model vs Block Model"},
           {&Check2, "Block Model vs PPAM"},
           {&Check3, "Block Model vs Truck Count"},
           {&Check4, "Stockpiles"},
           {&Check5, "Production Call vs PPAM"}}) {
    box->set_caption(caption);
    box->set_geometry({240, 780 + 300 * row++, 3000, 255});
    box->set_container(SSTab1, kGeneralInfo);
  }
  Check1.set_value(forms::vbChecked);

  Frame1.set_caption("Period");
  Frame1.set_geometry({3480, 420, 2280, 1860});
  Frame1.set_container(SSTab1, kGeneralInfo);
  row = 0;
  for (const auto& [option, caption] :
       std::initializer_list<std::pair<forms::OptionButton*, const char*>>{{&Option1, "Daily"},
                                                                           {&Option2, "Weekly"},
                                                                           {&Option3, "Monthly"},
                                                                           {&Option4, "Yearly"},
                                                                           {&Option7, "Other"}}) {
    option->set_caption(caption);
    option->set_geometry({120, 240 + 300 * row++, 1900, 255});
    option->set_container(Frame1);
  }
  Option3.set_value(true);

  Frame2.set_geometry({240, 2400, 3000, 600});
  Frame2.set_container(SSTab1, kGeneralInfo);
  Option5.set_caption("Start date");
  Option5.set_geometry({120, 240, 1300, 255});
  Option5.set_container(Frame2);
  Option6.set_caption("End Date");
  Option6.set_geometry({1560, 240, 1300, 255});
  Option6.set_container(Frame2);
  Option5.set_value(true);

  int column = 0;
  for (const auto& [label, caption] : std::initializer_list<std::pair<forms::Label*, const char*>>{
           {&Label4, "Year"}, {&Label5, "Month"}, {&Label6, "Day"}}) {
    label->set_caption(caption);
    label->set_geometry({240 + 840 * column++, 3120, 780, 255});
    label->set_container(SSTab1, kGeneralInfo);
  }
  column = 0;
  for (forms::TextBox* box : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6}) {
    box->set_geometry({240 + 840 * (column % 3), 3420 + 420 * (column / 3), 780, 285});
    box->set_container(SSTab1, kGeneralInfo);
    ++column;
  }
  Calendar1.set_geometry({3480, 2400, 3240, 2520});
  Calendar1.set_container(SSTab1, kGeneralInfo);
  Calendar1.on(forms::Event::Click, [this] { Calendar1_Click(); });

  Label7.set_caption("Meaurement Type");
  Label7.set_geometry({6000, 480, 3300, 255});
  Label7.set_container(SSTab1, kGeneralInfo);
  row = 0;
  for (const auto& [box, caption] : std::initializer_list<std::pair<forms::CheckBox*, const char*>>{
           {&Check6, "Grade Control Polygon"},
           {&Check10, "Use Mined perimeter"},
           {&Check8, "Use Surveyd Volume (DTM's)"},
           {&Check7, "Other Polygons"},
           {&Check9, "Surveyed Volumes (Solid)"}}) {
    box->set_caption(caption);
    box->set_geometry({6000, 780 + 300 * row++, 3300, 255});
    box->set_container(SSTab1, kGeneralInfo);
  }
  Check6.set_value(forms::vbChecked);
  Label8.set_caption("Survey Volume (m3)");
  Label8.set_geometry({6960, 2400, 2400, 255});
  Label8.set_container(SSTab1, kGeneralInfo);
  Text20.set_text("239613");
  forms::accepts(Text20, volume_rule(), "Survey Volume (m3)");
  Text20.set_geometry({6960, 2700, 1500, 285});
  Text20.set_container(SSTab1, kGeneralInfo);

  // "Recon Options": frames, then each name box with its label and its "..." button.
  place_frames(SSTab1, kReconOptions,
               {{&Frame3, "Block Models", {120, 420, 4560, 1800}},
                {&Frame4, "Grade Control Polygons", {120, 2340, 4560, 1440}},
                {&Frame8, "Truck Counts", {120, 3900, 4560, 1080}},
                {&Frame5, "Surveyed DTM", {4800, 420, 4560, 1080}},
                {&Frame6, "Other Polygons", {4800, 1620, 4560, 1080}},
                {&Frame7, "Wireframe Solid", {4800, 2820, 4560, 1080}}});
  const NameBoxPlace boxes[] = {
      {7, &Frame3, 0, "Block Model 1", "gc_combined_s"},
      {13, &Frame3, 1, "Block Model 2", "lucmod10"},
      {14, &Frame3, 2, "Block Model 3", ""},
      {15, &Frame3, 3, "Block Model 4", ""},
      {10, &Frame4, 0, "Plan perimeter GCPG", "gcpg_per"},
      {11, &Frame4, 1, "GCPG - Mined Perimeter", "mblk_0208"},
      {12, &Frame4, 2, "Mining Foot Print perimeter", "survey_per"},
      {21, &Frame8, 0, "Truck Count data", ""},
      {22, &Frame8, 1, "Results File", ""},
      {8, &Frame5, 0, "Previuos Surface", "080524_tr"},
      {9, &Frame5, 1, "Current Surface", "080624_tr"},
      {16, &Frame6, 0, "Polygon 1", ""},
      {17, &Frame6, 1, "Polygon 2", ""},
      {18, &Frame7, 0, "Wireframe 1", ""},
      {19, &Frame7, 1, "Wireframe 2", ""},
  };
  for (const NameBoxPlace& place : boxes) place_name_box(*this, lblBox, place);
  accept_date_row(Text1, Text2, Text3, "Start date", EmptyDateRow::RefusedByTheRun);
  accept_date_row(Text4, Text5, Text6, "End Date", EmptyDateRow::RefusedByTheRun);
  accept_period(Text1, Text2, Text3, Text4, Text5, Text6);
  for (int index = 0; index < static_cast<int>(kBrowseBoxes.size()); ++index)
    place_browse_button(*this, Command8, index, kBrowseBoxes[static_cast<std::size_t>(index)]);
  Command8.on(forms::Event::Click, [this](int index) { Command8_Click(index); });

  OLE1.set_geometry({240, 480, 4440, 4800});
  OLE1.set_container(SSTab1, kTruckCounts);
  OLE2.set_geometry({4800, 480, 4440, 4800});
  OLE2.set_container(SSTab1, kTruckCounts);
  MSChart1.set_geometry({240, 480, 9000, 5200});
  MSChart1.set_container(SSTab1, kReports);

  Command1.set_caption("Apply");
  Command1.set_geometry({6840, 6960, 1335, 405});
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  forms::checks_boxes(Command1, "Nothing was saved or run.");
  Command2.set_caption("Exit");
  Command2.set_geometry({8280, 6960, 1335, 405});
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  forms::checks_boxes(Command2, "Nothing was saved.");
}

forms::TextBox& qy_recon::name_box(int number) {
  return ::name_box(*this, number);
}

void qy_recon::Form_Load() {
  SSTab1.set_tab(kReconOptions);
  if (m_check_if_file_exist_f003(kReconDefinitionFile)) {
    const auto items = read_recon_definition();
    forms::TextBox* targets[] = {&Text7, &Text13, &Text10, &Text12, &Text8, &Text9, &Text20};
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i]) targets[i]->set_text(*items[i]);
  }
  if (g_site_profile == 6) {
    lblBox[11].set_enabled(false);
    Text11.set_enabled(false);
  }
}

// The user closed the window by its title bar: the main window comes back, so that the user is not
// left without one.
void qy_recon::Form_QueryUnload(std::int16_t& /*cancel*/, std::int16_t unload_mode) {
  if (unload_mode == forms::vbFormControlMenu) show_main_window();
}

// The day picked fills the start or the end row of date boxes.
void qy_recon::Calendar1_Click() {
  if (Option5.value())
    fill_date_row(Calendar1.value(), Text1, Text2, Text3);
  else
    fill_date_row(Calendar1.value(), Text4, Text5, Text6);
}

void qy_recon::Command8_Click(int index) {
  browse_into(name_box(kBrowseBoxes.at(static_cast<std::size_t>(index))));
}

std::array<std::string, 7> qy_recon::definition() const {
  return {Text7.text(), Text13.text(), Text10.text(), Text12.text(),
          Text8.text(), Text9.text(),  Text20.text()};
}

// Writes recon_def.txt. A failure is logged, and the user is told: the form is then hidden and the
// main window shown, so that no window is left stranded.
bool qy_recon::save_definition() {
  bool saved = false;
  run_procedure({347, "File recon_def.txt does not exist or is corrupted", "qy_recon.frm"},
                [&](Procedure& p) {
                  p.on_failure([this] {
                    base::close_channel(1);
                    hide();
                    dialogs::msg_box("The reconciliation settings could not be written to recon_def.txt.",
                                     dialogs::vbCritical);
                    show_main_window();
                  });
                  write_recon_definition(definition());
                  saved = true;
                });
  return saved;
}

void qy_recon::Command1_Click() {
  if (!save_definition()) return;
  if (Check1.value() == forms::vbChecked) {
    const auto why = incomplete_period(Text1, Text2, Text3, Text4, Text5, Text6, caption());
    if (!why.empty()) {
      dialogs::msg_box(why + " The settings were saved; nothing was run.", dialogs::vbExclamation);
      return;
    }
  }
  hide();
  if (Check1.value() != forms::vbChecked) {
    // Nothing to run: the user gets the main window back.
    show_main_window();
    return;
  }
  g_op_code = kBlockReconciliation;
  // The origins form's "Apply" needs a ticked reef, so the reef form is shown beside it.
  shell::show_step_form("FRM_PROP");
  shell::show_step_form("frm_reefs");
}

void qy_recon::Command2_Click() {
  if (!save_definition()) return;
  unload();
  show_main_window();
}
