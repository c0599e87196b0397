#include "patterndesign/single_pass_design.h"

#include <string>

#include "base/drives.h"
#include "base/text_rules.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/hole_draping.h"
#include "patterndesign/pattern_grid_steps.h"
#include "patterndesign/qy_pbh.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/yes_no_cancel.h"

namespace {

// The single pass starts every hole at 3300, whichever origin the form names.
constexpr double kStartElevation = 3300;
// The package needs the perimeter copy in full before it triangulates it.
constexpr std::int32_t kPerimeterCopyWait = 100000;
// With a rotation above 0 the grid turns by this angle about the origin, which moves 600 m in X and Y.
constexpr const char* kSinglePassTurn = "30";
constexpr double kSinglePassShift = 600;

constexpr const char* kBadBoxes =
    "The grid spacings, the bench level, the subdrill length and the minimum drill length must be "
    "numbers; a spacing must not be 0 and must leave at most 32767 points in a row and 32767 rows in the "
    "1300 m by 1400 m grid window.";

void wait() {
  m_SlowDown_f029(g_time_delay);
}

// The scratch files of the design, removed once the user is done with the form.
void remove_design_scratch(platform::DatamineObject& dm) {
  for (const char* name : {"_tblast_per", "_tmp_tr", "_tmp_pt"})
    dm.ParseCommand("delete  &IN=" + std::string(name) + " @CONFIRM=0");
  wait();
  if (m_check_if_file_exist_f003("grid.csv")) base::kill("grid.csv");
  for (const char* name :
       {"_tbgrid",     "_tmpg",   "_tgrid",   "_tmpa",    "_tgrid2",  "_tmp1",   "_tmp2",
        "_tmp3",       "_tmp4",   "_tmp3b",   "_tmp4b",   "_tmpap",   "_tmp5",   "_tmptopo_tr",
        "_tmptopo_pt", "_tmpdtm", "_tmpdtm1", "_tmpdtm2", "_tmpdtm3", "_tmpdtm4"})
    dm.ParseCommand("delete  &IN=" + std::string(name) + " @CONFIRM=0");
  wait();
}

}  // namespace

void design_in_one_pass(qy_pbh& form) {
  const GridOrigin table_origin = grid_origin(form);
  const GridOrigin origin{table_origin.x, table_origin.y, kStartElevation};
  const auto grid = form_grid(form, origin);
  const auto depths = drape_depths({form.Text1.text(), form.Text7.text(), form.Text8.text()});
  if (!grid || !depths) {
    dialogs::msg_box(kBadBoxes, dialogs::vbExclamation);
    return;
  }
  if (!m_checkdatamine1()) return;
  bool designed = false;
  const bool ended_normally =
      run_design_handler({376, "", "qy_pbh.frm"}, "The blast could not be designed", [&](Procedure& p) {
        auto& dm = p.create_datamine();
        dm.ParseCommand("unload-all-data");
        wait();
        form.hide();
        hide_background_window();
        dm.ParseCommand("unload-all-data");
        wait();

        // The user gives the blast perimeter colour 5 in the design window, which shows the bench's
        // perimeters of the last bench display; Done goes on, Cancel ends the pass.
        if (m_check_if_file_exist_f003("_tblast_per.dm")) dm.ParseCommand("get-all-strings &_tblast_per ''");
        if (platform::hand_design_window_to_user(
                {.kind = platform::UserTaskKind::edit, .prompt = "Set Perimeter Colour=5\nContinue"}) !=
            platform::UserTaskEnd::done)
          return;
        wait();
        for (const char* command : {"filter-strings 'COLOUR<>5' ''", "redraw-display", "erase-all 'yes'",
                                    "filter-strings ''", "redraw-display", "write-all-strings &_tmpp ''"})
          dm.ParseCommand(command);
        wait();
        g_current_file = "_tmpp";
        if (m_get_num_perimeters_f013() <= 0) {
          dialogs::msg_box("No perimeters, Edit attribute of string and set Colour=5.");
          return;
        }

        dm.ParseCommand("unload-all-data");
        wait();
        send_perimeter_copy(dm);
        m_SlowDown_f029(kPerimeterCopyWait);
        send_perimeter_surface(dm);
        wait();
        send_grid_points(dm, *grid, origin.z);
        // A rotation that is not a number reads as 0: no turn.
        if (base::numeric_prefix(form.Text9.text()) > 0) {
          dm.ParseCommand(
              "cdtran  &IN=_tmpg &OUT=_tgrid *X=XPT *Y=YPT *Z=ZPT *NEWX=XPT *NEWY=YPT *NEWZ=ZPT @ANGLE1=" +
              std::string(kSinglePassTurn) + " @ANGLE2=0 @ANGLE3=0 @ROTAXIS1=3 @ROTAXIS2=1 @ROTAXIS3=3 @X0=" +
              base::number_text(origin.x, base::Precision::Double) +
              " @Y0=" + base::number_text(origin.y, base::Precision::Double) +
              " @Z0=0 @XR0=" + base::number_text(origin.x + kSinglePassShift, base::Precision::Double) +
              " @YR0=" + base::number_text(origin.y + kSinglePassShift, base::Precision::Double) +
              " @ZR0=0 @FACTOR=1 @INVERSE=0 @PRINT=0 @ECHO=0");
        } else {
          dm.ParseCommand("copy  &IN=_tmpg &OUT=_tgrid");
        }
        wait();
        if (m_check_if_file_exist_f003("_tgrid2.dm")) dm.ParseCommand("delete  &IN=_tgrid2 @CONFIRM=0");
        if (m_check_if_file_exist_f003("_tgrid2.dm")) base::kill("_tgrid2.dm");
        send_points_inside_perimeter(dm);
        dm.ParseCommand("get-all-strings &_tmpper ''");
        wait();
        if (!grid_has_points_inside(*grid, origin, grid_origin_name(form))) return;

        // Only Yes accepts the layout: "Cancel" means "do not go on", as everywhere else.
        if (shell::ask_yes_no_cancel("Accept Layout") != kTrue) return;
        const DrapeOutcome made =
            drape_holes(dm, {DrapeMode::drape_capped, origin.z, *depths, "", "", DrapeWaits::single_pass});
        // No hole made: the grid is back in the window, the person is told why and has the form back.
        if (made.holes == 0) {
          dialogs::msg_box(made.refusal, dialogs::vbExclamation);
          return;
        }
        designed = true;
        form.show(forms::Modality::Modal);
        remove_design_scratch(dm);
        p.release_datamine();
      });
  if (designed && ended_normally) return;
  // No perimeter, a layout not accepted, or an error (reported by the handler): the form comes back,
  // so that the user is never left without it.
  if (forms::Form* question = forms::find_form(yes_no_cancel::form_name); question && question->loaded())
    question->unload();
  form.show(forms::Modality::Modal);
}
