#include "reconciliation/frm_recon_tail.h"

#include <initializer_list>
#include <utility>

#include "base/drives.h"
#include "base/errors.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "reconciliation/date_boxes.h"
#include "reconciliation/name_box_layout.h"
#include "reconciliation/setting_items.h"
#include "reconciliation/tailings_definition.h"
#include "shared/box_rules.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {

const bool registered = forms::register_form<frm_recon_tail>();

constexpr int kReconOptions = 1;
constexpr int kFiles = 2;
constexpr int kReports = 4;
constexpr int kTailingsReconciliation = 26;

template <class Box>
void place_all(std::initializer_list<std::pair<Box*, const char*>> boxes, forms::Control& container, int tab,
               int left, int top, int width = 3000) {
  int row = 0;
  for (const auto& [box, caption] : boxes) {
    box->set_caption(caption);
    box->set_geometry({left, top + 300 * row++, width, 255});
    box->set_container(container, tab);
  }
}

}  // namespace

frm_recon_tail::frm_recon_tail() : Form(form_name) {
  set_caption("Reconciliation Tailings");
  set_style({.border_style = forms::BorderStyle::FixedDialog, .min_button = false, .max_button = false});
  move(0, 0, 9840, 8160);
  Picture1.set_geometry({0, 0, 9840, 720});
  Label1.set_caption("Reconciliation - Tailings Dams Operations");
  Label1.set_font({.size = 12, .bold = true});
  Label1.set_geometry({120, 180, 9500, 330});
  Label1.set_container(Picture1);
  SSTab1.set_geometry({120, 840, 9600, 6600});
  // Two pages the form was designed with held nothing and had no name: they are left out.
  for (const char* caption :
       {"General Info", "Recon Options", "Files", "Process Plant Actual Measurements", "Reports"})
    SSTab1.add_tab(caption);

  // "Recon Options"
  place_all<forms::CheckBox>({{&Check1, "Block Models vs Volumes mined"},
                              {&Check2, "Block Model vs PPAM"},
                              {&Check5, "Production Call vs PPAM"}},
                             SSTab1, kReconOptions, 240, 480);
  Check1.set_value(forms::vbChecked);
  Frame1.set_caption("Period");
  Frame1.set_geometry({3480, 420, 2280, 1860});
  Frame1.set_container(SSTab1, kReconOptions);
  place_all<forms::OptionButton>({{&Option1, "Daily"},
                                  {&Option2, "Weekly"},
                                  {&Option3, "Monthly"},
                                  {&Option4, "Yearly"},
                                  {&Option7, "Other"}},
                                 Frame1, -1, 120, 240, 2040);
  Option3.set_value(true);
  Frame2.set_geometry({240, 1560, 3000, 600});
  Frame2.set_container(SSTab1, kReconOptions);
  Option5.set_caption("Start date");
  Option5.set_geometry({120, 240, 1300, 255});
  Option5.set_container(Frame2);
  Option6.set_caption("End Date");
  Option6.set_geometry({1560, 240, 1300, 255});
  Option6.set_container(Frame2);
  Option5.set_value(true);
  int column = 0;
  for (const char* caption : {"Year", "Month", "Day"}) {
    auto& label = lblDate.add(column);
    label.set_caption(caption);
    label.set_geometry({240 + 840 * column++, 2280, 780, 255});
    label.set_container(SSTab1, kReconOptions);
  }
  column = 0;
  for (forms::TextBox* box : {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6}) {
    box->set_geometry({240 + 840 * (column % 3), 2580 + 420 * (column / 3), 780, 285});
    box->set_container(SSTab1, kReconOptions);
    ++column;
  }
  Label3.set_caption("Meaurement Type");
  Label3.set_geometry({6000, 480, 3300, 255});
  Label3.set_container(SSTab1, kReconOptions);
  place_all<forms::CheckBox>(
      {{&Check8, "Use Surveyd Volume (DTM's)"}, {&Check9, "Surveyed Volumes (Solid)"}, {&Check3, "Polygons"}},
      SSTab1, kReconOptions, 6000, 780);
  const std::pair<forms::Label*, forms::TextBox*> measures[] = {
      {&Label4, &Text23}, {&Label5, &Text24}, {&Label6, &Text20}};
  const char* captions[] = {"Bench", "Hieght", "Survey Volume from Survey(m3)"};
  for (int i = 0; i < 3; ++i) {
    measures[i].first->set_caption(captions[i]);
    measures[i].first->set_geometry({6000, 1800 + 600 * i, 3300, 255});
    measures[i].first->set_container(SSTab1, kReconOptions);
    measures[i].second->set_geometry({6000, 2070 + 600 * i, 1500, 285});
    measures[i].second->set_container(SSTab1, kReconOptions);
  }
  Text20.set_text("239613");
  forms::accepts(Text20, volume_rule(), "Survey Volume from Survey(m3)");
  accept_date_row(Text1, Text2, Text3, "Start date", EmptyDateRow::TakenByTheRun);
  accept_date_row(Text4, Text5, Text6, "End Date", EmptyDateRow::TakenByTheRun);
  accept_period(Text1, Text2, Text3, Text4, Text5, Text6);
  Calendar1.set_geometry({3480, 3660, 3240, 2520});  // below the survey volume box
  Calendar1.set_container(SSTab1, kReconOptions);
  // The day picked fills the start or the end row of date boxes, as in the block reconciliation; the
  // run reads the start month as its report number.
  Calendar1.on(forms::Event::Click, [this] {
    if (Option5.value())
      fill_date_row(Calendar1.value(), Text1, Text2, Text3);
    else
      fill_date_row(Calendar1.value(), Text4, Text5, Text6);
  });

  // "Files"
  place_frames(SSTab1, kFiles,
               {{&Frame3, "Block Models", {120, 420, 4560, 1800}},
                {&Frame4, "Grade Control Polygons", {120, 2340, 4560, 1440}},
                {&Frame8, "Truck Counts", {120, 3900, 4560, 1080}},
                {&Frame5, "Surveyed DTM", {4800, 420, 4560, 1440}},
                {&Frame6, "Other Polygons", {4800, 1980, 4560, 1080}},
                {&Frame7, "Wireframe Solid", {4800, 3180, 4560, 1080}}});
  const NameBoxPlace boxes[] = {
      {7, &Frame3, 0, "Block Model 1", ""},
      {13, &Frame3, 1, "Block Model 2", ""},
      {14, &Frame3, 2, "Block Model 3", ""},
      {15, &Frame3, 3, "Block Model 4", ""},
      {10, &Frame4, 0, "Plan perimeter GCPG", ""},
      {11, &Frame4, 1, "GCPG - Mined Perimeter", ""},
      {12, &Frame4, 2, "Mining Foot Print perimeter", ""},
      {21, &Frame8, 0, "Truck Count data", ""},
      {22, &Frame8, 1, "Results File", ""},
      {8, &Frame5, 0, "Previuos Surface", ""},
      {9, &Frame5, 1, "Current Surface", ""},
      {25, &Frame5, 2, "Base DTM", ""},
      {16, &Frame6, 0, "Polygon 1", ""},
      {17, &Frame6, 1, "Polygon 2", ""},
      {18, &Frame7, 0, "Wireframe 1", ""},
      {19, &Frame7, 1, "Wireframe 2", ""},
  };
  for (const NameBoxPlace& place : boxes) place_name_box(*this, lblBox, place);
  for (int index = 0; index < static_cast<int>(kBrowseBoxes.size()); ++index)
    place_browse_button(*this, Command8, index, kBrowseBoxes[static_cast<std::size_t>(index)]);
  // Boxes the run does not type into: their names come from the settings file only.
  for (int number : {13, 14, 15, 10, 16, 17, 18, 19, 21, 22}) name_box(*this, number).set_enabled(false);
  for (int index : {2, 3, 4, 12, 5, 6, 7, 8, 13, 14}) Command8[index].set_enabled(false);
  Command8.on(forms::Event::Click, [this](int index) {
    browse_into(name_box(*this, kBrowseBoxes.at(static_cast<std::size_t>(index))));
  });
  Command1.set_caption("Save");
  Command1.set_geometry({8040, 5520, 1335, 405});
  Command1.set_container(SSTab1, kFiles);
  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  forms::checks_boxes(Command1, "Nothing was saved.");

  MSChart1.set_geometry({240, 480, 9000, 5200});
  MSChart1.set_container(SSTab1, kReports);

  Command3.set_caption("Exit");
  Command3.set_geometry({8280, 7560, 1335, 405});
  Command3.on(forms::Event::Click, [this] { unload(); });
  Command2.set_caption("Apply");
  Command2.set_geometry({6840, 7560, 1335, 405});
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
  forms::checks_boxes(Command2, "Nothing was saved or run.");
}

void frm_recon_tail::Form_Load() {
  SSTab1.set_tab(kFiles);
  base::ch_dir(g_project_dir);
  const auto names = read_tailings_definition();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i]) name_box(*this, kDefinitionBoxes[i]).set_text(*names[i]);
}

// Writes recon_tailings_def.txt in the current directory; a file that cannot be written is told.
bool frm_recon_tail::save_definition() {
  TailingsDefinition names;
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = name_box(*this, kDefinitionBoxes[i]).text();
  try {
    write_tailings_definition(names);
    return true;
  } catch (const base::RuntimeError& error) {
    dialogs::msg_box("recon_tailings_def.txt could not be written: " + error.description() + ".",
                     dialogs::vbCritical);
    return false;
  }
}

void frm_recon_tail::Command1_Click() {
  base::ch_dir(g_project_dir);
  save_definition();
}

void frm_recon_tail::Command2_Click() {
  if (!save_definition()) return;
  hide();
  if (Check1.value() != forms::vbChecked) return;
  g_op_code = kTailingsReconciliation;
  // The origins form's "Apply" needs a ticked reef, so the reef form is shown beside it.
  shell::show_step_form("FRM_PROP");
  shell::show_step_form("frm_reefs");
}
