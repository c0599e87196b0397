#include "blockmodels/frm_geo_num.h"

#include <array>

#include "blockmodels/frm_prop.h"
#include "blockmodels/geomodels_file.h"
#include "platform/forms/box_check.h"
#include "shared/file_test.h"
#include "shared/form_design.h"
#include "shared/shared_state.h"

namespace {

const bool registered = forms::register_form<frm_geo_num>();

constexpr std::array<const char*, 3> kColumns{"X cell size", "Y cell size", "Z cell size"};
constexpr const char* kModel2Tip = "output file [reefcode]_geo_xcellycellzcell - A1_geo_10103";
// The tool tip of models 3 and 4, as the form has always carried it.
constexpr const char* kModel3And4Tip = "utput file [reefcode]_geo_xcellycellzcell - A1_geo_10103";

}  // namespace

frm_geo_num::frm_geo_num() : Form(form_name) {
  set_caption("Number of Models to Process");
  set_style(kChildPanelStyle);
  move(0, 0, 5250, 2850);

  design(Frame1, "", {60, 0, 5055, 2355});
  for (int c = 1; c <= 3; ++c)
    design(Label1.add(c), kColumns[static_cast<std::size_t>(c - 1)], {1440 + (c - 1) * 1200, 240, 1095, 255},
           &Frame1);
  for (int k = 1; k <= 4; ++k) {
    auto& model =
        design(Check1.add(k), "Model " + std::to_string(k), {120, 240 + k * 420, 1215, 255}, &Frame1);
    if (k == 1) model.set_value(forms::vbChecked);
    if (k >= 2) model.set_tool_tip_text(k == 2 ? kModel2Tip : kModel3And4Tip);
    for (int c = 1; c <= 3; ++c) {
      auto& box = Text1.add(3 * k - 3 + c);
      box.set_container(Frame1);
      box.set_geometry({1440 + (c - 1) * 1200, 210 + k * 420, 1095, 315});
      box.set_text("0");
      if (k == 1) box.set_enabled(false);
      // 0 or nothing is a size not given yet (the run asks for the sizes of a ticked model in its
      // own words); whatever is given is a cell size, and all nine are kept in geomodels.txt ticked
      // or not.
      if (k >= 2)
        forms::accepts(box, geo_model_cell_size_rule(),
                       "Model " + std::to_string(k) + " " + kColumns[static_cast<std::size_t>(c - 1)]);
    }
  }
}

void frm_geo_num::Form_Load() {
  // Model 1 is the Geo block of the origins form (its unrotated sizes, also in rotated work).
  auto& prop = forms::instance<FRM_PROP>();
  for (int c = 1; c <= 3; ++c) Text1[c].set_text(prop.Text1[23 + c].text());
  move(g_next_left, g_next_top);
  if (m_check_if_file_exist_f003(kGeoModelsFile)) {
    const auto sizes = read_geo_model_cell_sizes(kGeoModelsFile);
    for (std::size_t i = 0; i < sizes.size(); ++i)
      if (!sizes[i].empty()) Text1[4 + static_cast<int>(i)].set_text(sizes[i]);
  }
}

bool any_geological_model_ticked() {
  auto& models = forms::instance<frm_geo_num>();
  for (int k = 1; k <= 4; ++k)
    if (models.Check1[k].value() == forms::vbChecked) return true;
  return false;
}
