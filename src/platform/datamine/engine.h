#pragma once
// The stand-in command engine: takes one command text apart, journals it, carries it out against
// the files of the current directory and returns when it is complete. A command it rejects or does
// not carry out is journaled with the reason and raises base::RuntimeError 440, the automation error,
// whose description names the command word and the reason. A command refused by the check on the
// folders it writes in (written_folders.h) raises it too, unjournaled.
#include <string_view>

namespace platform::dm {

void run_standin_command(std::string_view text);

}  // namespace platform::dm

namespace platform::dm {

// ActiveProject.Data.LoadFromProject and LoadFileWithOptions: the call is journaled and the file
// loaded into the stand-in's design window by what it holds (designwindow/window_loading.h); a
// missing file raises the automation error as the package does.
void show_standin_file(std::string_view method, std::string_view file);

}  // namespace platform::dm
