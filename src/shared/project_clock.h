#pragma once
// The project's own clock: the time of the disk that holds the project, read from a stamp written
// there. Whether a file was written by a run is judged by the times that disk gives its files, which
// on a share may run ahead of this computer's clock or behind it, or be coarse (whole seconds, or two
// on FAT): this computer's clock would let an earlier run's output pass as this run's, or take the
// run's own for an earlier one. A run's start is therefore the time the disk gives the stamp
// "_tmprun_start" (a work name, work_files.h) written when the run begins, removed once read.
#include <filesystem>
#include <functional>

// The time the project's disk gives a file written now in `folder`. With no folder (no project open),
// in a project this program may not change (base/project_gate.h), or where the stamp cannot be written
// (a read-only project, a file of another user's at its name: never written through a link or into
// another name of a file), this computer's clock, a little back to allow for the disk's coarse one.
std::filesystem::file_time_type project_time_now(const std::filesystem::path& folder);

// Called with the stamp's path once it is written and before its time is read back, in place of
// nothing (empty: again nothing): a test stands a disk with another clock in with it.
// The open project's folder on this computer; empty when no project is open or its path leads nowhere.
std::filesystem::path project_folder();

void set_project_stamp_hook(std::function<void(const std::filesystem::path&)> hook);
