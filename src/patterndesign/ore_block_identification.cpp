#include "patterndesign/ore_block_identification.h"

#include <cmath>

#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/qy_oreblk1.h"
#include "patterndesign/qy_pd.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "shared/counting.h"
#include "shared/datamine_steps.h"
#include "shared/existence_tests.h"
#include "shared/file_test.h"
#include "shared/perimeter_centre.h"
#include "shared/shared_state.h"

namespace {

constexpr double kCellSize = 200;

void wait() {
  m_SlowDown_f029(g_time_delay);
}

// The digits of a whole number, without blanks.
std::string digits(double value) {
  return base::number_text(value, base::Precision::Double);
}

}  // namespace

double ore_block_grid_easting() {
  return base::numeric_prefix(FRM_PROP::kDesignXOrigin);
}

double ore_block_grid_northing() {
  return base::numeric_prefix(FRM_PROP::kDesignYOrigin);
}

std::string ore_block_cell(double x, double y) {
  const double column = std::floor((x - ore_block_grid_easting()) / kCellSize) + 1;
  const double row = std::floor((y - ore_block_grid_northing()) / kCellSize) + 1;
  return digits(column) + digits(row);
}

void identify_new_ore_block(qy_oreblk1& form) {
  if (!m_checkdatamine1()) return;
  run_design_handler(
      {380, "", "qy_oreblk1.frm"}, "The new ore block could not be identified", [&](Procedure& p) {
        auto& dm = p.create_datamine();
        base::ch_dir(g_project_dir);
        for (const char* c : {"filter-strings 'COLOUR>1.5' ''", "redraw-display", "erase-all 'yes'"})
          dm.ParseCommand(c);
        wait();
        if (m_check_if_file_exist_f003("_tmpper.dm")) base::kill("_tmpper.dm");
        wait();
        for (const char* c : {"filter-strings ''", "redraw-display", "write-all-strings &_tmpper ''"})
          dm.ParseCommand(c);
        wait();

        const float x = m_get_centre_of_perimeterx_f007("_tmpper");
        const float y = m_get_centre_of_perimetery_f008("_tmpper");
        if (x == 0) {
          dialogs::msg_box("No new perimeter!", dialogs::vbCritical);
          p.release_datamine();
          return;
        }
        const std::string id = ore_block_cell(x, y);
        form.Text2.set_text(id);
        const std::string bench = forms::instance<qy_pd>().Text1.text();
        form.Text1.set_text(bench);

        ignoring_errors([&] {
          if (m_check_if_dmfile_exist_f002("_t1")) {
            dm.ParseCommand("delete  &IN=_t1 @CONFIRM=0");
            wait();
          }
        });
        dm.ParseCommand("copy  &IN=oreblk_per &OUT=_t1 {LEVEL=" + bench + "}");
        wait();
        dm.ParseCommand("copy  &IN=_t1 &OUT=_tmp {CR=" + id + "}");
        wait();
        form.Text3.set_text(digits(m_get_number_of_id_f014("OBID") + 1));

        if (m_check_if_file_exist_f003("_tmp1.dm")) {
          dm.ParseCommand("delete  &IN=_tmp1 @CONFIRM=0");
          wait();
        }
        dm.ParseCommand("filter-strings ''");
        for (const char* scratch :
             {"_tmp", "_t1", "_tmp1", "_tmp2", "_tmp3", "_tmp_tr", "_tmp_pt", "_tmptopo_tr", "_tmptopo_pt"})
          dm.ParseCommand("delete  &IN=" + std::string(scratch) + " @CONFIRM=0");
        wait();
        p.release_datamine();
      });
}
