#include "blockmodels/block_model_operations.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/drives.h"
#include "base/text_rules.h"
#include "blockmodels/frm_geo_num.h"
#include "blockmodels/frm_prop.h"
#include "blockmodels/frm_propgeo.h"
#include "blockmodels/geomodels_file.h"
#include "blockmodels/krig_neighbourhood_loop.h"
#include "platform/dialogs.h"
#include "platform/forms/box_check.h"
#include "shared/file_test.h"
#include "shared/frm_reefs.h"
#include "shared/procedure_failure.h"
#include "shared/shared_state.h"
#include "shared/step_windows.h"
#include "shell/step_registry.h"

namespace {

constexpr const char* kNoReefSelected = "You have not selected any reefs";
constexpr const char* kSubcellQuestion =
    "If the number of Z cells are more than 1 then subcells will be created and not a seam model normally "
    "used for a start model\nIs this correct?";
constexpr const char* kSpardipMissing =
    "The file spardip.dm is missing. Use the get defaults option to load file";
constexpr const char* kEpardipMissing =
    "The file epardip.dm is missing. Use the defaults option from the top menu to load the file";
constexpr const char* kCellSizesMissing = "Enter cell sizes for selected models";

// How a branch ended: it ran (or said its step is not in this build), or it refused its input and the
// user is to correct the forms.
enum class Branch { Ran, Refused };

Branch call(std::string_view routine) {
  shell::call_step(routine);
  return Branch::Ran;
}

// A step whose option form has no button of its own: the form's boxes are checked as Apply's own are,
// and a refused box gives the forms back with the box marked, to be mended.
Branch call_with_options(std::string_view routine, const char* options_form) {
  if (forms::Form* options = forms::find_form(options_form);
      options && options->loaded() && !forms::boxes_hold(*options, "The step did not start."))
    return Branch::Refused;
  return call(routine);
}

Branch start_models() {
  // A box that holds no number is not 1 either: the user is asked, and the run checks its input.
  const auto z_cells = base::parse_number(forms::instance<FRM_PROP>().Text1[9].text());
  if (z_cells != 1.0 && dialogs::msg_box(kSubcellQuestion, dialogs::vbYesNo) == dialogs::vbNo)
    return Branch::Refused;
  return call_with_options("m_op1_p010", "frm_stm_opt");
}

Branch dip_thickness_and_width() {
  if (!m_check_if_file_exist_f003("spardip.dm")) {
    dialogs::msg_box(kSpardipMissing, dialogs::vbCritical);
    return Branch::Refused;
  }
  if (!m_check_if_file_exist_f003("epardip.dm")) {
    dialogs::msg_box(kEpardipMissing, dialogs::vbCritical);
    return Branch::Refused;
  }
  return call("m_op4_p081");
}

// Each of a ticked model's three cell sizes must be at least 1. A box that holds no number counts as
// a size below 1, so the user can correct it.
bool cell_sizes_given(frm_geo_num& models) {
  for (int k = 2; k <= 4; ++k) {
    if (models.Check1[k].value() != forms::vbChecked) continue;
    for (int box = 3 * k - 2; box <= 3 * k; ++box) {
      const auto size = base::parse_number(models.Text1[box].text());
      if (!size || *size < 1) return false;
    }
  }
  return true;
}

Branch geological_models() {
  auto& models = forms::instance<frm_geo_num>();
  // The model-count form has no button of its own: its boxes are checked here, before geomodels.txt.
  if (!forms::boxes_hold(models, "The geological models did not run.")) return Branch::Refused;
  if (!cell_sizes_given(models)) {
    dialogs::msg_box(kCellSizesMissing, dialogs::vbOKOnly);
    return Branch::Refused;
  }
  // The options form's set value, checked while the forms can still be mended.
  if (auto* options = dynamic_cast<frm_propgeo*>(forms::find_form(frm_propgeo::form_name));
      options && options->loaded() && !options->set_value_holds())
    return Branch::Refused;
  GeoModelCellSizes sizes;
  for (int i = 0; i < 9; ++i) sizes[static_cast<std::size_t>(i)] = models.Text1[4 + i].text();
  write_geo_model_cell_sizes(kGeoModelsFile, sizes);
  return call("m_op5_p011");
}

// The combinations of a grade model with the ticked geological models: with none ticked nothing
// would be combined, so the user is told and gets the forms back to tick one.
Branch combine_models() {
  if (!any_geological_model_ticked()) {
    dialogs::msg_box(kNoGeologicalModelTicked, dialogs::vbExclamation);
    return Branch::Refused;
  }
  // The geological models' names are made of their cell sizes.
  if (!forms::boxes_hold(forms::instance<frm_geo_num>(), "Nothing was combined.")) return Branch::Refused;
  return call("m_op7_p015");
}

Branch centroid_models() {
  forms::Form* porosity = shell::step_form("frm_por");
  if (!porosity || !shell::step_registered("CreateCentroidModels")) {
    shell::step_not_available();
    return Branch::Ran;
  }
  porosity->show();
  return call("CreateCentroidModels");
}

Branch krig_neighbourhood_analysis() {
  forms::Form* kna = shell::step_form("kna");
  if (!kna) {
    shell::step_not_available();
    return Branch::Ran;
  }
  run_krig_neighbourhood_loop(*kna);
  return Branch::Ran;
}

struct Operation {
  std::int16_t code;
  std::function<Branch()> run;
};

// The operations by code, in the order Apply tests them.
const Operation kOperations[] = {
    {1, start_models},
    {2, [] { return call("m_op2_p012"); }},  // grade proportional models
    {3, [] { return call("m_op3_p080"); }},  // dip points and dip perimeters
    {4, dip_thickness_and_width},
    {5, geological_models},
    {6, [] { return call("m_op6_p"); }},  // porosity codes and SG by perimeters
    {7, combine_models},                  // geological and post-processed grade models combined
    {30, combine_models},                 // ... with kriged grade models
    {31, combine_models},                 // ... with LDC grade models
    {8, [] { return call("CreateDipDomainPerimeters"); }},
    {9, [] { return call("m_op9_p084"); }},  // the search-ellipse view
    {10, centroid_models},
    {20, [] { return call("m_op20_p078"); }},  // weathering codes and SG
    {21, [] { return call("CreateSgWasteModel"); }},
    {22, [] { return call_with_options("m_local_mean_p013", "Frm_LM"); }},  // global and local means
    {24, [] { return call("m_PlotData_p087"); }},
    {25, [] { return call("m_qy_recon_blk_p040"); }},    // block-model reconciliation
    {26, [] { return call("m_recon_tailings_p088"); }},  // tailings reconciliation
    {71, [] { return call("m_op7_ldc_p083"); }},
    {80, krig_neighbourhood_analysis},
};

// The end of the step: the background window closes with the step's forms (without one, the origins
// form itself closes), and the main window comes back.
void end_step() {
  if (background_window())
    unload_background_window();
  else
    forms::instance<FRM_PROP>().unload();
  show_main_window();
}

}  // namespace

void run_block_model_operation() {
  run_procedure({345, " ", "m_frm_prop_p"}, [](Procedure& p) {
    p.on_failure(end_step);
    if (!m_main_p074_any_reef_selected()) {
      dialogs::msg_box(kNoReefSelected, dialogs::vbCritical);
      return;
    }
    hide_background_window();
    base::ch_dir(g_project_dir);
    for (const auto& operation : kOperations) {
      if (g_op_code != operation.code) continue;
      if (operation.run() == Branch::Refused) {
        show_background_window();
        return;
      }
    }
    end_step();
  });
}
