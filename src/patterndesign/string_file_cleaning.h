#pragma once
// Cuts a Datamine string file of the project directory down, in place, to its six basic fields XP,
// YP, ZP, PVALUE, PTN and COLOUR. Nothing happens when the package does not run; errors are logged
// as 255.
#include <string>

void m_clean_string_file_p066(const std::string& file);
