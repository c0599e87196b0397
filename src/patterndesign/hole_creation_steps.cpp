#include "patterndesign/hole_creation_steps.h"

#include <string>

#include "base/text_rules.h"
#include "blockmodels/frm_prop.h"
#include "patterndesign/bench_perimeter_levels.h"
#include "patterndesign/design_handler.h"
#include "patterndesign/hole_draping.h"
#include "patterndesign/qy_pbh.h"
#include "platform/dialogs.h"
#include "shared/datamine_steps.h"
#include "shared/file_dialogs.h"
#include "shared/shared_state.h"

namespace {

constexpr double kDefaultStartElevation = 3300;
constexpr const char* kCreateBlastHoles = "Create Blast Holes";

}  // namespace

void create_holes_between(qy_pbh& form) {
  const auto depths = drape_depths({form.Text1.text(), form.Text7.text(), form.Text8.text()});
  if (!depths) return;  // the form's Apply has checked the boxes
  if (!m_checkdatamine1()) return;
  DrapeRequest request;
  request.depths = *depths;
  request.mode = form.Option1.value()   ? DrapeMode::drape_capped
                 : form.Option7.value() ? DrapeMode::drape_to_bench
                                        : DrapeMode::drape_two_surfaces;
  run_design_handler({358, "", "qy_pbh.frm"}, "The blast holes could not be made", [&](Procedure& p) {
    // Holes on a bench without a perimeter would be drilled beside or far under the blast.
    if (const std::string refusal = bench_without_perimeter(request.depths.bench_level); !refusal.empty()) {
      dialogs::msg_box(refusal, dialogs::vbExclamation, kCreateBlastHoles);
      return;
    }
    auto& dm = p.create_datamine();
    if (request.mode == DrapeMode::drape_two_surfaces) {
      // A dialog closed without a choice stops here: the holes must not drape onto an earlier file.
      if (!m_get_dm_filename_p051("Base Wireframe TR file")) return;
      request.base_triangles = g_current_file;
      if (!m_get_dm_filename_p051("Base Wireframe PT file")) return;
      request.base_points = g_current_file;
    }
    request.start_elevation = form.Option5.value()
                                  ? kDefaultStartElevation
                                  : base::numeric_prefix(forms::instance<FRM_PROP>().Text1[3].text());
    // No hole made: the grid is back in the window and the person is told why.
    if (const DrapeOutcome made = drape_holes(dm, request); made.holes == 0)
      dialogs::msg_box(made.refusal, dialogs::vbExclamation, kCreateBlastHoles);
    else if (!made.left_out.empty())
      dialogs::msg_box(made.left_out, dialogs::vbInformation, kCreateBlastHoles);
    p.release_datamine();
  });
}
