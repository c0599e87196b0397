#include "sitesuite/menu_import/bh_database.h"

#include <array>

#include "base/drives.h"
#include "base/errors.h"
#include "platform/dialogs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_outcome.h"
#include "shell/step_registry.h"
#include "sitesuite/menu_import/m_qy_bha_p032.h"
#include "sitesuite/menu_import/site_database.h"
#include "sitesuite/menu_import/site_table_export.h"

namespace {
const bool registered = forms::register_form<bh_database>();

struct Tab {
  const char* caption;
  const char* data_caption;
  const char* table;
  const char* export_file;
};
constexpr std::array<Tab, 4> kTabs{{{"Collar", "Collar", "COLLAR", "collar_exp.csv"},
                                    {"Assay", "Assay", "ASSAY", "assay_exp.csv"},
                                    {"Geology", "Geology", "GEOLOGY", "geology_exp.csv"},
                                    {"Survey", "Survey", "SURVEY", "survey_exp.csv"}}};

// The database the form binds for the site profile.
std::string database_file() {
  switch (g_site_profile) {
    case 6:
      return kSiteDatabaseFile;
    case 4:
      return "zbloxv.mdb";
    default:
      return "bh_database.mdb";
  }
}

// Why a stage stopped: the error its handler reported, or nothing more when it stopped on its own
// (it then said why itself).
std::string stop_reason() {
  return last_failure_reason().empty() ? std::string() : ": " + last_failure_reason();
}

// Runs one stage of "Desurvey" through the registry of steps: empty when it reported that it
// finished (its outcome, in g_step_done), else what went wrong.
std::string stage_failure(const char* routine, const char* stage) {
  if (!shell::step_registered(routine)) return std::string(stage) + " is not available in this build";
  g_step_done = 0;
  clear_last_failure_reason();
  shell::call_step(routine);
  return g_step_done == -1 ? std::string() : std::string(stage) + " stopped" + stop_reason();
}

}  // namespace

const char* site_export_file(int tab) {
  return kTabs.at(tab - 1).export_file;
}

bh_database::bh_database() : Form(form_name) {
  set_caption("Vantor Database Options");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .start_up_position = forms::StartUpPosition::CenterScreen});
  move(0, 0, 13080, 10590);
  design_tabs();

  Frame2.set_caption("");
  Frame2.set_geometry({120, 7920, 12735, 1095});
  Command5.set_caption("Desurvey Drill hole file(BHA)");
  Command5.set_container(Frame2);
  Command5.set_geometry({120, 240, 3015, 495});
  Command19.set_caption("Export/Report");
  Command19.set_container(Frame2);
  Command19.set_geometry({3240, 240, 2055, 495});
  Command19.set_tool_tip_text("This option export the collar table");
  Frame3.set_caption("");
  Frame3.set_container(Frame2);
  Frame3.set_geometry({5520, 120, 6975, 855});
  int left = 120;
  for (auto [box, caption] :
       {std::pair{&Check1, "Blastholes (BH)"}, {&Check2, "DD (DDH)"}, {&Check3, "RC (RCD)"}}) {
    box->set_caption(caption);
    box->set_container(Frame3);
    box->set_geometry({left, 300, 2175, 255});
    left += 2280;
  }
  Check1.set_value(forms::vbChecked);
  Frame4.set_caption("");
  Frame4.set_geometry({120, 9060, 12735, 855});
  Label1.set_caption("");
  Label1.set_container(Frame4);
  Label1.set_geometry({120, 120, 12495, 255});
  ProgressBar1.set_container(Frame4);
  ProgressBar1.set_geometry({120, 420, 12495, 315});
  ProgressBar1.set_range(0, 100);
  Command4.set_caption("Exit");
  Command4.set_geometry({120, 10020, 1215, 435});

  Command19.on(forms::Event::Click, [this] { export_open_tab(); });
  Command5.on(forms::Event::Click, [this] { desurvey(); });
  Command4.on(forms::Event::Click, [this] {
    unload();
    shell::show_step_form("vantor");
  });
}

void bh_database::design_tabs() {
  Frame1.set_caption("");
  Frame1.set_back_color(forms::kWhite);
  Frame1.set_geometry({120, 120, 12735, 7695});
  SSTab1.set_container(Frame1);
  SSTab1.set_geometry({120, 120, 12495, 7455});
  const std::array<std::pair<forms::CommandButton*, forms::CommandButton*>, 4> buttons{
      {{&Command9, &Command2}, {&Command10, &Command6}, {&Command11, &Command7}, {&Command12, &Command8}}};
  const std::array<std::pair<forms::Data*, const char*>, 4> drill_holes{
      {{&Data1, "DH Collar"}, {&Data2, "DH Assay"}, {&Data3, "DH Litho"}, {&Data4, "DH Survey"}}};
  for (int tab = 1; tab <= 4; ++tab) {
    const Tab& t = kTabs[tab - 1];
    SSTab1.add_tab(t.caption);
    forms::Data& data = Data.add(tab);
    data.set_caption(t.data_caption);
    data.set_record_source(t.table);
    data.set_container(SSTab1, tab - 1);
    data.set_geometry({120, 6600, 4095, 375});
    forms::DBGrid& grid = DBGrid.add(tab);
    grid.set_data_source(data);
    grid.set_container(SSTab1, tab - 1);
    grid.set_geometry({120, 480, 12255, 6015});
    grid.set_allow_add_new(true);
    grid.set_allow_delete(true);
    auto [add, remove] = buttons[tab - 1];
    add->set_caption("Add New");
    add->set_container(SSTab1, tab - 1);
    add->set_geometry({4440, 6600, 1215, 375});
    add->on(forms::Event::Click, [this, tab] { add_new(tab); });
    remove->set_caption("Delete");
    remove->set_container(SSTab1, tab - 1);
    remove->set_geometry({5760, 6600, 1215, 375});
    remove->on(forms::Event::Click, [this, tab] { delete_current(tab); });
    auto [hole_data, table] = drill_holes[tab - 1];
    hole_data->set_caption(tab == 1 ? "DD Collar" : "Data" + std::to_string(tab));
    hole_data->set_record_source(table);
    hole_data->set_visible(false);
  }
  for (forms::Data* data : {&Data[1], &Data[2], &Data[3], &Data[4], &Data1, &Data2, &Data3, &Data4})
    data->set_connect("Access 2000;");
  SSTab1.set_tab(3);
}

void bh_database::Form_Load() {
  base::ch_dir(g_project_dir);
  const std::string database = g_project_dir + "\\" + database_file();
  for (int tab = 1; tab <= 4; ++tab) Data[tab].set_database_name(database);
  if (g_site_profile == 6)
    for (forms::Data* data : {&Data1, &Data2, &Data3, &Data4}) data->set_database_name(database);
}

void bh_database::add_new(int tab) {
  try {
    Data[tab].add_row();
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box(e.description());
  }
}

void bh_database::delete_current(int tab) {
  forms::Data& data = Data[tab];
  try {
    data.delete_current();
    data.move_next();
    if (data.eof()) data.move_last();
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box(e.description());
  }
}

void bh_database::export_open_tab() {
  const int tab = SSTab1.tab() + 1;
  const std::string file = site_export_file(tab);
  try {
    export_site_table(Data[tab].database_name(), kTabs[tab - 1].table, file,
                      [this](int percent) { ProgressBar1.set_value(static_cast<float>(percent)); });
  } catch (const base::RuntimeError& e) {
    ProgressBar1.set_value(0);
    dialogs::msg_box(e.description());
    return;
  }
  hide();
  g_op_code = 0;
  g_current_file = file;
  shell::show_step_form("frm_view_csv", forms::Modality::Modal);
  if (loaded()) show();
}

// The step is read from bhabl, the samples the import writes and the first reef codes are given to, and
// from what the import and the reef codes each report. A run that did not finish names what went wrong,
// the form stays open and g_step_done stays clear, so the grade-control chain does not mark its first
// step done over a bhabl that is stale or missing.
void bh_database::desurvey() {
  clear_last_failure_reason();
  StepOutcome outcome("Import BHABL");
  outcome.expect(StepOutput{"bhabl.dm"});
  const SiteImportResult import = m_qy_bha_p032();
  if (!import.finished) {
    outcome.cause("the import and desurvey of the site data stopped at \"" + import.failed_step + "\"" +
                  stop_reason());
  } else {
    g_op_code = 1;
    if (std::string failed = stage_failure("m_qy_initial_flag_p038", "the initial reef codes of bhabl");
        !failed.empty())
      outcome.cause(std::move(failed));
  }
  if (!outcome.tell("Import BHABL Complete", dialogs::vbInformation)) {
    g_step_done = 0;
    if (loaded()) show();
    return;
  }
  unload();
  g_step_done = -1;
}
