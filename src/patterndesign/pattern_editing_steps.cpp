#include "patterndesign/pattern_editing_steps.h"

#include <functional>
#include <string>

#include "base/text_rules.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/qy_pbh.h"
#include "patterndesign/scratch_files.h"
#include "patterndesign/scratch_number.h"
#include "patterndesign/string_file_cleaning.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"

namespace {

std::int32_t short_wait() {
  return base::to_int32(g_time_delay / 10.0);
}

// One editing button: the package must run; the body sends through the application object.
void edit(int error_number, const std::string& what,
          const std::function<void(platform::DatamineObject&)>& body) {
  if (!m_checkdatamine1()) return;
  run_design_handler({error_number, "", "qy_pbh.frm"}, what, [&](Procedure& p) {
    body(p.create_datamine());
    p.release_datamine();
  });
}

void offset_string(int error_number, const char* command, const std::string& box) {
  const std::string distance = base::number_text(static_cast<float>(base::numeric_prefix(box)));
  edit(error_number, "The string could not be offset", [&](platform::DatamineObject& dm) {
    dm.ParseCommand(std::string(command) + " '" + distance + "' '" + distance + "'");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
  });
}

}  // namespace

void shrink_string(qy_pbh& form) {
  offset_string(353, "offset-inside-string", form.Text5.text());
}
void expand_string(qy_pbh& form) {
  offset_string(354, "offset-outside-string", form.Text6.text());
}

void keep_points_inside(qy_pbh&) {
  const std::string picked = "_tmpstr" + std::to_string(scratch_number());
  edit(355, "The points inside the string could not be kept", [&](platform::DatamineObject& dm) {
    delete_if_present(dm, "_tmppoints");
    delete_if_present(dm, "_tmpoints2");
    m_SlowDown_f029(short_wait());
    dm.ParseCommand("write-single-string &" + picked + " ''");
    dm.ParseCommand("copy  &IN=" + picked + " &OUT=_tmpstr");
    m_SlowDown_f029(g_time_delay);
    for (const char* c :
         {"redraw-display", "erase-string 'yes'", "write-points &_tmppoints ''", "redraw-display",
          "erase-all-points 'yes'",
          "selexy  &IN=_tmppoints &PERIM=_tmpstr &OUT=_tmpoints2 *X=XPT *Y=YPT @OUTSIDE=0 @PRINT=0",
          "get-points &_tmpoints2 ''", "redraw-display"})
      dm.ParseCommand(c);
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("delete  &IN=" + picked + " @CONFIRM=0");
    for (const char* c : {"delete  &IN=_tmpstr @CONFIRM=0", "delete  &IN=_tmppoints @CONFIRM=0",
                          "delete  &IN=_tmpoints2 @CONFIRM=0"})
      dm.ParseCommand(c);
    m_SlowDown_f029(g_time_delay);
  });
}

void keep_points_outside(qy_pbh&) {
  const std::string picked = "_tmpstr" + std::to_string(scratch_number());
  edit(356, "The points outside the string could not be kept", [&](platform::DatamineObject& dm) {
    delete_if_present(dm, "_tmpstr");
    delete_if_present(dm, "_tmppoints");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("write-single-string &" + picked + " ''");
    dm.ParseCommand("copy  &IN=" + picked + " &OUT=_tmpstr");
    m_SlowDown_f029(g_time_delay);
    for (const char* c :
         {"redraw-display", "erase-string 'yes'", "write-points &_tmppoints ''", "erase-all-points 'yes'",
          "selexy  &IN=_tmppoints &PERIM=_tmpstr &OUT=_tmpoints2 *X=XPT *Y=YPT @OUTSIDE=1 @PRINT=0"})
      dm.ParseCommand(c);
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("get-points &_tmpoints2 ''");
    dm.ParseCommand("redraw-display");
    dm.ParseCommand("delete  &IN=_tmpstr @CONFIRM=0");
    dm.ParseCommand("delete  &IN=" + picked + " @CONFIRM=0");
    dm.ParseCommand("delete  &IN=_tmppoints @CONFIRM=0");
    dm.ParseCommand("delete  &IN=_tmpoints2 @CONFIRM=0");
    m_SlowDown_f029(g_time_delay);
  });
}

void string_to_points(qy_pbh&) {
  edit(357, "The string could not be turned into points", [](platform::DatamineObject& dm) {
    dm.ParseCommand("write-single-string &_tmpstr");
    dm.ParseCommand("erase-string 'yes'");
    dm.ParseCommand("redraw-display");
    dm.ParseCommand(
        "extra  &IN=_tmpstr &OUT=_tmpstr2 @ECHO=0 'XPT=XP' 'YPT=YP' 'ZPT=ZP' 'ERASE (PVALUE,PTN)' '' 'GO'");
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("get-points &_tmpstr2 ''");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
  });
}

void erase_all_points(qy_pbh&) {
  edit(374, "The points could not be erased", [](platform::DatamineObject& dm) {
    dm.ParseCommand("erase-all-points 'yes'");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
  });
}

void save_point_layout(qy_pbh&) {
  edit(370, "The point layout could not be saved", [](platform::DatamineObject& dm) {
    delete_if_present(dm, "grid_points");
    dm.ParseCommand("write-points &grid_points ''");
    m_SlowDown_f029(g_time_delay);
    dialogs::msg_box("Current point are saved to file grid_points.dm", dialogs::vbInformation);
  });
}

void load_point_layout(qy_pbh&) {
  edit(373, "The point layout could not be loaded", [](platform::DatamineObject& dm) {
    dm.ParseCommand("get-points &grid_points ''");
    m_SlowDown_f029(g_time_delay);
  });
}

void save_hole_layout(qy_pbh&) {
  edit(368, "The hole layout could not be saved", [](platform::DatamineObject& dm) {
    delete_if_present(dm, "grid_bh");
    dm.ParseCommand("write-all-strings &grid_bh 'COLOUR=55' ''");
    m_SlowDown_f029(g_time_delay);
    dialogs::msg_box("Current layout saved to file grid_bh.dm", dialogs::vbInformation);
  });
}

void load_hole_layout(qy_pbh&) {
  // The saved layout keeps every field (LENTE among them): a scratch copy is cut down and shown.
  edit(369, "The hole layout could not be loaded", [](platform::DatamineObject& dm) {
    dm.ParseCommand("copy  &IN=grid_bh &OUT=_tmpgrid_bh");
    m_clean_string_file_p066("_tmpgrid_bh");
    dm.ParseCommand("get-all-strings &_tmpgrid_bh ''");
    dm.ParseCommand("zoom-all-graphics");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
  });
}
