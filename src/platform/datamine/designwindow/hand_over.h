#pragma once
// The stand-in's side of handing the design window to the user (platform/datamine.h): the host the
// running program installs, the answers file's sessions, and what a command needs of the user.
#include <optional>
#include <string>

#include "platform/datamine.h"
#include "platform/datamine/command_context.h"
#include "platform/datamine/designwindow/design_window.h"

namespace platform::dm {

// The string the user points at for a command (write-single-string, an offset, recolour-string):
// 1. the answers file's next "pick SEL" line: the first string shown that SEL chooses ("pick
//    none": none);
// 2. else its next window session ("window pick X Y" ... "window done");
// 3. else the host's pick task, the string selected when the user presses Done;
// 4. else none. None is the user's cancel: the caller journals it and changes nothing.
// The window asks in the words of the step that sent the command (PickWords), else in `prompt`.
std::optional<WindowString> pick_string(CommandContext& context, const std::string& prompt);

// A command changed the window: the user's edits before it are forgotten and the host redraws.
void window_changed_by_command();

}  // namespace platform::dm
