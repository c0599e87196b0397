#pragma once
// The names the package's own platform gives a file. A command names its files, and the text files of
// its answers, as Windows paths; a name Windows would refuse is refused here too, rather than made
// into a file that the package could never have written ("B*.dm", "CON.dm") or quietly changed into
// another name.
#include <optional>
#include <string>
#include <string_view>

namespace platform::dm {

// Why a file name (a path: a drive "C:" may lead it, folders end in "\" or "/") cannot name a file,
// or nothing when it can. Each folder and the name itself: none of the characters < > : " / \ | ? *
// nor a control character, no device name (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with or
// without an extension), no dot or blank at the end.
std::optional<std::string> file_name_fault(std::string_view path);

// Whether `name` (one part of a path) is a device's name of Windows, with or without an extension
// ("CON", "nul.txt", "LPT1.rtf"): Windows gives it to the device, not to a file.
bool names_device(std::string_view name);

}  // namespace platform::dm
