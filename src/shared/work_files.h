#pragma once
// A step's work files in the project: the files the steps write for their own use under names that
// begin with "_t" ("_tmp.dm", "_tmpcheck2.dm", "_tmpstats1.csv", "_tstats.csv", "_tcomp.csv", "_t1.dm")
// and read no more once they end. Those a step wrote are removed when it ends and the main window
// comes back (step_windows.h), and those a run of a step wrote (step_outcome.h) before the next run
// begins: a run never reads an earlier run's work file as if it had written it (a command that
// failed to write it leaves it missing, not stale). Within a run, the command that makes a work file
// removes it first (platform/datamine.h). No picker offers them. The names are base's.
//
// A file a step makes as its result is never a work file, whatever its name: a person may name an
// output "_trial" in a box. The steps declare their results (StepOutcome::expect, replace), and
// every name declared so stays a result for the rest of the program's run.
//
// Some steps keep products or backups under such names: wireframes ("_t<code>_tr" and "_pt" of SD
// Wireframe, "_tfb<n>_reef_tr"), the projected strings "_tperdtm_..." and earlier models a restore
// puts back ("_..._old"). They are work files only when named "_tmp...": otherwise they are neither
// removed nor hidden. Other names that begin with an underscore are left alone.
#include <filesystem>
#include <string_view>

#include "base/work_file_names.h"

using base::keep_as_result;
using base::work_file_name;

// Removes the work files of `folder` last written at or after `since`: regular files, never a link,
// a folder or a result. What cannot be removed stays; nothing is raised.
void remove_work_files(const std::filesystem::path& folder, std::filesystem::file_time_type since);

// The runs of the steps. A run that began at `since` ended: the work files it wrote in `folder` are
// left for the next run's start (or the main window's return) to remove, so that what the run's
// caller reads after it is still there.
void end_step_run(const std::filesystem::path& folder, std::filesystem::file_time_type since);
// A run begins, or the main window comes back: the work files the runs before it left are removed.
void remove_work_files_of_earlier_runs();

// The project is held alone (project_hold.h): the work files a program of this user's that was killed
// left in `folder`, last written before `since`, are removed. Only the "_tmp..." names are taken for
// such leftovers: a file of another "_t..." name may be the result a person named so in an earlier
// session of the program (results are known only to the session that declared them), and is left.
// Another member's are left too: a command line of theirs may be at work with them between two of
// its commands, and their own next program removes them.
void remove_work_files_left_before(const std::filesystem::path& folder,
                                   std::filesystem::file_time_type since);
