#include "patterndesign/pattern_grid_steps.h"

#include <optional>

#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/pattern_grid.h"
#include "patterndesign/qy_pbh.h"
#include "platform/datamine.h"
#include "platform/datamine/designwindow/pick_words.h"
#include "platform/dialogs.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/existence_tests.h"
#include "shared/file_test.h"
#include "shared/perimeter_centre.h"
#include "shared/shared_state.h"

namespace {

constexpr double kDefaultOriginZ = 3300;
std::string number(double value) {
  return base::number_text(value, base::Precision::Double);
}

}  // namespace

GridOrigin grid_origin(const qy_pbh& form) {
  if (form.Option5.value())
    return {base::numeric_prefix(FRM_PROP::kDesignXOrigin), base::numeric_prefix(FRM_PROP::kDesignYOrigin),
            kDefaultOriginZ};
  auto& prop = forms::instance<FRM_PROP>();
  return {base::numeric_prefix(prop.Text1[1].text()), base::numeric_prefix(prop.Text1[2].text()),
          base::numeric_prefix(prop.Text1[3].text())};
}

std::optional<PatternGrid> form_grid(const qy_pbh& form, const GridOrigin& origin) {
  const auto dx = base::parse_number(form.Text2.text());
  const auto dy = base::parse_number(form.Text3.text());
  return dx && dy ? pattern_grid(*dx, *dy, form.Option4.value(), origin.x, origin.y) : std::nullopt;
}

void send_perimeter_copy(platform::DatamineObject& dm) {
  // A blast perimeter's ID goes with it: the hole creation shows this copy again in place of the
  // bench's perimeters, and the numbering names the holes after the ID of the perimeter shown.
  const bool keeps_id = m_check_if_dmfieldexist_f001("_tmpp", "BPID") != 0;
  dm.ParseCommand(
      "selcop  &IN=_tmpp &OUT=_tmpper *F1=XP *F2=YP *F3=ZP *F4=PROJNO *F5=COLOUR *F6=PVALUE *F7=PTN "
      "*F8=SYMBOL *F9=LSTYLE" +
      std::string(keeps_id ? " *F10=BPID" : "") + " @KEEPALL=0");
}

void send_perimeter_surface(platform::DatamineObject& dm) {
  dm.ParseCommand(
      "surtri  &WIRETR=_TMP_TR &WIREPT=_TMP_PT &PERIMIN=_tmpper @SURFACE=1 @BOUNDARY=0 @SYSTEM=3 @COG=0 "
      "@ERRTRACE=0 @HBRATIO=0.05 @CHECK=1");
}

void send_grid_points(platform::DatamineObject& dm, const PatternGrid& grid, double z0) {
  base::ch_dir(g_project_dir);
  write_grid_csv(base::resolve("grid.csv"), grid);
  dm.ParseCommand("inpfil  &OUT=_tbgrid @PRINT=0 '' 'XPT' '' '' '' 'YPT' '' '' '' '!' 'Y' 'grid.csv'");
  m_SlowDown_f029(g_time_delay);
  dm.ParseCommand("extra  &IN=_tbgrid &OUT=_tmpg @ECHO=0 'ZPT=" + number(z0) +
                  "' 'SYMBOL=201' 'LSTYLE=1001' '' 'GO'");
  m_SlowDown_f029(g_time_delay);
}

void send_points_inside_perimeter(platform::DatamineObject& dm) {
  dm.ParseCommand("selexy  &IN=_tgrid &PERIM=_tmpper &OUT=_tmpa *X=XPT *Y=YPT @OUTSIDE=0 @PRINT=0");
  dm.ParseCommand("extra  &IN=_tmpa &OUT=grid @ECHO=0 'COLOUR=1' '' 'GO'");
  dm.ParseCommand("get-points &grid ''");
}

bool grid_has_points_inside(const PatternGrid& grid, const GridOrigin& origin,
                            const std::string& origin_name) {
  if (m_Get_NumOfsamp_f019("grid") > 0) return true;
  const float cx = m_get_centre_of_perimeterx_f007("_tmpper");
  const float cy = m_get_centre_of_perimetery_f008("_tmpper");
  dialogs::msg_box(
      "None of the " + std::to_string(std::int64_t{grid.nx} * grid.ny) +
          " grid points lies inside the perimeter. The grid starts at its origin, X " + number(origin.x) +
          ", Y " + number(origin.y) + " (" + origin_name +
          "), and reaches 1300 m east and 1400 m north of it; the perimeter's centre lies at X " +
          base::number_text(cx) + ", Y " + base::number_text(cy) +
          ".\nChoose an origin south-west of the perimeter within that reach: \"Use origin from Table\" "
          "takes the X and Y origin of the block-model origins form (\"Select Block Model Origins\", "
          "\"Start\", \"Unrotated\").",
      dialogs::vbExclamation);
  return false;
}

std::string grid_origin_name(const qy_pbh& form) {
  return form.Option5.value() ? "\"Default Project Origin\"" : "\"Use origin from Table\"";
}

std::string point_turn_command(const std::string& in, const std::string& out, const std::string& angle,
                               const std::string& x, const std::string& y) {
  return "cdtran  &IN=" + in + " &OUT=" + out +
         " *X=XPT *Y=YPT *Z=ZPT *NEWX=XPT *NEWY=YPT *NEWZ=ZPT @ANGLE1=" + angle +
         " @ANGLE2=0 @ANGLE3=0 @ROTAXIS1=3 @ROTAXIS2=1 @ROTAXIS3=3 @X0=" + x + " @Y0=" + y +
         " @Z0=0 @XR0=" + x + " @YR0=" + y + " @ZR0=0 @FACTOR=1 @INVERSE=0 @PRINT=0 @ECHO=0";
}

void apply_pattern_grid(qy_pbh& form) {
  // The button has checked the spacings and the rotation by their boxes' rules.
  const GridOrigin origin = grid_origin(form);
  const PatternGrid grid = form_grid(form, origin).value();
  const double rotation = base::parse_number(form.Text9.text()).value();
  if (!m_checkdatamine1()) return;
  run_design_handler({361, "", "qy_pbh.frm"}, "The grid could not be made", [&](Procedure& p) {
    auto& dm = p.create_datamine();
    dm.ParseCommand("erase-all-points 'yes'");
    if (m_check_if_file_exist_f003("_tmpp.dm")) dm.ParseCommand("delete  &IN=_tmpp @CONFIRM=0");
    m_SlowDown_f029(base::to_int32(g_time_delay / 100.0));
    {
      const platform::PickWords words("Click on the blast perimeter to fill with holes, then press Done.");
      dm.ParseCommand("write-single-string &_tmpp 'Y'");
    }
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);

    // Cancel, or the window closed, during the pick writes no perimeter: the person's choice, told
    // as such, not as an error.
    if (!m_check_if_file_exist_f003("_tmpp.dm")) {
      dialogs::msg_box("Cancelled: no blast perimeter was picked, so no grid was made.",
                       dialogs::vbInformation);
      return;
    }
    g_current_file = "_tmpp";
    if (m_get_num_perimeters_f013() <= 0) {
      dialogs::msg_box("No perimeters, Please select a perimeter.", dialogs::vbCritical);
      return;
    }
    send_perimeter_copy(dm);
    send_perimeter_surface(dm);
    m_SlowDown_f029(g_time_delay);

    send_grid_points(dm, grid, origin.z);

    // The box turns the grid clockwise on the plan; the package turns by the opposite sense.
    const double angle = -rotation;
    if (angle != 0) {
      dm.ParseCommand(
          point_turn_command("_tmpg", "_tgrid", number(angle), number(origin.x), number(origin.y)));
    } else {
      dm.ParseCommand("copy  &IN=_tmpg &OUT=_tgrid");
    }
    m_SlowDown_f029(g_time_delay);

    if (m_check_if_file_exist_f003("_tgrid2.dm")) dm.ParseCommand("delete  &IN=_tgrid2 @CONFIRM=0");
    m_SlowDown_f029(g_time_delay);
    if (m_check_if_file_exist_f003("_tgrid2.dm")) base::kill("_tgrid2.dm");

    send_points_inside_perimeter(dm);
    m_SlowDown_f029(g_time_delay);
    grid_has_points_inside(grid, origin, grid_origin_name(form));
    p.release_datamine();
  });
}

void rotate_pattern_points(qy_pbh& form) {
  // The button has checked the angle by its box's rule.
  const double angle = base::parse_number(form.Text4.text()).value();
  if (!m_checkdatamine1()) return;
  run_design_handler({375, "", "qy_pbh.frm"}, "The points could not be rotated", [&](Procedure& p) {
    auto& dm = p.create_datamine();
    // An earlier pick must not pass for this one.
    if (m_check_if_file_exist_f003("_tmpstr.dm")) dm.ParseCommand("delete  &IN=_tmpstr @CONFIRM=0");
    dm.ParseCommand("write-single-string &_tmpstr");
    dm.ParseCommand("write-points &_tmppoints ''");
    dm.ParseCommand("erase-all-points 'yes'");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);

    const float cx = m_get_centre_of_perimeterx_f007("_tmpstr");
    const float cy = m_get_centre_of_perimetery_f008("_tmpstr");
    if (cx == 0) {
      dialogs::msg_box("No new perimeter!", dialogs::vbCritical);
      dm.ParseCommand("get-points &_tmppoints ''");  // the points come back as they were
      dm.ParseCommand("redraw-display");
      m_SlowDown_f029(g_time_delay);
      p.release_datamine();
      return;
    }
    const auto b = static_cast<float>(angle);
    if (b > 0) {
      dm.ParseCommand(point_turn_command("_tmppoints", "_tpgrid", base::number_text(b), base::number_text(cx),
                                         base::number_text(cy)));
    } else {
      dm.ParseCommand("copy  &IN=_tmppoints &OUT=_tpgrid");
    }
    m_SlowDown_f029(g_time_delay);
    dm.ParseCommand("get-points &_tpgrid ''");
    dm.ParseCommand("redraw-display");
    m_SlowDown_f029(g_time_delay);
    p.release_datamine();
  });
}
