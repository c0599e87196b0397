#include "sitesuite/menu_import/vantor.h"

#include <vector>

#include "base/channels.h"
#include "base/drives.h"
#include "base/errors.h"
#include "base/text_rules.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "shared/box_rules.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"
#include "sitesuite/menu_import/site_settings.h"

namespace {
const bool registered = forms::register_form<vantor>();

constexpr const char* kDatabaseMissing = "OXV.mdb is not in working directory";
constexpr const char* kPricesMissing = "nsr_fin.txt is not in working directory";
constexpr const char* kPriceFile = "nsr_fin.txt";

struct Step {
  forms::CheckBox& box;
  const char* caption;
  const char* tool_tip;
};

// Places the step boxes of a chain's frame one under the other.
void place_steps(forms::Frame& frame, const std::vector<Step>& steps) {
  int top = 240;
  for (const Step& step : steps) {
    step.box.set_container(frame);
    step.box.set_geometry({120, top, 4095, 255});
    step.box.set_caption(step.caption);
    if (*step.tool_tip) step.box.set_tool_tip_text(step.tool_tip);
    top += 270;
  }
}

struct Setting {
  forms::Label& label;
  forms::TextBox& text;
  const char* caption;
  const char* value;
};

void place_settings(forms::Control& container, int tab, int left, int top,
                    const std::vector<Setting>& settings) {
  for (const Setting& s : settings) {
    s.label.set_container(container, tab);
    s.label.set_geometry({left, top, 2640, 255});
    s.label.set_caption(s.caption);
    s.text.set_container(container, tab);
    s.text.set_geometry({left + 2700, top - 30, 855, 285});
    s.text.set_text(s.value);
    top += 315;
  }
}

// The price factor of nsr_fin.txt as the suite shows it: a number written back the way the system
// writes numbers, with a blank in place of a plus sign. An item that is not a number is an error.
std::string price_text(const std::string& item) {
  const auto value = base::parse_number(item);
  if (!value) base::raise_error(base::err::kTypeMismatch, "Type mismatch");
  return base::label_text(static_cast<float>(*value));
}

}  // namespace

vantor::vantor() : Form(form_name) {
  set_caption("Vantor Main Menu System");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  move(4000, 0, 9480, 10305);

  Frame1.set_caption("");
  Frame1.set_geometry({120, 0, 9255, 10215});
  SSTab1.set_container(Frame1);
  SSTab1.set_geometry({105, 120, 9045, 9495});
  for (const char* caption : {"1) Grade Control", "2) Ore Perimeters", "3)Create Monthly GC Model",
                              "4) Monthly Short Term Model", "Blast Holes"})
    SSTab1.add_tab(caption);
  SSTab1.set_tab(3);
  Command12.set_caption("Exit");
  Command12.set_container(Frame1);
  Command12.set_geometry({105, 9705, 1215, 375});
  forms::close_box_as(Command12);

  design_grade_control_tab();
  design_settings_boxes();
  declare_box_rules();
  design_short_term_tab();
  design_other_tabs();
  design_menus();
  wire_buttons();
  wire_step_boxes();
  wire_menus();
}

void vantor::design_grade_control_tab() {
  Frame2.set_caption("Grade Control Process");
  Frame2.set_container(SSTab1, 0);
  Frame2.set_geometry({4560, 480, 4335, 5835});
  place_steps(
      Frame2,
      {{Check21, "1) Create Desurveyed BHABL file", "Create from GCS_DATABASE.MDB file BHABL.DM file"},
       {Check19, "2) Finalise MINZONE/DOMAIN/GEOZONE", ""},
       {Check20, "3) Update REEF_PER", "Not used "},
       {Check22, "4) Add Reef Codes", ""},
       {Check7, "5) Calculate NSR for BHABL", "File - BHABL"},
       {Check13, "6) Create Grade Envelope Flag for  BHABL",
        "Samples will be flag ore or waste according to criteria. Ore samples will be assigned reef codes. "
        "Select Reefs (W excluded - added automatically) Cal NSR first"},
       {Check1, "7) Create Composite File", "Bhabl file is used to create compbl1 for specific reefs"},
       {Check2, "8) Statistical Analysis",
        "Descriptive statistics, Histograms and Normal probability Plots. Output files - desc_stats.rtf and "
        "histogram.rtf"},
       {Check3, "9) Create Start Model", "BLOCK SIZE 5X5X10"},
       {Check4, "10) Create Geological Model",
        "This option will create dip models, proportional models and add sg. Final file is "
        "[reef_pgeom_filetype]"},
       {Check5, "11) Create Proportional Grade Model", "[reef]_pgrm"},
       {Check6, "12) Update variogram Models",
        "This option will update already created variogram models. Make sure the variogram models exist."},
       {Check8, "13) Create Krig Model", "[reef]_krig_bl1"},
       {Check10, "14) Combine Geo and Grade Models", "Output File -[reef]_finmod"},
       {Check11, "15) Combine Reef Models", "Output File - gc_combimed.dm"},
       {Check15, "16) Combine GC and Res models", ""},
       {Check18, "17) Calculate NSR for combined model", "Add NSR value to gc_combined model"},
       {Check12, "18) Export to Mine Planing", "Output file mplam_mod_id"},
       {Check16, "19 Update Grade Control Model",
        "Top Level, Base Level and project_per is used to select"}});
  // Steps 3, 18 and 19 never run: nothing enables their boxes.
  for (forms::CheckBox* box : {&Check20, &Check12, &Check16}) box->set_enabled(false);
  Command15.set_caption("Apply");
  Command15.set_container(Frame2);
  Command15.set_geometry({120, 5400, 1215, 330});

  Frame7.set_caption("");
  Frame7.set_container(SSTab1, 0);
  Frame7.set_geometry({4560, 6360, 4335, 615});
  Option2.set_caption("Use Block Model Method");
  Option2.set_container(Frame7);
  Option2.set_geometry({120, 60, 4000, 255});
  Option1.set_caption("Use Wireframes (REEF_TR/PT)");
  Option1.set_container(Frame7);
  Option1.set_geometry({120, 315, 4000, 255});  // above the frame's bottom line
  Option2.set_value(true);

  Frame8.set_caption("Krig Options");
  Frame8.set_container(SSTab1, 0);
  Frame8.set_geometry({4560, 7020, 4335, 855});
  Check14.set_caption("Prompt for Domains");
  Check14.set_container(Frame8);
  Check14.set_geometry({120, 240, 4000, 255});
  Check17.set_caption("Append to existing Krig Model");
  Check17.set_container(Frame8);
  Check17.set_geometry({120, 510, 4000, 255});
  Check9.set_caption("View Results in Display Window");
  Check9.set_container(SSTab1, 0);
  Check9.set_geometry({4560, 7950, 4335, 255});

  Data1.set_connect("Access 2000;");
  Data1.set_record_source("SG");
  Data1.set_container(SSTab1, 0);
  Data1.set_geometry({4560, 8400, 2535, 345});
}

void vantor::design_settings_boxes() {
  Frame3.set_caption(" 6) Setup Parameters for Boreholes to flag ore/waste");
  Frame3.set_container(SSTab1, 0);
  Frame3.set_geometry({120, 480, 4335, 2295});
  place_settings(Frame3, -1, 120, 270,
                 {{Label1, Text1, "Cut-Off Grade for AUTOT", "0.3"},
                  {Label3, Text3, "Cut-Off Grade For CUTOT", "0.3"},
                  {Label11, Text11, "NSR Cut-Off Value", "3"}});
  Option6.set_caption("Use AUTOT and CUTOT");
  Option6.set_container(Frame3);
  Option6.set_geometry({120, 1230, 2000, 255});
  Option7.set_caption("Use NSR Value");
  Option7.set_container(Frame3);
  Option7.set_geometry({2160, 1230, 2000, 255});
  Option7.set_value(true);
  place_settings(Frame3, -1, 120, 1590,
                 {{Label2, Text2, "Au Grade Inclusive distance (m)", "5"},
                  {Label4, Text4, "Cu Grade Inclusive distance (m)", "5"}});

  Frame4.set_caption("9) Search Parameters for Start Block Model");
  Frame4.set_container(SSTab1, 0);
  Frame4.set_geometry({120, 2820, 4335, 1575});
  place_settings(Frame4, -1, 120, 270,
                 {{Label8, Text8, "X Direction", "15"},
                  {Label9, Text9, "Y Direction", "15"},
                  {Label10, Text10, "Z Direction", "15"},
                  {Label6, Text6, "Tollerance (Ore Blocks)", "0.25"}});
  Frame5.set_caption("9) Search Start Model Extension");
  Frame5.set_container(SSTab1, 0);
  Frame5.set_geometry({120, 4440, 4335, 1260});
  place_settings(Frame5, -1, 120, 270,
                 {{Label18, Text18, "X Direction", "30"},
                  {Label19, Text19, "Y Direction", "30"},
                  {Label20, Text20, "Z Direction", "25"}});
  place_settings(SSTab1, 0, 240, 5820,
                 {{Label7, Text7, "Top Level (m)", "3970"}, {Label5, Text5, "Base Level (m)", "3800"}});
  Label5.set_tool_tip_text("All blocks below this Level will be ignored");

  Frame6.set_caption("NSR Calc");
  Frame6.set_container(SSTab1, 0);
  Frame6.set_geometry({120, 6540, 4335, 1935});
  place_settings(Frame6, -1, 120, 270,
                 {{Label14, Text14, "$Cu", "27.55"}, {Label15, Text15, "$Au", "19.774"}});
  Text14.set_enabled(false);
  Text15.set_enabled(false);
  Command1.set_caption("Calculate NSR BH");
  Command1.set_container(Frame6);
  Command1.set_geometry({120, 990, 4095, 375});
  Command8.set_caption("Calculate NSR Grade Model");
  Command8.set_container(Frame6);
  Command8.set_geometry({120, 1440, 4095, 375});
}

// What the panel's boxes accept, with the captions they are known by where two frames share a label.
// The procedures read them as they run and put them into their commands; the NSR cut-off, in
// dollars a tonne, takes the range of a cut-off grade. The prices are greyed and not checked.
void vantor::declare_box_rules() {
  const struct {
    forms::TextBox& box;
    const forms::BoxRule& rule;
    const char* caption;
  } boxes[] = {
      {Text1, cutoff_rule(), "Cut-Off Grade for AUTOT"},
      {Text3, cutoff_rule(), "Cut-Off Grade For CUTOT"},
      {Text11, cutoff_rule(), "NSR Cut-Off Value"},
      {Text2, distance_rule(), "Au Grade Inclusive distance (m)"},
      {Text4, distance_rule(), "Cu Grade Inclusive distance (m)"},
      {Text8, distance_rule(), "Search Parameters - X Direction"},
      {Text9, distance_rule(), "Search Parameters - Y Direction"},
      {Text10, distance_rule(), "Search Parameters - Z Direction"},
      {Text6, fraction_rule(), "Tollerance (Ore Blocks)"},
      {Text18, distance_rule(), "Start Model Extension - X Direction"},
      {Text19, distance_rule(), "Start Model Extension - Y Direction"},
      {Text20, distance_rule(), "Start Model Extension - Z Direction"},
      {Text7, elevation_rule(), "Top Level (m)"},
      {Text5, elevation_rule(), "Base Level (m)"},
      {Text13, elevation_rule(), "Short Term - Top Level (m)"},
      {Text12, elevation_rule(), "Short Term - Base Level (m)"},
      {Text16, file_name_rule(), "Cumulative GC Model"},
  };
  for (const auto& b : boxes) forms::accepts(b.box, b.rule, b.caption);
  forms::checks_boxes(Command15, "The grade-control run did not start.");
  forms::checks_boxes(Command3, "The short-term run did not start.");
  forms::checks_boxes(Command1, "The NSR was not calculated.");
  forms::checks_boxes(Command8, "The NSR was not calculated.");
  forms::checks_boxes(Command12, "The settings were not saved and the suite stays open to mend them.");
}

void vantor::design_short_term_tab() {
  Frame9.set_caption("Short Term Model Options");
  Frame9.set_container(SSTab1, 3);
  Frame9.set_geometry({120, 480, 4335, 3390});
  place_steps(Frame9,
              {{Check23, "1) Flag st_compbl1", "This file is created from compbl1 and reef_per"},
               {Check34, "2) Create Start Model", "BLOCK SIZE 5X5X10"},
               {Check33, "3) Create Geological Model",
                "This option will create dip models, proportional models and add sg. Final file is "
                "[reef_pgeom_filetype]"},
               {Check32, "4) Create Proportional Grade Model", "st_[reef]_pgrm"},
               {Check29, "5) Create Krig Model", "st_[reef]_krig_bl1"},
               {Check28, "6) Combine Geo and Grade Models", "Output File st_[reef]_finmod"},
               {Check27, "7) Combine Reef Models", "Output File - st_combimed_s.dm"},
               {Check24, "8) Comnine ST and GC models", "Output File -  st_combined_s"},
               {Check37, "9) Combine ST and Res models", "st_combined"},
               {Check39, "10) Calculate NSR for combined model", "Add NSR value to st_combined model"}});
  Command3.set_caption("Apply");
  Command3.set_container(Frame9);
  Command3.set_geometry({120, 2955, 1215, 330});
  place_settings(SSTab1, 3, 240, 4020,
                 {{Label13, Text13, "Top Level (m)", "3970"}, {Label12, Text12, "Base Level (m)", "3800"}});
  Label12.set_tool_tip_text("All blocks below this Level will be ignored");
  place_settings(SSTab1, 3, 240, 4800,
                 {{Label16, Text16, "Cumulative GC Model", "gcbm_month09"},
                  {Label17, Text17, "Final Short term Model", "BS090826"}});
  Text16.set_geometry({2940, 4770, 1815, 285});
  Text17.set_geometry({2940, 5085, 1815, 285});
  Command4.set_caption(".....");
  Command4.set_container(SSTab1, 3);
  Command4.set_geometry({4800, 4770, 495, 285});
}

void vantor::design_other_tabs() {
  Command2.set_caption(" Ore Perimeters Options");
  Command2.set_container(SSTab1, 1);
  Command2.set_geometry({240, 600, 3000, 495});
  Command14.set_caption("Export Table");
  Command14.set_container(SSTab1, 1);
  Command14.set_geometry({240, 1200, 3000, 495});

  Label21.set_caption("Blast Hole Design");
  Label21.set_container(SSTab1, 4);
  Label21.set_geometry({240, 600, 3000, 255});
  const std::vector<std::pair<forms::CommandButton*, const char*>> buttons{{&Command9, "Perimeters"},
                                                                           {&Command10, "Blast Holes"},
                                                                           {&Command11, "Report"},
                                                                           {&Command13, "Calc Area Vol"}};
  int top = 960;
  for (const auto& [button, caption] : buttons) {
    button->set_caption(caption);
    button->set_container(SSTab1, 4);
    button->set_geometry({240, top, 3000, 495});
    top += 600;
  }
  // The blast-design buttons are the only ways into the bench view, the pattern design and the ore
  // blocks, so they are enabled here; their forms are found by name and a build without them says so.
}

void vantor::design_menus() {
  struct Item {
    forms::Menu& menu;
    const char* caption;
    forms::Menu* parent;
  };
  const std::vector<Item> items{{mnufile, "File", nullptr},
                                {mnudf, "Get Default System Files", &mnufile},
                                {mnudrc, "Default Reef Codes", &mnufile},
                                {mnudefaults, "Defaults", nullptr},
                                {mnuds, "Default Settings", &mnudefaults},
                                {mnu_qygdf, "Get Default Files", &mnudefaults},
                                {mnu_st, "Setup Tables", nullptr},
                                {mnugco, "Grade Cut-off", &mnu_st},
                                {mnu_mc, "Metalurgical Constraints", &mnu_st},
                                {mnu_l1, "-", &mnu_st},
                                {mnu_sp, "Search Parameters", &mnu_st},
                                {mnuep, "Estimation Parameters", &mnu_st},
                                {mnu_var, "Variogram Parameters", &mnu_st},
                                {mnureports, "Reports", nullptr},
                                {mnubimp, "Borehole Import", &mnureports},
                                {mnuqyvil, "View Import Log", &mnubimp},
                                {mnuqyvbher, "View BH Error Report", &mnubimp},
                                {mnuqyvbsr, "View BH Summary Report", &mnubimp},
                                {mnunsrlog, "NSR Log", &mnureports},
                                {mnubh, "Blast Holes", &mnureports},
                                {mnubhp, "Blast Hole Perimeters", &mnubh},
                                {mnubhr, "Blast Holes ", &mnubh},
                                {mnupa, "Project Areas", &mnubh},
                                {mnupv, "Project Volumes", &mnubh},
                                {mnustats, "Stats", &mnureports},
                                {mnudescstats, "Descriptive Stats", &mnustats},
                                {mnuhisto, "Histograms", &mnustats},
                                {mnut, "Tools", nullptr},
                                {mnuudp, "Update Domain Perimeters", &mnut}};
  for (const Item& item : items) {
    item.menu.set_caption(item.caption);
    if (item.parent) item.menu.set_parent(*item.parent);
  }
}

void vantor::read_price_factors() {
  const int channel = base::free_file();
  base::open_channel(channel, kPriceFile, base::OpenMode::Input);
  try {
    const std::string cu = base::input_item(channel);
    const std::string au = base::input_item(channel);
    base::close_channel(channel);
    Text14.set_text(price_text(cu));
    Text15.set_text(price_text(au));
  } catch (...) {
    base::close_channel(channel);
    throw;
  }
}

void vantor::Form_Load() {
  settings_read_ = false;
  move(4000, 0);
  const char* failure = kDatabaseMissing;
  try {
    if (g_site_profile == 6) {
      Data1.set_database_name(g_project_dir + "\\OXV.mdb");
      Data1.set_record_source("Sg_qy");
      Data1.refresh();  // a missing project database is told now, with the message of this step
    }
    base::ch_dir(g_project_dir);
    failure = kPricesMissing;
    if (g_site_profile == 6) read_price_factors();
  } catch (const base::RuntimeError& e) {
    dialogs::msg_box(e.description() + "\n" + failure, dialogs::vbOKOnly, "Error Message");
    if (forms::Form* background = background_window(); background && background->loaded())
      background->unload();
    if (loaded()) unload();
    show_main_window();
    return;
  }
  read_site_settings(*this);
  settings_read_ = true;
}

// Whatever unloads the suite, the settings typed in it are kept: its own "Exit", the Exit of another
// panel or the background window's. A load that failed before the settings were read leaves the file
// alone.
void vantor::Form_Unload(std::int16_t& /*cancel*/) {
  if (settings_read_) write_site_settings(*this);
  settings_read_ = false;
}
