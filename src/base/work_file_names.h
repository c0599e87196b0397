#pragma once
// Which files of a project are a step's work files, by name: the files the steps write for their own
// use under names that begin with "_t" ("_tmp.dm", "_tmpcheck2.dm", "_tstats.csv", "_t1.dm") and read
// no more once they end. The steps (shared/work_files.h) remove them after a run, and the layer that
// sends commands (platform/datamine.h) before the command that makes one.
//
// A file a step makes as its result is never a work file, whatever its name: a person may name an
// output "_trial" in a box. The steps declare their results, and every name declared so stays a
// result for the rest of the program's run.
//
// Some steps keep products or backups under such names: wireframes ("_t<code>_tr" and "_pt" of SD
// Wireframe, "_tfb<n>_reef_tr"), the projected strings "_tperdtm_..." and earlier models a restore
// puts back ("_..._old"). They are no work files.
#include <string_view>

namespace base {

// Whether `name` (a file name without a folder, any case) is that of a work file by its form alone.
bool work_file_name(std::string_view name);

// `name` (a file name without a folder, any case) is that of a step's result: never a work file.
void keep_as_result(std::string_view name);
// Whether `name` was declared a result.
bool declared_result(std::string_view name);

// A work file's name that is no result's.
inline bool work_file(std::string_view name) {
  return work_file_name(name) && !declared_result(name);
}

}  // namespace base
