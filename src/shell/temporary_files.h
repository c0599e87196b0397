#pragma once
// "Delete Temporary Files from Project Directory": the scratch files of the steps ("_t*.*", any case)
// are deleted from the project directory, after a question that names it, No its default. Each file
// is deleted through the project's gate (base/removal.h), asked at the deletion, not before the
// question: a project another program took, or a folder put at the project's name, while the question
// was open keeps its files.
#include <cstddef>
#include <string>
#include <vector>

namespace shell {

// What a deletion of the temporary files left.
struct TemporaryFilesLeft {
  std::size_t deleted = 0;
  // Why the project's gate kept a file, when it did: "file _t1.dm cannot be deleted: the project
  // c:\proj is open in another program: ...". No file after it is tried: each would be kept alike.
  std::string refused;
  // The other files that could not be deleted: "_t2.dm (Permission denied)".
  std::vector<std::string> kept;
};

// Deletes every file of `folder` whose name matches "_t*.*" without regard to case. A folder that does
// not exist raises error 76.
TemporaryFilesLeft delete_temporary_files(const std::string& folder);

// The menu command: asks, deletes in g_project_dir (whatever directory is current), and says
// "Complete" or what stayed and why.
void delete_temporary_files_command();

}  // namespace shell
