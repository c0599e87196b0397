#include "postprocessing/postprocessing_steps.h"

#include "postprocessing/block_size_study.h"
#include "postprocessing/change_of_support.h"
#include "postprocessing/confidence_limits.h"
#include "postprocessing/frm_keff.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/info_perimeters.h"
#include "postprocessing/information_effect_run.h"
#include "postprocessing/ldc_import.h"
#include "postprocessing/ldc_post_processing.h"
#include "postprocessing/parcels.h"
#include "shell/step_registry.h"

// The forms frm_post and frm_infoper register themselves with the form runtime.
void register_postprocessing_steps() {
  shell::register_step_routine(post_steps::kInfoPerimeters, [] { create_info_perimeters(); });
  shell::register_step_routine(post_steps::kInformationEffect, [] { information_effect_calculation(); });
  shell::register_step_routine(kDrillSpacingStudy, [] { information_effect_by_drill_spacing(); });
  shell::register_step_routine(kBlockSizeStudy, [] { m_block_vs_keff_p026(); });
  shell::register_step_routine(post_steps::kConfidenceLimits, [] { confidence_limits_step(); });
  shell::register_step_routine(post_steps::kChangeOfSupport, [] { m_change_of_support_p065(); });
  shell::register_step_routine(post_steps::kParcels, [] { grade_tonnage_parcels(); });
  shell::register_step_routine(post_steps::kLdc, [] { m_frm_post_p(); });
  shell::register_step_routine(kLdcImport, [] { m_import_ldc_p024(); });
}

namespace {
const bool registered = (register_postprocessing_steps(), true);
}  // namespace
