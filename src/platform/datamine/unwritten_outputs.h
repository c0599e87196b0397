#pragma once
// Outputs a command was asked for and did not write, with the reason the package gave ("field TP1 is
// not in the file"), so that a later command that looks for such a file says why it is not there,
// not only that it is missing. A command that writes the file again forgets the reason.
#include <string>
#include <string_view>

namespace platform::dm {

void note_unwritten_output(std::string_view name, std::string reason);
void forget_unwritten_output(std::string_view name);
// The reason `name` was not written, or "" when no command of this process left it unwritten.
std::string unwritten_reason(std::string_view name);

}  // namespace platform::dm
