#include "gradecontrol/frm_flag.h"

#include <functional>
#include <vector>

#include "base/channels.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "platform/forms/close_box.h"
#include "shared/box_rules.h"
#include "shared/file_test.h"
#include "shared/settings_file.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {
const bool registered = forms::register_form<frm_flag>();

constexpr int kSetForeground = 65536;  // the message box comes to the foreground
constexpr const char* kReefs = "frm_reefs";
constexpr const char* kVariables = "frm_sel_var";

// Shows a step's form at its place (also stored as the shared position its load reads); a form this
// build lacks is reported as not available.
void show_step_form_at(const char* name, int left, int top) {
  g_next_left = left;
  g_next_top = top;
  forms::Form* form = shell::step_form(name);
  if (!form) return shell::step_not_available();
  form->show();
  form->move(left, top);
}

void unload_step_form(const char* name) {
  if (forms::Form* form = shell::step_form(name); form && form->loaded()) form->unload();
}

// The form's own "Apply" is disabled: the chain runs the step, not the form.
void disable_apply(const char* form_name, const char* button) {
  forms::Form* form = shell::step_form(form_name);
  if (!form) return;
  if (forms::Control* apply = form->control(button)) apply->set_enabled(false);
}

constexpr forms::Color kOrange = 0x000080FF;  // red 255, green 128, blue 0
constexpr forms::Color kRed = 0x000000FF;

constexpr SettingsFile kLevelSettings{kLevelFile, "Grade Control Options"};

// A level of the band: a height in metres.
const forms::BoxRule& level_rule() {
  return elevation_rule();
}

// The items of level.txt's line (none when the file is absent or empty); an item that is no level
// is told by file, line and form and left empty, so that its box keeps its design value.
std::vector<std::string> level_items() {
  if (!m_check_if_file_exist_f003(kLevelFile)) return {};
  SettingsReading reading(kLevelSettings, kLevelFile);
  if (reading.lines().empty()) return {};
  std::vector<std::string> items = base::read_items(reading.lines()[0]);
  for (std::size_t i = 0; i < items.size() && i < 2; ++i) {
    if (level_rule().holds(items[i])) continue;
    items[i].clear();
    reading.refuse(1, std::string(i == 0 ? "Top Level (m)" : "Base Level (m)") + " keeps its default value");
  }
  reading.tell();
  return items;
}

}  // namespace

frm_flag::frm_flag() : Form(form_name) {
  set_caption("Grade Control Options");
  set_style({.border_style = forms::BorderStyle::FixedSingle,
             .min_button = false,
             .max_button = false,
             .kind = forms::FormKind::MdiChild});
  set_back_color(kOrange);
  move(0, 0, 4725, 11475);

  struct Box {
    forms::Label& label;
    forms::TextBox& text;
    const char* caption;
    const char* value;
    const forms::BoxRule& rule;
  };
  auto place_boxes = [](forms::Frame& frame, int top, std::initializer_list<Box> boxes) {
    for (const Box& box : boxes) {
      box.label.set_container(frame);
      box.label.set_geometry({120, top, 3000, 255});
      box.label.set_caption(box.caption);
      box.text.set_container(frame);
      box.text.set_geometry({3240, top - 30, 1095, 285});
      box.text.set_text(box.value);
      forms::accepts(box.text, box.rule, box.caption);
      top += 330;
    }
  };
  Frame1.set_caption("Create Grade Envelope Flag for BHA");
  Frame1.set_geometry({120, 120, 4455, 1905});
  place_boxes(Frame1, 270,
              {{Label1, Text1, "Cut-Off Grade for Mineralised envelope", "0.1", cutoff_rule()},
               {Label3, Text3, "Cut-Off Grade For High Grade Pods", "0.35", cutoff_rule()},
               {Label2, Text2, "Low Grade Inclusive distance (m)", "6", distance_rule()},
               {Label4, Text4, "High Grade Inclusive distance (m)", "3", distance_rule()},
               {Label6, Text6, "Tollerance (Ore Blocks)", "0.25", fraction_rule()}});
  Frame2.set_caption("Search Parameters for Block Wireframe");
  Frame2.set_geometry({120, 2055, 4455, 1230});
  place_boxes(Frame2, 270,
              {{Label8, Text8, "X Direction", "6", distance_rule()},
               {Label9, Text9, "Y Direction", "9", distance_rule()},
               {Label10, Text10, "Z Direction", "3", distance_rule()}});

  Frame3.set_caption("Select Options");
  Frame3.set_geometry({120, 3300, 4455, 5535});
  int top = 240;
  auto place = [&](forms::Control& control, int left = 120, int width = 4200) {
    control.set_container(Frame3);
    control.set_geometry({left, top, width, 255});
    top += 285;
  };
  Check7.set_caption("Update BHA File");
  place(Check7, 120, 3600);
  Command3.set_caption("?");
  Command3.set_fore_color(kRed);
  Command3.set_container(Frame3);
  Command3.set_geometry({3840, top - 285, 375, 255});
  const std::vector<std::pair<forms::CheckBox*, const char*>> steps{
      {&Check13, "Create Grade Envelope Flag for BHA"},
      {&Check1, "Create Composite File"},
      {&Check2, "Statistical Analysis"},
      {&Check3, "Create Start Model"},
      {&Check4, "Create Geological Model"},
      {&Check5, "Create Proportional Grade Model"},
      {&Check6, "Update variogram Models"},
      {&Check8, "Create Krig Model"},
      {&Check10, "Combine Geo and Grade Models"},
      {&Check14, "Dilute"},
      {&Check11, "Combine Reef Models"},
      {&Check12, "Export to Minesight"},
      {&Check9, "View Results in Display Window"}};
  for (const auto& [box, caption] : steps) {
    box->set_caption(caption);
    place(*box);
    if (box == &Check13) {
      Frame7.set_caption("");
      place(Frame7, 240, 3960);
      Option5.set_caption("Add Reef Codes");
      Option5.set_container(Frame7);
      Option5.set_geometry({120, 0, 3720, 255});
    } else if (box == &Check14) {
      Option6.set_caption("Un Dil");
      Option7.set_caption("Dil");
      Option6.set_container(Frame3);
      Option6.set_geometry({360, top, 1500, 255});
      place(Option7, 1980, 1500);
    }
  }
  Option7.set_value(true);
  place_boxes(Frame3, top + 60,
              {{Label7, Text7, "Top Level (m)", "966", level_rule()},
               {Label5, Text5, "Base Level (m)", "939", level_rule()}});

  auto place_options = [](forms::Frame& frame, const char* caption, forms::Rect at,
                          std::initializer_list<std::pair<forms::OptionButton*, const char*>> options,
                          int lines = 1) {
    frame.set_caption(caption);
    frame.set_geometry(at);
    int option_top = 240;
    for (const auto& [option, text] : options) {
      option->set_container(frame);
      option->set_geometry({120, option_top, at.width - 240, 255 + 165 * (lines - 1)});
      option->set_caption(text);
      option_top += 285 + 165 * (lines - 1);
    }
  };
  place_options(Frame4, "Domain Type", {120, 8880, 2175, 1155},
                {{&Option8, "Perimeters"}, {&Option9, "Solids"}, {&Option10, "Stacked perimeters"}});
  // The reef-code methods take two lines each.
  place_options(Frame5, "", {2400, 8880, 2175, 1170},
                {{&Option1, "Use Wireframes (REEF_TR/PT)"}, {&Option2, "Use Block Model Method"}}, 2);
  place_options(Frame6, "Reef Type", {2400, 10110, 2175, 840},
                {{&Option3, "Hydrothermal"}, {&Option4, "Palaeo Placer"}});
  Option9.set_value(true);
  Option2.set_value(true);
  Option3.set_value(true);

  Command1.set_caption("Apply");
  Command1.set_geometry({1200, 11040, 1000, 375});
  Command2.set_caption("Exit");
  Command2.set_geometry({120, 11040, 1000, 375});
  forms::checks_boxes(Command1, "The grade-control run did not start.");
  forms::checks_boxes(Command2, "The level band was not saved and the form stays open to mend it.");

  Option8.on(forms::Event::Click, [] { g_domain_type = 1; });
  Option9.on(forms::Event::Click, [] { g_domain_type = 2; });
  Option10.on(forms::Event::Click, [] { g_domain_type = 3; });
  // Option buttons cannot be cleared by a click; a double click takes "Add Reef Codes" off again.
  Option5.on(forms::Event::DblClick, [this] { Option5.set_value(false); });
  Command3.on(forms::Event::Click, [] {
    dialogs::msg_box(kRequiredFilesMessage,
                     dialogs::vbOKOnly | dialogs::vbInformation | dialogs::vbSystemModal | kSetForeground);
  });
  Command1.on(forms::Event::Click, [] { shell::call_step("m_frm_flag_p"); });
  Command2.on(forms::Event::Click, [] { m_frm_flag_p_exit(); });
  forms::close_box_as(Command2);
  wire_step_boxes();
  set_tool_tips();
}

void frm_flag::set_tool_tips() {
  Check7.set_tool_tip_text("The Collar, Assay and Stratigraphy Files are used to create a new BHA file");
  Check13.set_tool_tip_text(
      "Samples will be flag ore or waste according to criteria. Ore samples will be assigned reef codes. "
      "Select "
      "Reefs (W excluded - added automatically)");
  Check1.set_tool_tip_text("Bha file is used to create compall1 for specific reefs");
  Check2.set_tool_tip_text(
      "Descriptive statistics, Histograms and Normal probability Plots. Output files - desc_stats.rtf and "
      "histogram.rtf");
  Check3.set_tool_tip_text("Output File is [REEF]STM.DM");
  Check4.set_tool_tip_text(
      "This option will create dip models, proportional models and add sg. Final file is "
      "[reef_pgeom_filetype]");
  Check5.set_tool_tip_text("cal local mean - output file is [REEF]_PGRM_ALL1");
  Check6.set_tool_tip_text(
      "This option will update already created variogram models. Make sure the variogram models exist.");
  Text5.set_tool_tip_text("All blocks below this Level will be ignored");
}

void frm_flag::wire_step_boxes() {
  auto on_tick = [](forms::CheckBox& box, std::function<void()> ticked, std::function<void()> unticked) {
    box.on(forms::Event::Click, [&box, ticked = std::move(ticked), unticked = std::move(unticked)] {
      if (box.value() == forms::vbChecked)
        ticked();
      else
        unticked();
    });
  };
  auto unload = [](std::initializer_list<const char*> names) {
    return [names = std::vector<const char*>(names)] {
      for (const char* name : names) unload_step_form(name);
    };
  };
  auto reefs_and_variables = [] {
    show_step_form_at(kReefs, 9000, 0);
    show_step_form_at(kVariables, 12000, 0);
  };
  on_tick(
      Check1, [] { show_step_form_at("frm_compspec", 13000, 10000); }, unload({"frm_compspec"}));
  on_tick(Check2, reefs_and_variables, unload({kReefs, kVariables}));
  Check3.on(forms::Event::Click, [this] {
    batch_flag_.set();
    if (Check3.value() != forms::vbChecked) return unload_step_form(kReefs);
    show_step_form_at(kReefs, 5000, 0);
    show_step_form_at("FRM_PROP", 9000, g_next_top);
    disable_apply("FRM_PROP", "Command15");
  });
  on_tick(
      Check4,
      [] {
        show_step_form_at("diptol", 10000, 9000);
        disable_apply("diptol", "Command1");
        show_step_form_at(kReefs, 9000, 0);
      },
      unload({"diptol", kReefs}));
  on_tick(
      Check5, [] { show_step_form_at(kReefs, 9000, 0); }, unload({kReefs}));
  on_tick(Check6, reefs_and_variables, unload({kReefs, kVariables}));
  on_tick(
      Check8,
      [] {
        show_step_form_at(kReefs, 9000, 0);
        show_step_form_at("FRM_PROP", 4000, 0);
        show_step_form_at(kVariables, 12000, 0);
      },
      unload({kReefs, kVariables}));
  on_tick(Check10, reefs_and_variables, unload({kReefs, kVariables}));
  Check11.on(forms::Event::Click, [] { show_step_form_at(kReefs, 9000, g_next_top); });
  Check14.on(forms::Event::Click, [this] {
    batch_flag_.set();
    show_step_form_at("frm_dilution", 12000, 0);
    show_step_form_at(kReefs, 9000, 0);
  });
  Option5.on(forms::Event::Click, [this] {
    if (Option5.value()) show_step_form_at(kReefs, 10000, 0);
  });
}

void frm_flag::Form_Unload(std::int16_t& /*cancel*/) {
  batch_flag_.put_back();
}

void frm_flag::Form_Load() {
  move(g_next_left, g_next_top);
  g_next_left = 5010;
  g_next_top = 0;
  auto& origins = forms::instance<FRM_PROP>();
  origins.show();
  origins.Command15.set_enabled(false);
  // A level.txt with fewer than two items leaves the missing levels at their design values.
  const auto levels = level_items();
  if (levels.size() > 0 && !levels[0].empty()) Text7.set_text(levels[0]);
  if (levels.size() > 1 && !levels[1].empty()) Text5.set_text(levels[1]);
  switch (g_domain_type) {
    case 1:
      Option8.set_value(true);
      break;
    case 2:
      Option9.set_value(true);
      break;
    case 3:
      Option10.set_value(true);
      break;
    default:
      break;
  }
}
