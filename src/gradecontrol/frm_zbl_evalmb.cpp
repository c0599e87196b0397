#include "gradecontrol/frm_zbl_evalmb.h"

#include <algorithm>
#include <cctype>

#include "base/drives.h"
#include "base/text_rules.h"
#include "gradecontrol/mining_block_evaluation.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/box_rules.h"
#include "shared/file_dialogs.h"
#include "shared/file_test.h"
#include "shared/reef_code_rules.h"
#include "shared/reef_setup_file.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"

namespace {
const bool registered = forms::register_form<frm_zbl_evalmb>();

constexpr const char* kMonths[] = {"jan", "feb", "mrt", "apr", "may", "jun",
                                   "jul", "aug", "sep", "oct", "nov", "dec"};
}  // namespace

frm_zbl_evalmb::frm_zbl_evalmb() : Form(form_name) {
  set_caption(caption_text);
  set_style({.border_style = forms::BorderStyle::FixedDialog, .min_button = false, .max_button = false});
  move(0, 0, 6000, 3960);
  Label1.set_caption("Select Reef");
  Label1.set_geometry({240, 240, 1500, 255});
  Combo1.set_geometry({1800, 210, 1695, 315});
  Label2.set_caption("Select Month");
  Label2.set_geometry({240, 660, 1500, 255});
  Combo2.set_geometry({1800, 630, 1695, 315});
  Label3.set_caption("Year");
  Label3.set_geometry({240, 1080, 1500, 255});
  Text1.set_text("06");
  Text1.set_geometry({1800, 1050, 735, 285});
  Text2.set_geometry({240, 1560, 3255, 285});
  Command1.set_caption("Browse...");
  Command1.set_geometry({3600, 1545, 1215, 315});
  Check1.set_caption("Planned perimeters");
  Check1.set_geometry({240, 2040, 3255, 255});
  Check2.set_caption("Actual mined perimeters");
  Check2.set_geometry({240, 2400, 3255, 255});
  Command3.set_caption("Apply");
  Command3.set_geometry({3600, 2880, 1095, 375});
  Command2.set_caption("Exit");
  Command2.set_geometry({4800, 2880, 1095, 375});

  // The year and the model go into the perimeters' names and the commands as typed: the year as the
  // names carry it, two digits, and the model as a file name of the project.
  forms::accepts(Text1,
                 forms::BoxRule::name(
                     [](std::string_view text) {
                       return text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
                              std::isdigit(static_cast<unsigned char>(text[1]));
                     },
                     "a year of two digits (06 for 2006)"),
                 "Year");
  forms::accepts(Text2, file_name_rule(), "Grade Block Model");
  // The reef and the month take typed text as well as their lists and go into the names too: the reef
  // as a plain code, the month only as a word of its list.
  forms::accepts(Combo1, reef_code_rule(), "Select Reef");
  forms::accepts(Combo2,
                 forms::BoxRule::name(
                     [](std::string_view text) {
                       return std::find(std::begin(kMonths), std::end(kMonths), text) != std::end(kMonths);
                     },
                     "a month of its list, jan to dec"),
                 "Select Month");
  forms::checks_boxes(Command3, "Nothing was run.");

  Command1.on(forms::Event::Click, [this] { Command1_Click(); });
  Command3.on(forms::Event::Click, [] { m_frm_zbl_evalmb_p(); });
  Command2.on(forms::Event::Click, [this] { Command2_Click(); });
}

void frm_zbl_evalmb::Form_Load() {
  if (g_op_code == 2) Text2.set_enabled(false);
  set_topmost(true);
  m_swot_f030(caption_text);
  base::ch_dir(g_project_dir);
  // The reef codes of the project; without reef_4.txt the list stays empty, a file the reef-code rule
  // refuses is told with its line.
  try {
    for (const std::string& line : reef_setup_lines())
      if (!base::trim(line).empty()) Combo1.add_item(line);
  } catch (const ReefSetupInvalid& e) {
    dialogs::msg_box(e.description(), dialogs::vbCritical);
  } catch (const ReefSetupMissing&) {
  }
  for (const char* month : kMonths) Combo2.add_item(month);
}

// A cancelled dialog leaves the box as it was.
void frm_zbl_evalmb::Command1_Click() {
  if (m_get_dm_filename_p051("Get Grade Block Model")) Text2.set_text(g_current_file);
}

void frm_zbl_evalmb::Command2_Click() {
  unload();
  show_main_window();
}
