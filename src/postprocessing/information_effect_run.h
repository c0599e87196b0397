#pragma once
// "Information Effect Calculation" of the post-processing panel and its drill-spacing study. For
// every ticked reef and each of its hard domains the package kriges a small model laid over the
// domain's information-effect perimeter <reef>info_per and computes the variogram's F function for
// the SMU and the parent block; the step reads the means back and derives the block and dispersion
// variances. The calculation writes ie_<reef>d<dom>_<ft>.txt (read by the confidence limits),
// ie_data.txt and the log ie_log.txt; the study appends one comparison row per domain to
// opt_drill.csv and logs to log_opt_drill.txt.

// The name the drill-spacing study is registered under. No control of the panel offers it.
inline constexpr const char* kDrillSpacingStudy = "frm_post_drill_spacing";

void information_effect_calculation();
void information_effect_by_drill_spacing();
