// The project perimeter in the mapping package: exported as DXF lines, used as base map and gridded,
// the grid drawn as filled contours, the plot printed and saved.
#include <string>

#include "base/drives.h"
#include "platform/datamine.h"
#include "platform/dialogs.h"
#include "platform/surfer.h"
#include "reporting/model_exports.h"
#include "reporting/point_file_exports.h"
#include "shared/datamine_steps.h"
#include "shared/file_test.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shell/step_registry.h"

namespace {
const bool registered = (shell::register_step_routine("m_PlotData_p087", m_PlotData_p087), true);
}  // namespace

std::string without_extension(const std::string& path) {
  const auto dot = path.rfind('.');
  return dot == std::string::npos || dot == 0 ? path : path.substr(0, dot);
}

void m_PlotData_p087() {
  run_procedure({249, " ", "m_PlotData_p087.bas"}, [](Procedure& p) {
    if (!m_checkdatamine1()) return;
    auto& dm = p.create_datamine();
    base::ch_dir(g_project_dir);
    // The perimeter is exported afresh when the project has it; otherwise the drawing already there
    // is plotted.
    if (m_check_if_file_exist_f003("project_per.dm")) {
      remove_scratch_file("project_per.csv");
      dm.ParseCommand(
          "output  &IN=project_per *F1=XP *F2=YP *F3=ZP @CSV=1 @NODD=0 @ECHO=0 'project_per.csv'");
      m_SlowDown_f029(g_time_delay);
      m_dxfout_f005("project_per");
    } else if (!m_check_if_file_exist_f003("project_per.dxf")) {
      p.release_datamine();
      dialogs::msg_box(
          "Neither project_per.dm nor project_per.dxf is in the project directory: there is no "
          "perimeter to plot.",
          dialogs::vbExclamation);
      return;
    }
    base::ch_dir(g_project_dir);
    auto surfer = office::create_surfer(office::kSurferApplication);
    surfer->set_visible(true);
    office::PlotDocument& plot = surfer->add_document();
    const std::string drawing = g_project_dir + "\\project_per.dxf";
    const std::string stem = without_extension(drawing);
    base::ch_dir(g_project_dir);
    plot.add_base_map(drawing);
    surfer->grid_data(drawing, stem + ".grd");
    plot.add_contour_map(stem + ".grd").overlays(1).set_fill_contours(true);
    plot.print_out();
    plot.save_as(stem + ".srf");
    p.release_datamine();
  });
}
