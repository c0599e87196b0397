#include "patterndesign/hole_marking_steps.h"

#include <functional>
#include <optional>

#include "base/drives.h"
#include "base/text_rules.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/hole_angles.h"
#include "patterndesign/qy_pbh.h"
#include "patterndesign/scratch_number.h"
#include "platform/datamine.h"
#include "platform/datamine/table.h"
#include "platform/dialogs.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/shared_state.h"

namespace {

void mark(int error_number, const std::string& what, std::string_view progid,
          const std::function<void(platform::DatamineObject&)>& body) {
  if (!m_checkdatamine1()) return;
  run_design_handler({error_number, "", "qy_pbh.frm"}, what, [&](Procedure& p) {
    body(p.create_datamine(progid));
    p.release_datamine();
  });
}

std::string number(double value) {
  return base::number_text(value, base::Precision::Double);
}

constexpr double kMarkedHole = 53;  // the colour of the holes "Set Angle" inclines
constexpr const char* kNoMarkedHole =
    "Set Angle changed nothing: no hole in the design window has colour 53, the colour of the holes it "
    "inclines. Give the holes to incline colour 53 in the design window, then Apply again.";

// Whether the strings written to `file` hold a point of a hole marked for inclining.
bool holds_marked_hole(const std::string& file) {
  if (!base::file_exists(file + ".dm")) return false;
  const platform::dm::Table strings = platform::dm::read_table_file(base::resolve(file + ".dm"));
  const int colour = strings.find("COLOUR");
  if (colour < 0) return false;
  for (std::size_t r = 0; r < strings.rows(); ++r)
    if (strings.number(static_cast<std::size_t>(colour), r) == kMarkedHole) return true;
  return false;
}

}  // namespace

std::string incline_command(const HoleAngle& angle) {
  return "extra  &IN=_tmpbh1 &OUT=_tmpbh2 @ECHO=0 'IF (PTN==2)' 'BHANGLE=" + number(angle.within) +
         "' 'Q=" + std::to_string(angle.quadrant) + "' 'LENGTH=PREV(ZP)-ZP' 'DIST=TAN(" +
         number(angle.dip_term) + ")*LENGTH' 'END' '' 'GO'";
}

void show_project_numbers(qy_pbh&) {
  mark(363, "The project numbers could not be shown", g_dm_command_progid, [](platform::DatamineObject& dm) {
    dm.ParseCommand("annot-str-cen '' '3.0' '1.0' '0.0' 'PROJNO' '' '' '' ''");
    m_SlowDown_f029(g_time_delay);
  });
}

void recolour_points(qy_pbh& form) {
  const auto colour = base::parse_number(form.Text11.text());
  if (!colour) return;  // the button has checked the box
  const std::string picked = "_tmpstr" + std::to_string(scratch_number());
  mark(364, "The points could not be recoloured", platform::kDatamineApplication,
       [&](platform::DatamineObject& dm) {
         dm.ParseCommand("write-single-string &" + picked + " ''");
         dm.ParseCommand("copy  &IN=" + picked + " &OUT=_tmpstr");
         m_SlowDown_f029(g_time_delay);
         for (const char* c :
              {"redraw-display", "erase-string 'yes'", "write-points &_tmppoints ''", "redraw-display",
               "erase-all-points 'yes'",
               "selexy  &IN=_tmppoints &PERIM=_tmpstr &OUT=_tpin *X=XPT *Y=YPT @OUTSIDE=0 @PRINT=0",
               "selexy  &IN=_tmppoints &PERIM=_tmpstr &OUT=_tpout *X=XPT *Y=YPT @OUTSIDE=1 @PRINT=0"})
           dm.ParseCommand(c);
         m_SlowDown_f029(g_time_delay);
         dm.ParseCommand("extra  &IN=_tpin &OUT=_tpin2 @ECHO=0 'COLOUR=" +
                         std::to_string(base::to_int16(*colour)) + "' '' 'GO'");
         m_SlowDown_f029(g_time_delay);
         dm.ParseCommand("append  &IN1=_tpout &IN2=_tpin2 &OUT=_tmpoints2 @SEQUENCE=0 @PROTODD=0 @PRINT=0");
         m_SlowDown_f029(g_time_delay);
         dm.ParseCommand("get-points &_tmpoints2 ''");
         dm.ParseCommand("redraw-display");
         m_SlowDown_f029(g_time_delay);
         dm.ParseCommand("delete  &IN=" + picked + " @CONFIRM=0");
         for (const char* c : {"delete  &IN=_tmppoints @CONFIRM=0", "delete  &IN=_tmpoints2 @CONFIRM=0",
                               "delete  &IN=_tpin @CONFIRM=0", "delete  &IN=_tpin2 @CONFIRM=0",
                               "delete  &IN=_tpout @CONFIRM=0", "delete  &IN=_tmp @CONFIRM=0"})
           dm.ParseCommand(c);
         m_SlowDown_f029(g_time_delay);
       });
}

void filter_points(qy_pbh& form) {
  const std::string colour = form.Text12.text();
  mark(365, "The points could not be filtered", g_dm_command_progid, [&](platform::DatamineObject& dm) {
    dm.ParseCommand("filter-points 'COLOUR=" + colour + "' ''");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
  });
}

void show_all_points(qy_pbh&) {
  mark(999, "The points could not be shown", g_dm_command_progid, [](platform::DatamineObject& dm) {
    dm.ParseCommand("filter-points ''");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
  });
}

void incline_marked_holes(qy_pbh& form) {
  const auto angle = hole_angle(form.Text14.text(), form.Text13.text());
  if (!angle) return;  // the button has checked the bearing and the dip
  mark(
      378, "The holes could not be inclined", platform::kDatamineApplication,
      [&](platform::DatamineObject& dm) {
        platform::name_working_file("_tmpbh4", "Blast holes");
        platform::name_working_file("_tmpbhper0", "Perimeters");
        // The strings below colour 52 (the perimeters) are kept in _tmpbhper0 while the holes are
        // worked on, and come back beside them: the numbering needs the blast perimeter shown.
        for (const char* c :
             {"filter-strings 'COLOUR<52' ''", "redraw-display 'yes'", "write-all-strings &_tmpbhper0 ''",
              "erase-all 'yes'", "filter-strings ''", "redraw-display", "write-all-strings &_tmpbh1 ''"})
          dm.ParseCommand(c);
        // With no hole marked there is nothing to incline: the perimeters come back beside the holes,
        // which stay as they are, and the person is told why nothing moved.
        if (!holds_marked_hole("_tmpbh1")) {
          if (m_Get_NumOfsamp_f019("_tmpbhper0") > 0) dm.ParseCommand("get-all-strings &_tmpbhper0 ''");
          dm.ParseCommand("redraw-display");
          dialogs::msg_box(kNoMarkedHole, dialogs::vbExclamation, "Set Angle");
          return;
        }
        dm.ParseCommand("erase-all 'yes'");
        m_SlowDown_f029(g_time_delay);
        dm.ParseCommand(incline_command(*angle));
        m_SlowDown_f029(g_time_delay);
        dm.ParseCommand(
            "extra  &IN=_tmpbh2 &OUT=_tmpbh3 @ECHO=0 'XADD=0' 'YADD=0' 'IF (PTN==2)' 'IF (COLOUR==53)' "
            "'IF (Q==1 OR Q==3)' 'XADD=SIN(BHANGLE)*DIST' 'YADD=COS(BHANGLE)*DIST' 'END' 'IF (Q==2 OR Q==4)' "
            "'XADD=COS(BHANGLE)*DIST' 'YADD=SIN(BHANGLE)*DIST' 'END' 'END' 'END' '' 'GO'");
        m_SlowDown_f029(g_time_delay);
        dm.ParseCommand(
            "extra  &IN=_tmpbh3 &OUT=_tmpbh4 @ECHO=0 'COLOUR=55' 'IF (PTN==2)' 'IF (Q==1 OR Q==2)' "
            "'XP=XP+XADD' 'END' "
            "'IF (Q==3 OR Q==4)' 'XP=XP-XADD' 'END' 'IF (Q==4 OR Q==1)' 'YP=YP+YADD' 'END' 'IF (Q==2 OR "
            "Q==3)' "
            "'YP=YP-YADD' 'END' 'END' '' 'GO'");
        m_SlowDown_f029(g_time_delay);
        dm.ParseCommand("get-all-strings &_tmpbh4 ''");
        if (m_Get_NumOfsamp_f019("_tmpbhper0") > 0) dm.ParseCommand("get-all-strings &_tmpbhper0 ''");
        m_SlowDown_f029(g_time_delay);
      });
}
