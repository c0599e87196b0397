#pragma once
// The file test every step leans on, and (with the forms runtime) the window-on-top helper.
#include <cstdint>
#include <string>

// -1 when the file can be opened for reading (its name compared without regard to case), or a link the
// readers refuse stands at its name (base/input_file.h: the read then says why), else 0: a missing
// file, a folder, a pipe or a malformed name all give 0. Nothing is shown or reported.
std::int16_t m_check_if_file_exist_f003(const std::string& path);

// Keeps the window whose caption is exactly `caption` above all others ("Status", the message window
// of the longer steps, as a rule). Nothing happens when no window has that caption; an error is
// reported to the error log as 223.
void m_swot_f030(const std::string& caption);
