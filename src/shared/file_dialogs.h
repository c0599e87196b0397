#pragma once
// The two ways a step asks the user for an input file, both through the one open-file dialog of the
// program, which opens in the project folder, or in the folder of its last answer while the same
// project is open.
//
// Each hands the answer on through g_current_file and tells the caller whether a file was chosen:
// after a cancelled dialog g_current_file still holds an earlier answer, so a caller that gets false
// must stop (or skip that file) rather than carry on with it.
#include <string>

// Asks for a Datamine file (filter "Datamine Files (*.dm)|*.dm") under the title given. When one is
// chosen, g_current_file holds its name without folder and without the extension ".dm" (removed
// only where present, letter case not counted): C:\proj\bha.dm gives bha. Returns whether a file
// was chosen. An error is reported to the error log (240) and counts as no file chosen.
[[nodiscard]] bool m_get_dm_filename_p051(const std::string& title);

// Asks for a file of one type (the filter is description + "|" + pattern, such as
// "stats_decs_ (*.rtf)" and "*.rtf") under the title given. When one is chosen, g_current_file holds
// its full path; when none is, g_prompts_off becomes 0. Returns whether a file was chosen. An error
// is reported to the error log (241) and counts as no file chosen.
[[nodiscard]] bool m_get_file_p052(const std::string& title, const std::string& description,
                                   const std::string& pattern);
