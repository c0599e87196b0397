#pragma once
// Starting another program without waiting for it: the workbench's thread goes straight back to the
// user, and a thread of its own reaps the program when it ends, so that no zombie stays behind.
#include <string>
#include <vector>

namespace desktop {

// Starts `argv[0]` with the arguments that follow it, each passed as one argument (no shell in
// between). With `search_path` the program is looked for in PATH, else `argv[0]` is its path. True
// when the program was started; how it fares afterwards is its own affair.
bool start_detached(std::vector<std::string> argv, bool search_path);

}  // namespace desktop
