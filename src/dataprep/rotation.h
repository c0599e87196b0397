#pragma once
// The rotation of a project's data into the frame in which reefs are estimated and back, and the
// transfer of block models estimated in that frame onto the reefs' unrotated geological models.
// Everything it works on is read from the rotation form (settings, groups, direction), Frm_lm_ft (the
// composite type), frm_reefs (the reefs) and frm_zbl_data (the block models and their reefs) while it
// runs. Rotating writes "rt_" copies of the chosen files, rotating back the unprefixed files from
// them; each block model is written to <reef>_urt. Each run appends its entry to log_rotate.txt.
#include <array>
#include <string>

#include "dataprep/rotation_settings.h"

// The rotation, run by the rotation form's "Apply" after its input check and by the grade-control
// chain directly. Settings that are not numbers, a block model outside the project directory or one
// without a reef are refused, by name, before anything is sent or logged. Ends with "Complete" and the
// background window shown again; an error goes to the error log and ends the run without either.
// g_step_done is -1 only after "Complete".
void m_rotate_data_p047();

// Step 8 of the grade-control chain in rotated space: the final model rt_<reef>_finmod_p of each ticked
// reef brought back to real coordinates by the back-transfer onto the reef's geological model
// <reef>_pgeom, as <reef>_urt, with the rotation form's settings (its groups and direction are the
// person's and are not read). Its closing words name what was brought back and what stays rotated;
// g_step_done is -1 only when every <reef>_urt was written with records.
void rotate_back_final_models();

// The transformation command of one file: the coordinates in x, y, z (XP, YP, ZP) turned into nx, ny,
// nz of the output; `settings` the twelve settings as they go into the command (trimmed), `inverse`
// true to turn back.
struct CoordinateFields {
  const char* x;
  const char* y;
  const char* z;
};
std::string transformation_command(const std::string& input, const std::string& output, CoordinateFields from,
                                   CoordinateFields to,
                                   const std::array<std::string, kRotationSettingCount>& settings,
                                   bool inverse);
