#pragma once
// Programs the desktop services start are never waited for on the caller's thread: the call is back as
// soon as the program has started, and a thread of its own reaps it when it ends, so that no zombie
// stays behind.
#include <functional>
#include <string>
#include <vector>

namespace desktop {

// Starts `argv[0]` with the arguments that follow it, each passed as one argument (no shell in
// between); with `search_path` the program is looked for in PATH, else `argv[0]` is its path. True when
// it started. When it ends, `ended` (if any) is called with its exit status (-1 when it did not exit
// normally), on the reaping thread.
bool start_child(std::vector<std::string> argv, bool search_path, std::function<void(int status)> ended = {});

}  // namespace desktop
