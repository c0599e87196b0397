#include "postprocessing/postprocessing_steps.h"

#include "postprocessing/change_of_support.h"
#include "postprocessing/confidence_limits.h"
#include "postprocessing/frm_post.h"
#include "postprocessing/info_perimeters.h"
#include "postprocessing/parcels.h"
#include "shell/step_registry.h"

// The forms frm_post and frm_infoper register themselves with the form runtime.
void register_postprocessing_steps() {
  shell::register_step_routine(post_steps::kInfoPerimeters, [] { create_info_perimeters(); });
  shell::register_step_routine(post_steps::kConfidenceLimits, [] { confidence_limits_step(); });
  shell::register_step_routine(post_steps::kChangeOfSupport, [] { m_change_of_support_p065(); });
  shell::register_step_routine(post_steps::kParcels, [] { grade_tonnage_parcels(); });
}

namespace {
const bool registered = (register_postprocessing_steps(), true);
}  // namespace
