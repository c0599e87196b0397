#pragma once
// A step's work files in the project: the families the steps write for their own use and read no
// more once they end, "_tmp..." ("_tmp.dm", "_tmpcheck2.dm", "_tmpstats1.csv"), "_tstat..."
// ("_tstats.csv"), "_tkrig..." and the numbered copies "_t1", "_t2", ... Those a step wrote are
// removed when it ends and the main window comes back (step_windows.h), and no picker offers them.
//
// Not every name that begins with an underscore is a work file: some steps keep their products or
// backups under such names (the reef surfaces "_t<code>_tr" of SD Wireframe, the projected strings
// "_tperdtm_...", the earlier variogram model "_<model>_old" a restore puts back). They are neither
// removed nor hidden.
#include <filesystem>
#include <string_view>

// Whether `name` (a file name without a folder, any case) is that of a work file.
bool scratch_file_name(std::string_view name);

// Removes the work files of `folder` last written at or after `since`: regular files, never a link
// or a folder. What cannot be removed stays; nothing is raised.
void remove_scratch_files(const std::filesystem::path& folder, std::filesystem::file_time_type since);
